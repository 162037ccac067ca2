#include "storage/deflate/Crc32.h"

#include <array>

namespace {

// kCrcTables[0] is the classic byte table; table k advances a byte through k more zero
// bytes, so eight bytes can be folded in at once with the same result as the byte loop.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables()
{
    CrcTables tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (uint32_t n = 0; n < 256; ++n)
        for (size_t t = 1; t < tables.size(); ++t)
            tables[t][n] = tables[0][tables[t - 1][n] & 0xFF] ^ (tables[t - 1][n] >> 8);
    return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

}  // namespace

uint32_t Crc32Update(uint32_t& state, const void* bytes, size_t count)
{
    if (bytes == nullptr) {
        state = 0xFFFFFFFFu;
        return 0;
    }
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint32_t c = state;
    for (; count >= 8; count -= 8, p += 8) {
        // Little-endian assembly of the next eight bytes, whatever the host order.
        const uint32_t low = c ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
        c = kCrcTables[7][low & 0xFF] ^ kCrcTables[6][(low >> 8) & 0xFF] ^ kCrcTables[5][(low >> 16) & 0xFF] ^
            kCrcTables[4][low >> 24] ^ kCrcTables[3][p[4]] ^ kCrcTables[2][p[5]] ^ kCrcTables[1][p[6]] ^
            kCrcTables[0][p[7]];
    }
    for (; count > 0; --count, ++p)
        c = kCrcTables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    state = c;
    return ~c;
}
