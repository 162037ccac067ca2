// CRC-32 of ISO-HDLC (the checksum of zlib, gzip and zip): reflected polynomial
// 0xEDB88320, initial value all ones, final complement.
#pragma once

#include <cstddef>
#include <cstdint>

// Advances the caller's running state over the bytes and answers the CRC of everything
// since the last reset. With bytes null the state is reset to 0xFFFFFFFF and the answer
// is 0.
uint32_t Crc32Update(uint32_t& state, const void* bytes, size_t count);
