/*
 * Keeps records in one heap block governed by three counters, with size <= constructed <=
 * capacity: slots below the size are in use, slots from there to the constructed count are spares,
 * and the rest is raw memory. SetSize and both InsertAt overloads grow through _MakeRoom, which
 * allocates and constructs but leaves m_nSize to them; the adding and copying methods then fill
 * the slots through CopyElement. Growth can move the block, so addresses are fetched again through
 * _GetPtr afterwards. Trouble is answered with false or -1.
 */
#include "foundation/CKwzDArray.h"

#include "foundation/KwzElementSort.h"
#include "foundation/KwzPlatform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// Also used for a negative count, a zero element size and a total beyond int32_t, so the recorded
// error does not always mean that the heap refused.
void RecordOutOfMemory()
{
    _IntSetLastError(2);
}

}  // namespace

// A size above 65535 does not fit the 16-bit field and is stored as 0, which _MakeRoom refuses, so
// such an array never gets storage.
CKwzDArrayBase::CKwzDArrayBase(uint32_t elementSize)
    : m_wElementSize(static_cast<uint16_t>(elementSize <= 0xFFFFu ? elementSize : 0u))
{
}

CKwzDArrayBase::~CKwzDArrayBase()
{
    std::free(m_pData);
}

void CKwzDArrayBase::ConstructElement(void*) {}

void CKwzDArrayBase::DestructElement(void*) {}

// The bytewise copy cannot fail; the result is there for overriding hooks, whose false stops the
// calling method.
bool CKwzDArrayBase::CopyElement(void* dst, const void* src)
{
    std::memcpy(dst, src, m_wElementSize);
    return true;
}

int CKwzDArrayBase::CompareElements(const void* a, const void* b, intptr_t)
{
    return std::memcmp(a, b, m_wElementSize);
}

// The index is not checked against the size: _MakeRoom also asks for the addresses of spares and
// of slots not yet constructed.
void* CKwzDArrayBase::_GetPtr(int32_t index) const
{
    if (!m_pData)
        return nullptr;
    return static_cast<unsigned char*>(m_pData) + static_cast<size_t>(index) * m_wElementSize;
}

// The search covers the whole capacity, spares included, and a pointer into the middle of a record
// gives that record: with 12-byte elements, byte 30 lies in element 2.
int32_t CKwzDArrayBase::_IndexOf(const void* p) const
{
    if (!m_pData || m_wElementSize == 0)
        return -1;
    const auto* byte = static_cast<const unsigned char*>(p);
    const auto* begin = static_cast<const unsigned char*>(m_pData);
    const auto* end = begin + static_cast<size_t>(m_nCapacity) * m_wElementSize;
    // std::less orders pointers from unrelated blocks consistently, which the built-in < does not
    // promise.
    const std::less<const unsigned char*> before;
    if (before(byte, begin) || !before(byte, end))
        return -1;
    return static_cast<int32_t>(static_cast<size_t>(byte - begin) / m_wElementSize);
}

bool CKwzDArrayBase::_MakeRoom(int32_t index, int32_t count, int32_t growBy)
{
    if (growBy != -1)
        m_wGrowBy = static_cast<uint16_t>(growBy);
    if (count < 0 || m_wElementSize == 0) {
        RecordOutOfMemory();
        return false;
    }
    if (count == 0)
        return true;
    // Added in 64 bits, so that a sum past the int32_t range is caught instead of wrapping.
    const int64_t total = int64_t{std::max(index, m_nSize)} + count;
    if (total > std::numeric_limits<int32_t>::max()) {
        RecordOutOfMemory();
        return false;
    }
    if (m_nCapacity < total) {
        // Without a set step, 100 elements in a full block of 100 grow by 100 / 8 = 12, so adding
        // one gives a capacity of 112. A request larger than the step gets exactly what it needs.
        int64_t step = m_wGrowBy;
        if (step == 0)
            step = std::min(1024, std::max(4, m_nSize / 8));
        const int64_t capacity =
            std::min<int64_t>(std::max(total, int64_t{m_nCapacity} + step), std::numeric_limits<int32_t>::max());
        // The result is kept apart from m_pData because a refused realloc leaves the old block
        // valid and still owned here.
        void* data = std::realloc(m_pData, static_cast<size_t>(capacity) * m_wElementSize);
        if (!data) {
            RecordOutOfMemory();
            return false;
        }
        m_pData = data;
        m_nCapacity = static_cast<int32_t>(capacity);
    }
    const int32_t end = static_cast<int32_t>(total);
    // At the end nothing has to move, and spares are taken as they are: with size 3, 5 constructed
    // and 4 more wanted, only slots 5 and 6 are constructed.
    if (index >= m_nSize) {
        for (int32_t n = m_nConstructed; n < end; ++n)
            ConstructElement(_GetPtr(n));
        m_nConstructed = std::max(m_nConstructed, end);
        return true;
    }
    // Insertion inside: spares that the moved elements will cover are destroyed first.
    const int32_t covered = std::min(m_nConstructed - m_nSize, count);
    // With size 5, 8 constructed and 2 inserted at index 1, slots 5 and 6 are destroyed, elements
    // 1 to 4 move to 3 to 6, and slots 1 and 2 are constructed anew. Slot 7 stays a spare, and the
    // constructed count is 8 again.
    for (int32_t n = m_nSize; n < m_nSize + covered; ++n)
        DestructElement(_GetPtr(n));
    m_nConstructed -= covered;
    std::memmove(_GetPtr(index + count), _GetPtr(index), static_cast<size_t>(m_nSize - index) * m_wElementSize);
    for (int32_t n = index; n < index + count; ++n)
        ConstructElement(_GetPtr(n));
    m_nConstructed += count;
    return true;
}

bool CKwzDArrayBase::SetSize(int32_t newSize, int32_t growBy)
{
    if (newSize < 0)
        return false;
    // Within the constructed elements only the size changes, so reused spares keep their old
    // contents and growBy is not stored.
    if (newSize > m_nConstructed && !_MakeRoom(m_nSize, newSize - m_nSize, growBy))
        return false;
    m_nSize = newSize;
    return true;
}

bool CKwzDArrayBase::SetAtGrow(int32_t index, const void* src)
{
    // Growth may move the block, and src with it when it is one of ours.
    const int32_t from = _IndexOf(src);
    if (index >= m_nSize && !SetSize(index + 1))
        return false;
    return CopyElement(_GetPtr(index), from >= 0 ? _GetPtr(from) : src);
}

int32_t CKwzDArrayBase::Add(const void* src)
{
    const int32_t index = m_nSize;
    // The source is remembered as an index, which stays valid when SetSize moves the block; the
    // pointer would not.
    const int32_t from = _IndexOf(src);
    if (!SetSize(index + 1))
        return -1;
    if (!CopyElement(_GetPtr(index), from >= 0 ? _GetPtr(from) : src)) {
        // The element that could not be filled stays behind as a spare.
        m_nSize = index;
        return -1;
    }
    return index;
}

int32_t CKwzDArrayBase::Append(const CKwzDArrayBase& other)
{
    // Both sizes are read before growing, so an array appended to itself copies just its old
    // elements.
    const int32_t oldSize = m_nSize;
    const int32_t count = other.m_nSize;
    if (int64_t{oldSize} + count > std::numeric_limits<int32_t>::max() || !SetSize(oldSize + count))
        return -1;
    for (int32_t k = 0; k < count; ++k) {
        if (!CopyElement(_GetPtr(oldSize + k), other._GetPtr(k)))
            return -1;
    }
    return oldSize;
}

bool CKwzDArrayBase::Copy(const CKwzDArrayBase& other)
{
    if (&other == this)
        return true;
    if (!SetSize(other.m_nSize))
        return false;
    for (int32_t k = 0; k < other.m_nSize; ++k) {
        if (!CopyElement(_GetPtr(k), other._GetPtr(k)))
            return false;
    }
    return true;
}

bool CKwzDArrayBase::InsertAt(int32_t index, const void* src, int32_t count)
{
    if (count < 0 || (index > m_nSize && !SetSize(index)))
        return false;
    // The source may be one of ours: find it again after the block moved or the
    // elements behind index moved up.
    int32_t from = _IndexOf(src);
    if (!_MakeRoom(index, count))
        return false;
    // With 2 elements inserted at index 1, a source that was element 3 is now read from slot 5.
    if (from >= index)
        from += count;
    // Raised only after _MakeRoom, which needs the old size to know which elements to move.
    m_nSize += count;
    for (int32_t n = index; n < index + count; ++n) {
        if (!CopyElement(_GetPtr(n), from >= 0 ? _GetPtr(from) : src))
            return false;
    }
    return true;
}

bool CKwzDArrayBase::InsertAt(int32_t index, const CKwzDArrayBase& other)
{
    // Read before SetSize can change it, which matters when other is this array.
    const int32_t count = other.m_nSize;
    if (index > m_nSize && !SetSize(index))
        return false;
    if (!_MakeRoom(index, count))
        return false;
    m_nSize += count;
    const bool self = &other == this;
    for (int32_t k = 0; k < count; ++k) {
        // Inserting an array into itself: elements from index on have moved up by count.
        const int32_t from = (self && k >= index) ? k + count : k;
        // Four elements inserted into their own array at index 1 are read from slots 0, 5, 6 and
        // 7, while slots 1 to 4 are written.
        if (!CopyElement(_GetPtr(index + k), other._GetPtr(from)))
            return false;
    }
    return true;
}

int32_t CKwzDArrayBase::RemoveAt(int32_t index, int32_t count)
{
    if (count <= 0)
        return count;
    for (int32_t n = index; n < index + count; ++n)
        DestructElement(_GetPtr(n));
    // The spares move down with the elements, so they still follow the size directly: with size 5,
    // 7 constructed and 2 removed at index 1, four slots move, leaving size 3 and 5 constructed.
    std::memmove(_GetPtr(index), _GetPtr(index + count),
                 static_cast<size_t>(m_nConstructed - index - count) * m_wElementSize);
    m_nSize -= count;
    m_nConstructed -= count;
    return count;
}

void CKwzDArrayBase::RemoveAll()
{
    // Size 0 turns the elements into spares, which FreeExtra then destroys before it frees the
    // block.
    SetSize(0);
    FreeExtra();
}

void CKwzDArrayBase::FreeExtra()
{
    for (int32_t n = m_nSize; n < m_nConstructed; ++n)
        DestructElement(_GetPtr(n));
    m_nConstructed = m_nSize;
    // An empty array frees its block outright, since realloc to 0 bytes behaves differently
    // between C libraries.
    if (m_nSize == 0) {
        std::free(m_pData);
        m_pData = nullptr;
        m_nCapacity = 0;
        return;
    }
    if (m_nSize < m_nCapacity) {
        // A refused shrink keeps the larger block; nothing is lost.
        void* data = std::realloc(m_pData, static_cast<size_t>(m_nSize) * m_wElementSize);
        if (data) {
            m_pData = data;
            m_nCapacity = m_nSize;
        }
    }
}

bool CKwzDArrayBase::Sort(int32_t first, int32_t last, intptr_t context)
{
    // Both bounds are inclusive; for an empty array this leaves last at -1, below a first of 0.
    if (last == -1)
        last = m_nSize - 1;
    const bool sorted = KwzQuickSortElements(
        first, last, m_wElementSize, [this](int32_t n) { return _GetPtr(n); },
        [this, context](const void* a, const void* b) { return CompareElements(a, b, context); });
    if (!sorted)
        RecordOutOfMemory();
    return sorted;
}
