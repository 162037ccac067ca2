/*
 * Implements storage growth, element movement and sorting for the blocked array. Additions at the
 * end and insertions reach _MakeRoom, which allocates blocks, shifts elements and constructs new
 * ones; its callers then raise m_nSize and fill the slots through CopyElement. Slots from m_nSize
 * up to m_nConstructed are spares, so m_nConstructed must not fall below m_nSize. Whether
 * m_pBlocks is a lone block or a pointer table depends solely on m_wTableUnits, so the two fields
 * have to change together.
 */
#include "foundation/CKwzMArray.h"

#include "foundation/KwzElementSort.h"
#include "foundation/KwzPlatform.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr int64_t kPointersPerUnit = 64;
constexpr int64_t kMaxTableUnits = std::numeric_limits<uint16_t>::max();

// Shared by the failure exits of _MakeRoom and by Sort, so both report the same error code.
void RecordOutOfMemory()
{
    _IntSetLastError(2);
}

// An element size that does not fit the 12-bit field or the block is stored as 0,
// which makes every growth fail instead of dividing by zero.
uint16_t PackSizeAndFactor(uint32_t elementSize, uint32_t blockFactor)
{
    // The factor has four bits, so larger values are clamped to 15. For example, size 40 with
    // factor 2 gives blocks of 3072 bytes and packs to 0x2028.
    const uint32_t factor = std::min<uint32_t>(blockFactor, 15u);
    const uint32_t blockBytes = (factor + 1u) * 1024u;
    const uint32_t size = (elementSize <= 0x0FFFu && elementSize <= blockBytes) ? elementSize : 0u;
    return static_cast<uint16_t>((factor << 12) | size);
}

}  // namespace

// m_wPerBlock is computed from the packed field, which works because m_wSizeAndFactor is declared
// first and so initialised first. The quotient peaks at 16384 (1-byte elements, factor 15) and
// fits 16 bits.
CKwzMArrayBase::CKwzMArrayBase(uint32_t elementSize, uint32_t blockFactor)
    : m_wSizeAndFactor(PackSizeAndFactor(elementSize, blockFactor)),
      m_wPerBlock(static_cast<uint16_t>(_ElementSize() ? _BlockBytes() / _ElementSize() : 0))
{
}

CKwzMArrayBase::~CKwzMArrayBase()
{
    _FreeStorage();
}

void CKwzMArrayBase::ConstructElement(void*) {}

void CKwzMArrayBase::DestructElement(void*) {}

bool CKwzMArrayBase::CopyElement(void* dst, const void* src)
{
    std::memcpy(dst, src, _ElementSize());
    return true;
}

int CKwzMArrayBase::CompareElements(const void* a, const void* b, intptr_t)
{
    // Compares unsigned bytes, which need not match numeric order for multi-byte fields; a derived
    // class overrides this when the order matters.
    return std::memcmp(a, b, _ElementSize());
}

int32_t CKwzMArrayBase::_GetBlockIdx(int32_t index, int32_t* indexInBlock) const
{
    const int32_t perBlock = _PerBlock();
    if (perBlock == 0) {
        if (indexInBlock)
            *indexInBlock = 0;
        return 0;
    }
    if (indexInBlock)
        *indexInBlock = index % perBlock;
    // With 100-byte elements in 1024-byte blocks, 10 fit and the last 24 bytes stay unused; index
    // 25 is then block 2, place 5.
    return index / perBlock;
}

void* CKwzMArrayBase::_GetElementPtr(int32_t index) const
{
    if (!m_pBlocks)
        return nullptr;
    int32_t inBlock = 0;
    const int32_t block = _GetBlockIdx(index, &inBlock);
    // Without a table the block number is ignored, since a lone block holds all the elements. The
    // index is not checked against the size.
    auto* base = static_cast<unsigned char*>(m_wTableUnits ? _Table()[block] : m_pBlocks);
    return base + static_cast<size_t>(inBlock) * _ElementSize();
}

bool CKwzMArrayBase::_MakeRoom(int32_t index, int32_t count)
{
    const int64_t total = int64_t{m_nSize} + count;
    // Spares already cover an extension at the end, so they are handed out without being
    // constructed again.
    if (count == 0 || (index == m_nSize && m_nConstructed >= total))
        return true;
    const int32_t perBlock = _PerBlock();
    if (perBlock == 0 || count < 0 || total > std::numeric_limits<int32_t>::max()) {
        RecordOutOfMemory();
        return false;
    }
    const size_t blockAlloc = static_cast<size_t>(perBlock) * _ElementSize();
    const int64_t needed = (total + perBlock - 1) / perBlock;

    // Once a table exists it stays in use here even if one block would do; only FreeExtra turns it
    // back into a lone block.
    if (needed > 1 || m_wTableUnits) {
        if (needed > m_wTableUnits * kPointersPerUnit) {
            // Rounds up to whole units: 130 blocks need 3 units, or 192 pointers.
            const int64_t units = (needed + kPointersPerUnit - 1) / kPointersPerUnit;
            // The unit count is a 16-bit field: a larger table cannot be described.
            if (units > kMaxTableUnits) {
                RecordOutOfMemory();
                return false;
            }
            const size_t pointers = static_cast<size_t>(units * kPointersPerUnit);
            void** table;
            if (m_wTableUnits == 0) {
                table = static_cast<void**>(std::calloc(pointers, sizeof(void*)));
                if (!table) {
                    RecordOutOfMemory();
                    return false;
                }
                // The lone block becomes entry 0, so its elements keep their addresses. The
                // remaining entries are null from calloc, which marks them as unallocated.
                table[0] = m_pBlocks;
            } else {
                const size_t oldPointers = static_cast<size_t>(m_wTableUnits) * kPointersPerUnit;
                // The result goes to a local first: if realloc fails, m_pBlocks still owns the old
                // table.
                table = static_cast<void**>(std::realloc(m_pBlocks, pointers * sizeof(void*)));
                if (!table) {
                    RecordOutOfMemory();
                    return false;
                }
                // realloc leaves the added tail uninitialised, and both the block loop below and
                // the freeing code rely on null for an absent block.
                std::fill(table + oldPointers, table + pointers, nullptr);
            }
            m_pBlocks = table;
            m_wTableUnits = static_cast<uint16_t>(units);
        }
        void** table = _Table();
        // Blocks before index already hold elements in use. If an allocation fails halfway, the
        // blocks obtained stay in the table and a later attempt picks them up.
        for (int64_t block = index / perBlock; block < needed; ++block) {
            if (!table[block]) {
                table[block] = std::malloc(blockAlloc);
                if (!table[block]) {
                    RecordOutOfMemory();
                    return false;
                }
            }
        }
    } else if (!m_pBlocks) {
        m_pBlocks = std::malloc(blockAlloc);
        if (!m_pBlocks) {
            RecordOutOfMemory();
            return false;
        }
    }

    const int32_t end = static_cast<int32_t>(total);
    if (index == m_nSize) {
        // Starts at m_nConstructed rather than index, so spares are not constructed a second time.
        for (int32_t n = m_nConstructed; n < end; ++n)
            ConstructElement(_GetElementPtr(n));
        m_nConstructed = std::max(m_nConstructed, end);
        return true;
    }
    // Insertion inside: spares that the moved elements will cover are destroyed first.
    const int32_t covered = std::min(m_nConstructed - m_nSize, count);
    // With size 5, 8 constructed and 2 inserted at 1, slots 5 and 6 are destroyed and spare 7
    // stays. The count drops to 6 and returns to 8 once the new slots are constructed.
    for (int32_t n = m_nSize; n < m_nSize + covered; ++n)
        DestructElement(_GetElementPtr(n));
    m_nConstructed -= covered;
    const uint32_t size = _ElementSize();
    // Runs from the top down so that no element is overwritten before it has moved. Copies go one
    // at a time because neighbours may lie in different blocks.
    for (int32_t n = m_nSize - 1; n >= index; --n)
        std::memcpy(_GetElementPtr(n + count), _GetElementPtr(n), size);
    // The bytes left here belong to elements that now live further up, so the slots are
    // constructed afresh without a destroy.
    for (int32_t n = index; n < index + count; ++n)
        ConstructElement(_GetElementPtr(n));
    m_nConstructed += count;
    return true;
}

bool CKwzMArrayBase::SetSize(int32_t newSize)
{
    if (newSize < 0)
        return false;
    // Growth within the spares, like shrinking, only changes m_nSize; no hook runs.
    if (newSize > m_nConstructed && !_MakeRoom(m_nSize, newSize - m_nSize))
        return false;
    m_nSize = newSize;
    return true;
}

bool CKwzMArrayBase::SetAt(int32_t index, const void* src)
{
    return CopyElement(_GetElementPtr(index), src);
}

bool CKwzMArrayBase::SetAtGrow(int32_t index, const void* src)
{
    // Growth never moves an element, so src may be one of ours.
    if (index >= m_nSize && !SetSize(index + 1))
        return false;
    return CopyElement(_GetElementPtr(index), src);
}

int32_t CKwzMArrayBase::Add(const void* src)
{
    const int32_t index = m_nSize;
    if (!SetSize(index + 1))
        return -1;
    if (!CopyElement(_GetElementPtr(index), src)) {
        // The element that could not be filled stays behind as a spare.
        m_nSize = index;
        return -1;
    }
    return index;
}

int32_t CKwzMArrayBase::Append(const CKwzMArrayBase& other)
{
    const int32_t oldSize = m_nSize;
    // Read before SetSize, because appending an array to itself changes other.m_nSize too.
    const int32_t count = other.m_nSize;
    if (int64_t{oldSize} + count > std::numeric_limits<int32_t>::max() || !SetSize(oldSize + count))
        return -1;
    for (int32_t k = 0; k < count; ++k) {
        if (!CopyElement(_GetElementPtr(oldSize + k), other._GetElementPtr(k)))
            return -1;
    }
    return oldSize;
}

bool CKwzMArrayBase::Copy(const CKwzMArrayBase& other)
{
    if (&other == this)
        return true;
    if (!SetSize(other.m_nSize))
        return false;
    // Overwrites elements that are already constructed, so CopyElement must cope with a
    // destination that holds an earlier value.
    for (int32_t k = 0; k < other.m_nSize; ++k) {
        if (!CopyElement(_GetElementPtr(k), other._GetElementPtr(k)))
            return false;
    }
    return true;
}

bool CKwzMArrayBase::InsertAt(int32_t index, const void* src, int32_t count)
{
    // An index past the end first grows the array to it, filling the gap with spares or newly
    // constructed elements; the insertion then happens at the end.
    if (count < 0 || (index > m_nSize && !SetSize(index)))
        return false;
    // An insertion inside moves elements: work from a byte copy of the source, which
    // may be one of them.
    alignas(std::max_align_t) unsigned char copy[0x1000];
    // The buffer holds 4096 bytes and the 12-bit size field allows at most 4095. At the end
    // nothing moves, so src is used directly.
    if (index < m_nSize) {
        std::memcpy(copy, src, _ElementSize());
        src = copy;
    }
    if (!_MakeRoom(index, count))
        return false;
    m_nSize += count;
    for (int32_t n = index; n < index + count; ++n) {
        if (!CopyElement(_GetElementPtr(n), src))
            return false;
    }
    return true;
}

bool CKwzMArrayBase::InsertAt(int32_t index, const CKwzMArrayBase& other)
{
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
        if (!CopyElement(_GetElementPtr(index + k), other._GetElementPtr(from)))
            return false;
    }
    return true;
}

int32_t CKwzMArrayBase::RemoveAt(int32_t index, int32_t count)
{
    if (count <= 0)
        return count;
    for (int32_t n = index; n < index + count; ++n)
        DestructElement(_GetElementPtr(n));
    const uint32_t size = _ElementSize();
    // Runs to m_nConstructed so that spares slide down too. With size 6 and 8 constructed,
    // removing 2 at index 1 moves 3..7 to 1..5, leaving size 4 and 6 constructed.
    for (int32_t n = index + count; n < m_nConstructed; ++n)
        std::memcpy(_GetElementPtr(n - count), _GetElementPtr(n), size);
    m_nSize -= count;
    m_nConstructed -= count;
    return count;
}

void CKwzMArrayBase::RemoveAll()
{
    // Turns every element into a spare, which FreeExtra then destroys before releasing the
    // storage.
    SetSize(0);
    FreeExtra();
}

void CKwzMArrayBase::FreeExtra()
{
    for (int32_t n = m_nSize; n < m_nConstructed; ++n)
        DestructElement(_GetElementPtr(n));
    m_nConstructed = m_nSize;
    // Also keeps the division below from seeing a zero _PerBlock, since such an array never gets
    // storage.
    if (!m_pBlocks)
        return;
    const int32_t perBlock = _PerBlock();
    const int64_t needed = (int64_t{m_nSize} + perBlock - 1) / perBlock;
    if (m_wTableUnits) {
        void** table = _Table();
        const int64_t pointers = m_wTableUnits * kPointersPerUnit;
        for (int64_t block = needed; block < pointers; ++block) {
            std::free(table[block]);
            table[block] = nullptr;
        }
        // One remaining block becomes the lone block again and only the table is freed, so element
        // addresses hold.
        if (needed == 1) {
            m_pBlocks = table[0];
            std::free(table);
            m_wTableUnits = 0;
            return;
        }
    }
    if (needed == 0) {
        std::free(m_pBlocks);
        m_pBlocks = nullptr;
        m_wTableUnits = 0;
    }
}

// Releases memory without running DestructElement; unused table entries are null, which free
// ignores.
void CKwzMArrayBase::_FreeStorage()
{
    if (m_wTableUnits) {
        void** table = _Table();
        const int64_t pointers = m_wTableUnits * kPointersPerUnit;
        for (int64_t block = 0; block < pointers; ++block)
            std::free(table[block]);
    }
    std::free(m_pBlocks);
    m_pBlocks = nullptr;
    m_wTableUnits = 0;
}

bool CKwzMArrayBase::Sort(int32_t first, int32_t last, intptr_t context)
{
    if (last == -1)
        last = m_nSize - 1;
    // The sorter gets an index-to-address function because elements are not contiguous across
    // blocks.
    const bool sorted = KwzQuickSortElements(
        first, last, _ElementSize(), [this](int32_t n) { return _GetElementPtr(n); },
        [this, context](const void* a, const void* b) { return CompareElements(a, b, context); });
    if (!sorted)
        RecordOutOfMemory();
    return sorted;
}
