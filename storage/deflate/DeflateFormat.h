// Constants of the DEFLATE format (RFC 1951) shared by the codec's writer and reader.
#pragma once

#include <array>
#include <cstdint>

namespace plv_deflate {

inline constexpr int kMinMatch = 3;
inline constexpr int kMaxMatch = 258;
inline constexpr int kLiteralCodes = 286;  // literal/length codes that may be sent
inline constexpr int kDistanceCodes = 30;  // distance codes that may be sent
inline constexpr int kBitLengthCodes = 19;
inline constexpr int kFixedLiteralCodes = 288;
inline constexpr int kFixedDistanceCodes = 32;
inline constexpr int kEndOfBlock = 256;
inline constexpr int kMaxBits = 15;          // longest literal/length or distance code
inline constexpr int kMaxBitLengthBits = 7;  // longest code of the code-length alphabet

// Block types of the 2-bit header field.
inline constexpr int kStoredBlock = 0;
inline constexpr int kFixedBlock = 1;
inline constexpr int kDynamicBlock = 2;

// Length codes 257..285: base length and extra bits.
inline constexpr std::array<uint16_t, 29> kLengthBase = {
    3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// Distance codes 0..29: base distance and extra bits.
inline constexpr std::array<uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
inline constexpr std::array<uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The order in which code-length code lengths are sent.
inline constexpr std::array<uint8_t, 19> kBitLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                            11, 4,  12, 3, 13, 2, 14, 1, 15};

// Code lengths of the fixed literal/length code.
inline constexpr int FixedLiteralLength(int symbol)
{
    return symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
}
inline constexpr int kFixedDistanceLength = 5;

// Reverses the low `length` bits of code (DEFLATE sends Huffman codes first bit first).
inline constexpr uint32_t ReverseBits(uint32_t code, int length)
{
    uint32_t r = 0;
    for (int i = 0; i < length; ++i) {
        r = (r << 1) | (code & 1);
        code >>= 1;
    }
    return r;
}

}  // namespace plv_deflate
