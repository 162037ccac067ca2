// The saved topic queries of a sheet, in order, with their stored forms: record 70
// followed by one record 71 per query, and the element "m:powerQueryManager".
#pragma once

#include <cstdint>
#include <vector>

#include "engine/styles/queries/CPlvPowerItem.h"
#include "engine/styles/queries/IPlvPowerQueryManager.h"

class CPlvPowerQueryManager : public IPlvPowerQueryManager {
public:
    CPlvPowerQueryManager() = default;
    CPlvPowerQueryManager(const CPlvPowerQueryManager& other) = default;
    CPlvPowerQueryManager& operator=(const CPlvPowerQueryManager& other) = default;
    ~CPlvPowerQueryManager() override = default;

    // Held by its sheet: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    uint32_t GetCount() override { return _GetCount(); }
    IPlvPowerItem* GetItem(uint32_t index) override { return _GetItem(index); }
    bool GetItemProperties(uint32_t index, IKwzParameterSet* set) override;
    bool SetItemProperties(uint32_t index, IKwzParameterSet* set) override;
    void AddItem(IKwzParameterSet* set) override;
    bool RemoveItem(bool testOnly, uint32_t index) override;
    IPlvPowerItem* FindItem(const wchar_t* name) override;
    bool HasItems() override { return !m_items.empty(); }
    IPlvPowerItem* EnumItem(uint64_t& position) override;

    uint32_t _GetCount() const { return static_cast<uint32_t>(m_items.size()); }
    CPlvPowerItem* _GetItem(uint32_t index) { return index < _GetCount() ? &m_items[index] : nullptr; }
    void _RemoveAll() { m_items.clear(); }

    // Record 70 with the count, then the queries, one level below the current one.
    // Reading sets the list to the stored count, each stored query read into the query at
    // its position; when a record cannot be read the list stays as it was and the
    // answer is false.
    bool _Serialize(CKwzDataBlock& block);
    // "m:powerQueryManager" with "m:querySize" and the queries, in the block's direction.
    void _SerializePLVX(CKwzXMLBlock& block);

private:
    std::vector<CPlvPowerItem> m_items;
};
