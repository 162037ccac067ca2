// The compressing half of the stream codec: greedy LZ77 over a sliding window of two
// window sizes, blocks of at most 4095 symbols sent stored, with the fixed codes or
// with dynamic codes, whichever is smallest, then the CRC-32 and length trailer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "storage/deflate/CodecStream.h"
#include "storage/deflate/CodecWindow.h"
#include "storage/deflate/DeflateFormat.h"

class CodecWriter {
public:
    // Allocates every buffer up front; throws std::bad_alloc when memory runs out.
    // Window type 2 is not accepted by the caller: its positions overflow the links.
    CodecWriter(CodecStream* owner, CodecSink sink, void* context, const CodecWindow& window);

    // Copies the bytes into the window and codes as far as the lookahead allows.
    void Write(const uint8_t* bytes, size_t count);
    // Codes the rest, writes the last block and the trailer and hands all output over.
    void Finish();

private:
    static constexpr int kMinLookahead = plv_deflate::kMaxMatch + plv_deflate::kMinMatch + 1;
    static constexpr int kSymbolBufferSize = 4096;
    static constexpr int kOutputChunk = 4096;

    void Compress(bool finishing);
    void FillWindow();
    void SlideWindow();
    uint32_t InsertString(uint32_t position);
    int LongestMatch(uint32_t candidate);
    bool TallyLiteral(uint8_t byte);
    bool TallyMatch(uint32_t distance, int length);
    void FlushBlock(bool last);
    void SendSymbols(const uint16_t* literalCodes, const uint8_t* literalLengths, const uint16_t* distanceCodes,
                     const uint8_t* distanceLengths);
    void SendBits(uint32_t value, int count);
    void AlignToByte();
    void PutByte(uint8_t byte);
    void FlushOutput(bool everything);

    CodecStream* m_owner;
    CodecSink m_sink;
    void* m_context;

    uint32_t m_windowSize;
    uint32_t m_windowMask;
    uint32_t m_maxDistance;  // window size - kMinLookahead
    uint32_t m_hashMask;
    int m_hashShift;

    uint32_t m_crcState = 0;
    uint64_t m_totalIn = 0;

    const uint8_t* m_input = nullptr;
    size_t m_inputLeft = 0;

    std::vector<uint8_t> m_window;  // 2 window sizes in use, 4 allocated for match compares
    std::vector<uint16_t> m_prev;   // chain link per window position
    std::vector<uint16_t> m_head;   // latest position per hash value, 0 for none
    uint32_t m_strStart = 0;
    long m_blockStart = 0;  // negative once the block's first bytes left the window
    uint32_t m_lookahead = 0;
    uint32_t m_matchStart = 0;
    uint32_t m_hash = 0;

    std::vector<uint8_t> m_symbolLiterals;    // literal byte, or match length - 3
    std::vector<uint16_t> m_symbolDistances;  // 0 for a literal, else the match distance
    int m_symbolCount = 0;
    uint32_t m_literalFrequency[plv_deflate::kLiteralCodes] = {};
    uint32_t m_distanceFrequency[plv_deflate::kDistanceCodes] = {};

    uint64_t m_bitBuffer = 0;
    int m_bitCount = 0;
    std::vector<uint8_t> m_output;
    size_t m_outputFill = 0;
};
