// The shared, reference-counted shape tables. Formats are never carried by the objects
// that use them: they hold small integer ids into process-wide tables in which every
// distinct record is stored once. Id 0 is each table's permanent default record (and, in
// the drawing library's tables, id 1 its type record); a holder of an id owns one
// reference on the entry, and an entry whose count drops to 0 becomes free and is
// reused by the next new record.
//
// A record type T stored in a table derives from CKwzShapeRefCnt and provides:
//   - a default constructor (the empty record with a fresh header),
//   - bool _Init(int)            fills the default (0) or type (1) record, answers true,
//   - bool _Assign(const T&)     fills a table slot from a record,
//   - bool _IsEqual(const T&) const   the equality by which equal records are shared,
//   - void _OnRelease()          called when the last reference goes.
// A type that also provides uint64_t _Hash() const (equal records hash alike) is found
// through an index instead of a walk over the table.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <new>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "foundation/CKwzMArray.h"
#include "foundation/KwzTypes.h"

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
concept KwzHashedShape = requires(const T& shape)
{
    {
        shape._Hash()
        } -> std::convertible_to<uint64_t>;
};

// What emptying or destroying a table does with its records: run their destructors, or
// drop them as they are (a record whose destructor gives references back into another
// table must be dropped, since that table may already be emptied or destroyed).
enum class KwzShapeRecordEnd : uint8_t { Destroy, Drop };

template <class T>
class CKwzShapeTbl : private CKwzMArray<T, const T&> {
    using Base = CKwzMArray<T, const T&>;

public:
    // No type code.
    static constexpr int32_t kNoType = -1;
    // Records live in blocks of 4096 bytes, so pointers from _Get survive growth.
    static constexpr uint32_t kBlockFactor = 3;

    // maxId: the highest id the table's holders can name; a table referenced through
    // 16-bit ids stops at 0xFFFE, since 0xFFFF is their "no id".
    explicit CKwzShapeTbl(int32_t typeCode, int32_t maxId = std::numeric_limits<int32_t>::max(),
                          KwzShapeRecordEnd end = KwzShapeRecordEnd::Destroy)
        : Base(kBlockFactor), m_nType(typeCode), m_nMaxID(maxId), m_end(end)
    {
    }
    ~CKwzShapeTbl() override { _RemoveAll(); }

    using Base::GetSize;

    void DestructElement(void* element) override
    {
        if (m_end == KwzShapeRecordEnd::Destroy)
            static_cast<T*>(element)->~T();
    }

    int32_t _GetType() const { return m_nType; }
    int32_t _GetMaxID() const { return m_nMaxID; }
    // Codes 256 to 511 (the drawing library's record types) keep a type entry at id 1.
    bool IsTypePresent() const { return m_nType != kNoType && (m_nType >> 8) == 1; }

    // The entry at id, or entry 0 for an id outside the table; null only while empty.
    T* _Get(int32_t id) const
    {
        if (GetSize() == 0)
            return nullptr;
        if (id < 0 || id >= GetSize())
            id = 0;
        return this->GetPtr(id);
    }

    // Finds the lowest equal record in use (or a permanent one) and adds a reference,
    // or stores a copy in the lowest free entry or a new one. Answers the id, or -1 when
    // the table cannot grow, the copy fails, or the id would pass the holders' largest.
    int32_t _New(const T& shape)
    {
        if (const int32_t found = _FindShared(shape); found != -1) {
            _Inc(found);
            return found;
        }
        const int32_t target = _Store(shape);
        if (target != -1)
            _Index(target, shape);
        return target;
    }

    // A new entry holding a copy of shape with one reference, private to one editor
    // (mark 0), so that _New never shares it. Answers its id, or -1 as _New does.
    int32_t _Reserve(const T& shape)
    {
        const int32_t target = _Store(shape);
        if (target == -1)
            return -1;
        this->GetPtr(target)->m_bRefShape0 = 1;
        _Index(target, shape);
        return target;
    }

    // Stores shape into a private entry and shares it. An entry equal to one already
    // shared is marked duplicate (mark 1): it serves its holders, but _New keeps
    // answering the older. Answers the id, or -1 (nothing changed) when id names no
    // private entry or the copy fails.
    int32_t _Commit(int32_t id, const T& shape)
    {
        if (!_IsCounted(id) || !this->GetPtr(id)->m_bRefShape0)
            return -1;
        const bool duplicate = _FindShared(shape) != -1;
        T* entry = this->GetPtr(id);
        if (!entry->_Assign(shape))
            return -1;
        if constexpr (KwzHashedShape<T>) {
            _Unlist(id);
            _Index(id, shape);
        }
        entry->m_nID = id;
        if (entry->m_nRefCnt == 0)
            entry->m_nRefCnt = 1;
        entry->m_bRefShape0 = 0;
        entry->m_bRefShape1 = duplicate ? 1 : 0;
        return id;
    }

    // Ids -1 and 0 (and 1 in a type-present table) are never counted; ids outside the
    // table name no entry of their own and are ignored too, so they cannot unbalance
    // the default record. Only _New brings a free entry back to life: a damaged id that
    // names a free slot is not counted, so its stale record is never released twice.
    void _Inc(int32_t id)
    {
        if (!_IsCounted(id))
            return;
        if (T* entry = this->GetPtr(id); entry->m_nRefCnt > 0)
            ++entry->m_nRefCnt;
    }
    void _Dec(int32_t id)
    {
        if (!_IsCounted(id))
            return;
        T* entry = this->GetPtr(id);
        if (entry->m_nRefCnt <= 0)
            return;
        if (--entry->m_nRefCnt == 0) {
            if constexpr (KwzHashedShape<T>)
                _Unindex(id);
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
        for (int32_t i = _FirstCounted(); i < GetSize(); ++i) {
            if (this->GetPtr(i)->m_nRefCnt != 0)
                ++used;
        }
        _RemoveAll();
        return used;
    }

    // Enumeration: entry 0 first, then every entry in use, in id order; the cursor
    // is null after the last one.
    KWZPOSITION _Enum() const { return static_cast<KWZPOSITION>(-1); }
    T* _Next(KWZPOSITION& cursor) const
    {
        int32_t i = cursor == static_cast<KWZPOSITION>(-1) ? 0 : static_cast<int32_t>(cursor);
        T* shape = _Get(i);
        for (++i; i < GetSize() && this->GetPtr(i)->m_nRefCnt == 0; ++i) {
        }
        cursor = i < GetSize() ? static_cast<KWZPOSITION>(i) : 0;
        return shape;
    }

    void _Pack() {}

private:
    int32_t _FirstCounted() const { return IsTypePresent() ? 2 : 1; }
    bool _IsPermanent(int32_t id) const { return id == 0 || (id == 1 && IsTypePresent()); }
    bool _IsCounted(int32_t id) const { return id >= _FirstCounted() && id < GetSize(); }

    void _RemoveAll()
    {
        this->RemoveAll();
        m_index.clear();
        m_hashes.clear();
        m_free.clear();
    }

    // Fills a slot from shape; false leaves the slot free.
    bool _Fill(int32_t slot, const T& shape)
    {
        T* entry = this->GetPtr(slot);
        if (!entry->_Assign(shape))
            return false;
        entry->m_nID = slot;
        entry->m_nRefCnt = 1;
        entry->m_bRefShape0 = 0;
        entry->m_bRefShape1 = 0;
        return true;
    }

    // The next new slot at the end of the table; -1 when the table cannot grow.
    int32_t _Grow()
    {
        const int32_t n = GetSize();
        if (n > m_nMaxID || !this->SetSize(n + 1))
            return -1;
        if constexpr (KwzHashedShape<T>) {
            if (n != 0)
                m_free.insert(n);
        }
        return n;
    }

    // The lowest equal candidate: an entry in use or permanent, unmarked; -1 for none.
    // The index holds every entry that is a candidate by its count under its hash, ids
    // ascending (marked entries stay in it and are passed over), so both ways answer the
    // same.
    int32_t _FindShared(const T& shape) const
    {
        if constexpr (KwzHashedShape<T>) {
            auto found = m_index.find(shape._Hash());
            if (found == m_index.end())
                return -1;
            for (int32_t id : found->second) {
                const T* entry = this->GetPtr(id);
                if (!entry->_GetRefShape() && entry->_IsEqual(shape))
                    return id;
            }
            return -1;
        } else {
            for (int32_t i = 0; i < GetSize(); ++i) {
                const T* entry = this->GetPtr(i);
                if ((_IsPermanent(i) || entry->m_nRefCnt > 0) && !entry->_GetRefShape() && entry->_IsEqual(shape))
                    return i;
            }
            return -1;
        }
    }

    // The lowest free entry (never 0), or a new one; -1 when the table cannot grow.
    int32_t _FreeSlot()
    {
        if constexpr (KwzHashedShape<T>) {
            if (!m_free.empty())
                return *m_free.begin();
        } else {
            for (int32_t i = 1; i < GetSize(); ++i) {
                if (this->GetPtr(i)->m_nRefCnt == 0)
                    return i;
            }
        }
        return _Grow();
    }

    // Fills the lowest free entry with a copy of shape; its id, or -1 (the entry stays
    // free).
    int32_t _Store(const T& shape)
    {
        const int32_t target = _FreeSlot();
        if (target == -1 || !_Fill(target, shape))
            return -1;
        return target;
    }

    // Lists a filled entry under its hash and takes it from the free slots.
    void _Index(int32_t id, const T& shape)
    {
        if constexpr (KwzHashedShape<T>) {
            const uint64_t hash = shape._Hash();
            m_free.erase(id);
            if (m_hashes.size() <= static_cast<size_t>(id))
                m_hashes.resize(static_cast<size_t>(id) + 1);
            m_hashes[static_cast<size_t>(id)] = hash;
            std::vector<int32_t>& bucket = m_index[hash];
            bucket.insert(std::lower_bound(bucket.begin(), bucket.end(), id), id);
        }
    }

    // Takes an entry from its hash's bucket.
    void _Unlist(int32_t id)
    {
        auto found = m_index.find(m_hashes[static_cast<size_t>(id)]);
        if (found == m_index.end())
            return;
        std::vector<int32_t>& bucket = found->second;
        bucket.erase(std::remove(bucket.begin(), bucket.end(), id), bucket.end());
        if (bucket.empty())
            m_index.erase(found);
    }

    void _Unindex(int32_t id)
    {
        _Unlist(id);
        m_free.insert(id);
    }

    int32_t m_nType;
    int32_t m_nMaxID;
    KwzShapeRecordEnd m_end;
    std::unordered_map<uint64_t, std::vector<int32_t>> m_index;
    std::vector<uint64_t> m_hashes;
    std::set<int32_t> m_free;
};

// The holder of one id of the table of T, W bits wide. While it holds a valid id it
// owns one reference on that entry. The invalid id is all ones of W. The table is the
// one KwzShapeTblOf (const T*) answers, found by argument-dependent lookup.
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
