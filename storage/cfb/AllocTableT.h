// A compound file's allocation table (sectors or small blocks): one next-block number
// per block, chains ending at any number not below the entry count.
#pragma once

#include <cstdint>
#include <vector>

#include "storage/cfb/PoleByteAccess.h"

namespace POLE {

template <typename T>
class AllocTableT {
public:
    static constexpr uint64_t kEndOfChain = 0xFFFFFFFEu;
    static constexpr uint64_t kFree = 0xFFFFFFFFu;

    AllocTableT();

    uint64_t block_size() const { return m_blockSize; }
    // Empties the table and sizes it to 128 free entries.
    void set_block_size(uint64_t size);
    // Entries added are free.
    void resize(uint64_t newSize) { m_data.resize(newSize, kFree); }
    uint64_t count() const { return m_data.size(); }

    // One entry per 4 bytes; false for a null buffer or a length not a multiple of 4.
    bool load(const unsigned char* buffer, uint64_t length);
    // The chain from start, in order. False when the start is outside the table or the
    // chain loops; the chain then holds the blocks before the first one met again, so
    // it never names a block twice.
    bool follow(uint64_t start, std::vector<uint64_t>& chain) const;

private:
    uint64_t m_blockSize;
    std::vector<uint64_t> m_data;
};

extern template class AllocTableT<void>;

}  // namespace POLE
