// Huffman code construction for the codec's writer: length-limited code lengths from
// symbol frequencies, and the canonical codes of a length list.
#pragma once

#include <cstdint>

// Code lengths (at most maxBits) for count symbols from their frequencies. At least two
// symbols get a code, so a decoder always sees a complete code: while fewer than two
// are used, the symbol after the largest used one (when that is below 2) or symbol 0 is
// added. Symbols of frequency 0 get length 0 except those added.
void BuildCodeLengths(const uint32_t* frequencies, int count, int maxBits, uint8_t* lengths);

// Canonical codes (RFC 1951, 3.2.2) for the lengths, bit-reversed so that they can be
// sent least significant bit first.
void AssignCanonicalCodes(const uint8_t* lengths, int count, uint16_t* codes);
