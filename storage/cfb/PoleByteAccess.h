// Little-endian access to the fields of compound-file records.
#pragma once

#include <cstdint>

namespace POLE {

inline uint16_t readU16(const unsigned char* ptr)
{
    return static_cast<uint16_t>(ptr[0] | (ptr[1] << 8));
}

inline uint32_t readU32(const unsigned char* ptr)
{
    return static_cast<uint32_t>(ptr[0]) | (static_cast<uint32_t>(ptr[1]) << 8) |
           (static_cast<uint32_t>(ptr[2]) << 16) | (static_cast<uint32_t>(ptr[3]) << 24);
}

inline void writeU16(unsigned char* ptr, uint16_t data)
{
    ptr[0] = static_cast<unsigned char>(data & 0xFF);
    ptr[1] = static_cast<unsigned char>(data >> 8);
}

inline void writeU32(unsigned char* ptr, uint32_t data)
{
    for (int i = 0; i < 4; ++i)
        ptr[i] = static_cast<unsigned char>(data >> (8 * i));
}

// The none marker of sector numbers and entry links.
inline constexpr uint64_t kNone = 0xFFFFFFFFu;

}  // namespace POLE
