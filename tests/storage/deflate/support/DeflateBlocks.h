// A raw DEFLATE stream read back block by block and symbol by symbol, so that a test can
// see where a writer closed its blocks and how it coded its matches. Written from the
// format's own tables, apart from the codec under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct DeflateSymbol {
    int code = 0;  // 0 to 255 a literal, 257 to 285 a match's length code
    int length = 0;
    int distance = 0;
};

struct DeflateBlock {
    int type = 0;  // 0 stored, 1 fixed codes, 2 dynamic codes
    bool last = false;
    // The end-of-block code is not listed; a stored block's bytes are listed as literals.
    std::vector<DeflateSymbol> symbols;
};

// The blocks up to the last one; *used (when given) receives the bytes they took, the
// last one padded to a whole byte. Throws std::runtime_error on malformed data.
std::vector<DeflateBlock> ReadDeflateBlocks(const std::vector<uint8_t>& stream, size_t* used = nullptr);

// The bytes the blocks' symbols stand for.
std::vector<uint8_t> ExpandDeflateBlocks(const std::vector<DeflateBlock>& blocks);
