/*
 * Computes a reflected CRC-32 a byte at a time from a table built at compile time, keeping the
 * running value in the caller's state so that data may come in pieces.
 */
#include "storage/Crc32.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

} // namespace

uint32_t Crc32Update(uint32_t& state, const void* bytes, size_t count)
{
    // A null pointer restarts the checksum by presetting state.
    if (bytes == nullptr) {
        state = 0xFFFFFFFFu;
        return 0;
    }
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint32_t c = state;
    for (size_t i = 0; i < count; ++i)
        c = kCrcTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    state = c;
    return ~c;
}
