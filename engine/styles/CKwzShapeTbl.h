// The shared, reference-counted shape tables. Text never carries its formats: it holds
// small integer ids into process-wide tables in which every distinct record (character
// shape, paragraph shape, numbering, bullet, tab definition, theme colour scheme) is
// stored once. Id 0 is each table's permanent default record; a holder of an id owns
// one reference on the entry, and an entry whose count drops to 0 becomes free and is
// reused by the next new record.
//
// A record type T stored in a table derives from CKwzShapeRefCnt and provides:
//   - a default constructor (the empty record with a fresh header),
//   - bool _Init(int)            fills the engine default, answers true,
//   - bool _Assign(const T&)     copies the properties of another record,
//   - bool _IsEqual(const T&) const   the equality by which equal records are shared,
//   - void _OnRelease()          called when the last reference goes.
#pragma once

#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>

#include "foundation/CKwzMArray.h"
#include "params/IKwzParameterSet.h"

// The header every stored record carries: its own id and its reference count.
class CKwzShapeRefCnt {
public:
    // The record's own id inside its table; -1 while it is not stored.
    int32_t _GetID() const { return m_nID; }
    int32_t _GetRefCnt() const { return m_nRefCnt; }
    // Reference-shape marks: a marked entry is never shared by _New.
    bool _GetRefShape() const { return m_bRefShape0 || m_bRefShape1; }
    void _SetRefShape(uint32_t bit, bool on)
    {
        if (bit == 0)
            m_bRefShape0 = on;
        else
            m_bRefShape1 = on;
    }
    void _OnRelease() {}

    int32_t m_nID = -1;
    int32_t m_nRefCnt = 0;
    uint32_t m_bRefShape0 : 1 = 0;
    uint32_t m_bRefShape1 : 1 = 0;
};

template <class T>
class CKwzShapeTbl : public CKwzMArray<T, const T&> {
public:
    // No type code.
    static constexpr int32_t kNoType = -1;
    // Records live in blocks of 4096 bytes, so pointers from _Get survive growth.
    static constexpr uint32_t kBlockFactor = 3;

    // maxId: the highest id the table's holders can name; a table referenced through
    // 16-bit ids stops at 0xFFFE, since 0xFFFF is their "no id".
    explicit CKwzShapeTbl(int32_t typeCode, int32_t maxId = std::numeric_limits<int32_t>::max())
        : CKwzMArray<T, const T&>(kBlockFactor), m_nType(typeCode), m_nMaxID(maxId)
    {
    }
    ~CKwzShapeTbl() override { this->RemoveAll(); }

    // Records are destroyed only with the whole table (shrinking never happens).
    void DestructElement(void* element) override { static_cast<T*>(element)->~T(); }

    int32_t _GetType() const { return m_nType; }
    int32_t _GetMaxID() const { return m_nMaxID; }
    // Codes 256 to 511 (the drawing library's record types) keep a type entry at id 1.
    bool IsTypePresent() const { return m_nType != kNoType && (m_nType >> 8) == 1; }

    // The entry at id, or entry 0 for an id outside the table; null only while empty.
    T* _Get(int32_t id) const
    {
        if (this->GetSize() == 0)
            return nullptr;
        if (id < 0 || id >= this->GetSize())
            id = 0;
        return this->GetPtr(id);
    }

    // Finds an equal record in use (or a permanent one) and adds a reference, or stores
    // a copy in the lowest free entry or a new one. Answers the id, or -1 when the table
    // cannot grow, the copy fails, or the id would pass the holders' largest id.
    int32_t _New(const T& shape)
    {
        const int32_t n = this->GetSize();
        int32_t freeId = -1;
        for (int32_t i = 0; i < n; ++i) {
            T* entry = this->GetPtr(i);
            if (i != 0 && entry->m_nRefCnt == 0 && freeId == -1)
                freeId = i;
            if ((_IsPermanent(i) || entry->m_nRefCnt > 0) && !entry->_GetRefShape() && entry->_IsEqual(shape)) {
                _Inc(i);
                return i;
            }
        }
        int32_t target = freeId;
        if (target == -1) {
            if (n > m_nMaxID || !this->SetSize(n + 1))
                return -1;
            target = n;
        }
        T* entry = this->GetPtr(target);
        if (!entry->_Assign(shape))
            return -1;
        entry->m_nID = target;
        entry->m_nRefCnt = 1;
        entry->m_bRefShape0 = 0;
        entry->m_bRefShape1 = 0;
        return target;
    }

    // Ids -1 and 0 (and 1 in a type-present table) are never counted; ids outside the
    // table name no entry of their own and are ignored too, so they cannot unbalance
    // the default record.
    void _Inc(int32_t id)
    {
        if (_IsCounted(id))
            ++this->GetPtr(id)->m_nRefCnt;
    }
    void _Dec(int32_t id)
    {
        if (!_IsCounted(id))
            return;
        T* entry = this->GetPtr(id);
        if (entry->m_nRefCnt <= 0)
            return;
        if (--entry->m_nRefCnt == 0) {
            entry->_OnRelease();
            entry->m_bRefShape0 = 0;
            entry->m_bRefShape1 = 0;
        }
    }

    // Stores the default record at id 0 (and the type record at id 1); answers whether
    // they got those ids.
    bool _Init()
    {
        T shape;
        if (!shape._Init(0) || _New(shape) != 0)
            return false;
        if (!IsTypePresent())
            return true;
        T typeShape;
        if (!typeShape._Init(1))
            return false;
        return _New(typeShape) == 1;
    }

    // Answers the number of entries still referenced and empties the table.
    int32_t _Exit()
    {
        int32_t used = 0;
        for (int32_t i = _FirstCounted(); i < this->GetSize(); ++i) {
            if (this->GetPtr(i)->m_nRefCnt != 0)
                ++used;
        }
        this->RemoveAll();
        return used;
    }

    // Enumeration: entry 0 first, then every entry in use, in id order; the cursor
    // is null after the last one.
    KWZPOSITION _Enum() const { return static_cast<KWZPOSITION>(-1); }
    T* _Next(KWZPOSITION& cursor) const
    {
        int32_t i = cursor == static_cast<KWZPOSITION>(-1) ? 0 : static_cast<int32_t>(cursor);
        T* shape = _Get(i);
        for (++i; i < this->GetSize() && this->GetPtr(i)->m_nRefCnt == 0; ++i) {
        }
        cursor = i < this->GetSize() ? static_cast<KWZPOSITION>(i) : 0;
        return shape;
    }

    void _Pack() {}

private:
    int32_t _FirstCounted() const { return IsTypePresent() ? 2 : 1; }
    bool _IsPermanent(int32_t id) const { return id == 0 || (id == 1 && IsTypePresent()); }
    bool _IsCounted(int32_t id) const { return id >= _FirstCounted() && id < this->GetSize(); }

    int32_t m_nType;
    int32_t m_nMaxID;
};

// The records of the six engine tables and their accessors. Each table is a
// process-wide object built empty by static initialisation; the engine fills the
// default entries at start and empties the tables at exit.
class CPlvThemeColor;
class CPlvCharShape;
class CPlvCharShapeTbl;
class CPlvTabDef;
class CPlvNumberingShape;
class CPlvBulletShape;
class CPlvParaShape;

CKwzShapeTbl<CPlvThemeColor>* GetPlvThemeColorTbl();
CPlvCharShapeTbl* GetPlvCharShapeTbl();
CKwzShapeTbl<CPlvTabDef>* GetPlvTabDefTbl();
CKwzShapeTbl<CPlvNumberingShape>* GetPlvNumberingShapeTbl();
CKwzShapeTbl<CPlvBulletShape>* GetPlvBulletShapeTbl();
CKwzShapeTbl<CPlvParaShape>* GetPlvParaShapeTbl();

// The table bound to a record type, for the id holders (chosen by overload).
CKwzShapeTbl<CPlvThemeColor>* KwzShapeTblOf(const CPlvThemeColor*);
CKwzShapeTbl<CPlvCharShape>* KwzShapeTblOf(const CPlvCharShape*);
CKwzShapeTbl<CPlvTabDef>* KwzShapeTblOf(const CPlvTabDef*);
CKwzShapeTbl<CPlvNumberingShape>* KwzShapeTblOf(const CPlvNumberingShape*);
CKwzShapeTbl<CPlvParaShape>* KwzShapeTblOf(const CPlvParaShape*);

// The holder of one id of the engine table of T, W bits wide. While it holds a valid id
// it owns one reference on that entry. The invalid id is all ones of W.
template <class T, class W>
class CKwzShapeID {
    static_assert(std::is_unsigned_v<W> && sizeof(W) <= sizeof(uint32_t), "ids are 16 or 32 bits");

public:
    static constexpr uint32_t kInvalid = std::numeric_limits<W>::max();

    CKwzShapeID(uint32_t id = 0) : m_id(static_cast<W>(id)) { _Inc(); }
    CKwzShapeID(const CKwzShapeID& other) : m_id(other.m_id) { _Inc(); }
    ~CKwzShapeID() { _Dec(); }

    static CKwzShapeTbl<T>* _GetTbl() { return KwzShapeTblOf(static_cast<const T*>(nullptr)); }

    void _Inc()
    {
        if (m_id != kInvalid)
            _GetTbl()->_Inc(static_cast<int32_t>(m_id));
    }
    void _Dec()
    {
        if (m_id != kInvalid)
            _GetTbl()->_Dec(static_cast<int32_t>(m_id));
    }

    // The new id is counted before the old one is dropped, so self-assignment is safe.
    uint32_t operator=(uint32_t id)
    {
        const W newId = static_cast<W>(id);
        if (newId != kInvalid)
            _GetTbl()->_Inc(static_cast<int32_t>(newId));
        _Dec();
        m_id = newId;
        return m_id;
    }
    CKwzShapeID& operator=(const CKwzShapeID& other)
    {
        *this = static_cast<uint32_t>(other.m_id);
        return *this;
    }

    // Stores the record through the table and holds its id; false (id kept) on failure.
    bool _New(const T& shape)
    {
        const int32_t id = _GetTbl()->_New(shape);
        if (id == -1)
            return false;
        _Dec();
        m_id = static_cast<W>(id);
        return true;
    }

    T* _Get() const { return _GetTbl()->_Get(static_cast<int32_t>(m_id)); }
    bool _IsInvalid() const { return m_id == kInvalid; }
    operator uint32_t() const { return m_id; }

private:
    W m_id;
};

// The table interface through which other subsystems reach a table by its record
// interface I (for character shapes, IKwzCharShape).
template <class I>
class IKwzShapeTbl {
public:
    virtual I* _Get(int32_t id) = 0;
    // Stores a record with the properties of shape; the id with one reference, or -1.
    virtual int32_t _New(const I& shape) = 0;
    virtual void _Dec(int32_t id) = 0;
    virtual void _Inc(int32_t id) = 0;
    virtual void _Pack() = 0;
    virtual bool _Init() = 0;
    virtual int32_t _Exit() = 0;
    virtual KWZPOSITION _Enum() = 0;
    virtual I* _Next(KWZPOSITION& cursor) = 0;

protected:
    virtual ~IKwzShapeTbl() = default;
};
