// The decompressing half of the stream codec: a resumable DEFLATE decoder over a
// circular window of one window size, checking the CRC-32 and length trailer at close.
// Decoding runs ahead by at most one window of output, so reads of any size resume
// exactly where the previous one stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "storage/deflate/CodecStream.h"
#include "storage/deflate/CodecWindow.h"
#include "storage/deflate/DeflateDecodeTable.h"

class CodecReader {
public:
    // Allocates every buffer up front; throws std::bad_alloc when memory runs out.
    CodecReader(CodecStream* owner, CodecSource source, void* context, const CodecWindow& window);

    // 1 to count bytes, 0 at the end of the data, -1 on corrupt data.
    int32_t Read(uint8_t* buffer, int32_t count);
    // The trailer check of CodecCloseReader.
    int32_t Close();

private:
    enum class State { BlockHeader, Stored, Huffman, Done, Error };

    static constexpr size_t kInputChunk = 4096;
    static constexpr size_t kKeepBack = 8;  // bytes a full bit accumulator may give back

    void Decode();
    bool ReadBlockHeader();
    bool ReadDynamicTables();
    bool DecodeStored();
    bool DecodeHuffman();
    void EndBlock();
    bool DecodeSymbol(const DeflateDecodeTable& table, int& symbol);
    bool PullByte(uint8_t& byte);
    bool Refill();
    void FillBits();
    bool TakeBits(int count, uint32_t& value);
    void GiveBackBytes();
    void Emit(uint8_t byte)
    {
        m_window[m_windowPos] = byte;
        m_windowPos = (m_windowPos + 1) & m_windowMask;
        ++m_pending;
        ++m_produced;
    }
    size_t HandOut(uint8_t* buffer, size_t count);

    CodecStream* m_owner;
    CodecSource m_source;
    void* m_context;

    uint32_t m_crcState = 0;
    uint64_t m_handedOut = 0;

    std::vector<uint8_t> m_input;
    size_t m_inputPos = 0;
    size_t m_inputFill = 0;
    bool m_sourceEnded = false;

    uint64_t m_bits = 0;
    int m_bitCount = 0;

    State m_state = State::BlockHeader;
    bool m_lastBlock = false;
    uint32_t m_storedLeft = 0;
    uint32_t m_copyLength = 0;
    uint32_t m_copyDistance = 0;
    const DeflateDecodeTable* m_literalTable = nullptr;
    const DeflateDecodeTable* m_distanceTable = nullptr;
    DeflateDecodeTable m_fixedLiterals;
    DeflateDecodeTable m_fixedDistances;
    DeflateDecodeTable m_dynamicLiterals;
    DeflateDecodeTable m_dynamicDistances;
    DeflateDecodeTable m_codeLengths;

    std::vector<uint8_t> m_window;
    uint32_t m_windowSize;
    uint32_t m_windowMask;
    uint32_t m_windowPos = 0;
    uint32_t m_pending = 0;   // decoded bytes not yet handed out
    uint64_t m_produced = 0;  // bytes decoded so far; distances may not reach before them
};
