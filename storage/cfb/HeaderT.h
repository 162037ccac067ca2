// The 512-byte header of a compound file, as held in memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "storage/cfb/PoleByteAccess.h"

namespace POLE {

template <typename T>
class HeaderT {
public:
    static constexpr unsigned char pole_magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    static constexpr size_t kSize = 512;
    // Numbers of BAT sectors the header itself lists.
    static constexpr size_t kHeaderBatCount = 109;

    // Signature, 512-byte sectors, 64-byte small blocks, threshold 4096, no tables.
    HeaderT();

    // False for a null buffer or fewer than 512 bytes.
    bool load(const unsigned char* buffer, uint64_t length);
    bool is_ole() const;
    bool valid() const;

    uint16_t b_shift() const { return m_bShift; }
    uint16_t s_shift() const { return m_sShift; }
    uint64_t num_bat() const { return m_numBat; }
    uint64_t dirent_start() const { return m_direntStart; }
    uint64_t threshold() const { return m_threshold; }
    uint64_t sbat_start() const { return m_sbatStart; }
    uint64_t num_sbat() const { return m_numSbat; }
    uint64_t mbat_start() const { return m_mbatStart; }
    uint64_t num_mbat() const { return m_numMbat; }
    uint64_t bb_blocks(size_t i) const { return m_bbBlocks[i]; }

private:
    unsigned char m_id[8];
    uint16_t m_bShift;
    uint16_t m_sShift;
    uint64_t m_numBat;
    uint64_t m_direntStart;
    uint64_t m_threshold;
    uint64_t m_sbatStart;
    uint64_t m_numSbat;
    uint64_t m_mbatStart;
    uint64_t m_numMbat;
    uint64_t m_bbBlocks[kHeaderBatCount];
};

extern template class HeaderT<void>;

}  // namespace POLE
