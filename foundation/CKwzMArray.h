// Blocked array of fixed-size records whose addresses stay valid while it grows.
//
// Elements live in blocks of (factor + 1) x 1024 bytes, reached through a table of
// block pointers grown in units of 64 (or, while one block suffices, that block
// alone), so growth at the end never moves an element. Per-element hooks construct,
// destroy, copy and compare records; elements are otherwise moved as bytes. Elements
// cut off by shrinking stay constructed as spares and are reused as they are when
// the array grows again; FreeExtra and RemoveAll destroy them and give storage back.
// Indexes and counts are the caller's to keep within the size.
#pragma once

#include <cstdint>
#include <new>

class CKwzMArrayBase {
public:
    // elementSize 1 to 4095 bytes, not more than a block's room; blockFactor 0 to 15.
    CKwzMArrayBase(uint32_t elementSize, uint32_t blockFactor);
    CKwzMArrayBase(const CKwzMArrayBase&) = delete;
    CKwzMArrayBase& operator=(const CKwzMArrayBase&) = delete;
    // Gives back whatever storage is left; the typed arrays destroy their elements
    // first, since the hooks of a derived class cannot run here.
    virtual ~CKwzMArrayBase();

    virtual void ConstructElement(void* element);
    virtual void DestructElement(void* element);
    virtual bool CopyElement(void* dst, const void* src);
    virtual int CompareElements(const void* a, const void* b, intptr_t context);

    int32_t GetSize() const { return m_nSize; }
    void* GetAt(int32_t index) const { return _GetElementPtr(index); }
    // Null while nothing is allocated.
    void* _GetElementPtr(int32_t index) const;
    // The block holding an element; indexInBlock receives its place inside the block.
    int32_t _GetBlockIdx(int32_t index, int32_t* indexInBlock) const;

    // Grows (reusing spares, then constructing) or shrinks (keeping spares); false when
    // out of memory, size unchanged.
    bool SetSize(int32_t newSize);
    bool SetAt(int32_t index, const void* src);
    bool SetAtGrow(int32_t index, const void* src);
    // Answers the new element's index, or -1 when growth or the copy fails.
    int32_t Add(const void* src);
    // Answers the old size, or -1 when growth or a copy fails.
    int32_t Append(const CKwzMArrayBase& other);
    bool Copy(const CKwzMArrayBase& other);
    bool InsertAt(int32_t index, const void* src, int32_t count = 1);
    bool InsertAt(int32_t index, const CKwzMArrayBase& other);
    // Answers count.
    int32_t RemoveAt(int32_t index, int32_t count = 1);
    void RemoveAll();
    void FreeExtra();
    // Sorts [first, last] (last -1: the last element) with CompareElements.
    bool Sort(int32_t first = 0, int32_t last = -1, intptr_t context = 0);

protected:
    // Opens count constructed elements at index (index <= size); the size is the
    // caller's to raise.
    bool _MakeRoom(int32_t index, int32_t count);

    uint32_t _ElementSize() const { return m_wSizeAndFactor & 0x0FFFu; }
    uint32_t _BlockBytes() const { return ((m_wSizeAndFactor >> 12) + 1u) * 1024u; }
    // 0 for an element size that cannot be held, which makes every growth fail.
    int32_t _PerBlock() const { return m_wPerBlock; }
    void** _Table() const { return static_cast<void**>(m_pBlocks); }
    void _FreeStorage();

    void* m_pBlocks = nullptr;   // the single block, or the table of block pointers
    uint16_t m_wSizeAndFactor;   // low 12 bits element size, high 4 bits block factor
    uint16_t m_wTableUnits = 0;  // table capacity in units of 64 pointers; 0: no table
    int32_t m_nSize = 0;         // elements in use
    int32_t m_nConstructed = 0;  // elements constructed, spares included
    uint16_t m_wPerBlock;        // elements per block, kept to spare a division per access
};

template <class T, class ARG>
class CKwzMArray : public CKwzMArrayBase {
public:
    explicit CKwzMArray(uint32_t blockFactor = 0) : CKwzMArrayBase(sizeof(T), blockFactor) {}
    ~CKwzMArray() override { RemoveAll(); }

    // Class records get their default constructor; plain records are left as they are.
    void ConstructElement(void* element) override { ::new (element) T; }

    T* GetPtr(int32_t index) const { return static_cast<T*>(_GetElementPtr(index)); }
    T& operator[](int32_t index) { return *GetPtr(index); }
    const T& operator[](int32_t index) const { return *GetPtr(index); }
    bool SetAt(int32_t index, ARG value) { return CKwzMArrayBase::SetAt(index, &value); }
    int32_t Add(ARG value) { return CKwzMArrayBase::Add(&value); }
};
