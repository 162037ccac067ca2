// Contiguous array of fixed-size records with per-element hooks.
//
// The records live in one heap block that is reallocated on growth (so element
// addresses change as it grows). Hooks construct, destroy, copy and compare records;
// elements are otherwise moved as bytes. Elements cut off by shrinking stay
// constructed as spares and are reused as they are when the array grows again;
// FreeExtra and RemoveAll destroy them and give storage back. Indexes and counts are
// the caller's to keep within the size.
#pragma once

#include <cstdint>
#include <new>

class CKwzDArrayBase {
public:
    explicit CKwzDArrayBase(uint32_t elementSize);
    CKwzDArrayBase(const CKwzDArrayBase&) = delete;
    CKwzDArrayBase& operator=(const CKwzDArrayBase&) = delete;
    // Gives back whatever storage is left; the typed arrays destroy their elements
    // first, since the hooks of a derived class cannot run here.
    virtual ~CKwzDArrayBase();

    virtual void ConstructElement(void* element);
    virtual void DestructElement(void* element);
    virtual bool CopyElement(void* dst, const void* src);
    virtual int CompareElements(const void* a, const void* b, intptr_t context);

    int32_t GetSize() const { return m_nSize; }
    void* GetAt(int32_t index) const { return _GetPtr(index); }
    // Null while nothing is allocated.
    void* _GetPtr(int32_t index) const;

    // Grows (reusing spares, then constructing) or shrinks (keeping spares). A growBy
    // other than -1 becomes the growth step when the array grows past its constructed
    // elements. False when out of memory, array unchanged.
    bool SetSize(int32_t newSize, int32_t growBy = -1);
    bool SetAtGrow(int32_t index, const void* src);
    // Answers the new element's index, or -1 when growth or the copy fails.
    int32_t Add(const void* src);
    // Answers the old size, or -1 when growth or a copy fails.
    int32_t Append(const CKwzDArrayBase& other);
    bool Copy(const CKwzDArrayBase& other);
    bool InsertAt(int32_t index, const void* src, int32_t count = 1);
    bool InsertAt(int32_t index, const CKwzDArrayBase& other);
    // Answers count.
    int32_t RemoveAt(int32_t index, int32_t count = 1);
    void RemoveAll();
    void FreeExtra();
    // Sorts [first, last] (last -1: the last element) with CompareElements.
    bool Sort(int32_t first = 0, int32_t last = -1, intptr_t context = 0);

protected:
    // Opens count constructed elements at index (index <= size); the size is the
    // caller's to raise. A growBy other than -1 becomes the growth step.
    bool _MakeRoom(int32_t index, int32_t count, int32_t growBy = -1);
    // The index of the element that p points into, or -1 when it is not ours.
    int32_t _IndexOf(const void* p) const;

    void* m_pData = nullptr;
    int32_t m_nCapacity = 0;
    uint16_t m_wElementSize;
    uint16_t m_wGrowBy = 0;      // growth step in elements; 0: min(1024, max(4, size / 8))
    int32_t m_nSize = 0;         // elements in use
    int32_t m_nConstructed = 0;  // elements constructed, spares included
};

// Records are copied and compared as bytes: T is a record that may be moved and
// copied that way.
template <class T, class ARG>
class CKwzDArray : public CKwzDArrayBase {
    static_assert(sizeof(T) <= 0xFFFF, "the element size is a 16-bit field");

public:
    CKwzDArray() : CKwzDArrayBase(sizeof(T)) {}
    ~CKwzDArray() override { RemoveAll(); }

    void ConstructElement(void* element) override { ::new (element) T(); }
    void DestructElement(void* element) override { static_cast<T*>(element)->~T(); }

    T* GetPtr(int32_t index) const { return static_cast<T*>(_GetPtr(index)); }
    T& ElementAt(int32_t index) { return *GetPtr(index); }
};
