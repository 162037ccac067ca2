// The holders of binary-data ids that topics, signs and shapes keep. Every id stands
// for one reference of the engine's binary-data manager, so a holder owns the reference
// its id stands for: copying a holder takes a new reference (a new id), and letting an
// id go releases it.
#pragma once

#include <cstdint>

class IPlvBinDataManager;

// The plain id: 0 for none. Ids are 32-bit, as parameter sets carry them.
class CKwzBinDataID {
public:
    operator uint32_t() const { return m_id; }

protected:
    uint32_t m_id = 0;
};

class CPlvBinData : public CKwzBinDataID {
public:
    CPlvBinData() = default;
    // Takes a new reference of id.
    explicit CPlvBinData(uint32_t id) { _Assign(id); }
    CPlvBinData(const CPlvBinData& other) : CKwzBinDataID() { _Assign(other.m_id); }
    CPlvBinData& operator=(const CPlvBinData& other)
    {
        if (this != &other)
            _Assign(other.m_id);
        return *this;
    }
    CPlvBinData& operator=(uint32_t id)
    {
        _Assign(id);
        return *this;
    }
    ~CPlvBinData();

    // Holds a new reference of id (0 stays 0); answers whether one is held.
    bool _Assign(uint32_t id);
    // Releases the held id and holds id as given, taking over the reference it stands
    // for; answers whether an id is held.
    bool _AssignDirect(uint32_t id);
    bool Assign(uint32_t id, bool addRef) { return addRef ? _Assign(id) : _AssignDirect(id); }
    // The manager's equivalence of the held id and id.
    bool IsEquivalent(uint32_t id) const;
    // The engine's manager; null before the engine exists.
    static IPlvBinDataManager* GetMan();
};
