/*
 * Decodes DEFLATE data on demand and checks it against a CRC-32 and length trailer. Read
 * alternates between HandOut, which copies decoded bytes out of the circular window, and Decode,
 * which works through blocks until the window is full, the data ends or an error is met.
 * Compressed bytes come from the source through Refill into m_input, then through FillBits into
 * the accumulator m_bits, from which symbols and extra bits are taken. Bytes not yet handed out
 * must not be overwritten, so decoding pauses when m_pending reaches the window size. Close uses
 * up the input behind the last block, so it comes after the last Read.
 */
#include "storage/deflate/CodecReader.h"

#include <algorithm>
#include <cstring>

#include "storage/deflate/Crc32.h"
#include "storage/deflate/DeflateFormat.h"

namespace {

constexpr int kLiteralRootBits = 9;
constexpr int kDistanceRootBits = 6;
constexpr int kCodeLengthRootBits = 7;

}  // namespace

CodecReader::CodecReader(CodecStream* owner, CodecSource source, void* context, const CodecWindow& window)
    : m_owner(owner),
      m_source(source),
      m_context(context),
      m_input(kKeepBack + kInputChunk),
      m_window(static_cast<size_t>(window.size), 0),
      m_windowSize(static_cast<uint32_t>(window.size)),
      m_windowMask(static_cast<uint32_t>(window.size - 1))
{
    Crc32Update(m_crcState, nullptr, 0);
    // The fixed tables do not depend on the data, so they are built once here; the same array then
    // serves the shorter distance code.
    uint8_t lengths[plv_deflate::kFixedLiteralCodes];
    for (int n = 0; n < plv_deflate::kFixedLiteralCodes; ++n)
        lengths[n] = static_cast<uint8_t>(plv_deflate::FixedLiteralLength(n));
    m_fixedLiterals.Build(lengths, plv_deflate::kFixedLiteralCodes, kLiteralRootBits, false);
    std::fill(lengths, lengths + plv_deflate::kFixedDistanceCodes,
              static_cast<uint8_t>(plv_deflate::kFixedDistanceLength));
    m_fixedDistances.Build(lengths, plv_deflate::kFixedDistanceCodes, kDistanceRootBits, false);
}

// Decoded bytes go out before the state is looked at, so an end or error met while decoding ahead
// shows up only once the window is drained. A count of 0 answers 0 without decoding.
int32_t CodecReader::Read(uint8_t* buffer, int32_t count)
{
    const auto wanted = static_cast<size_t>(count);
    size_t delivered = 0;
    while (delivered < wanted) {
        if (m_pending > 0) {
            delivered += HandOut(buffer + delivered, wanted - delivered);
            continue;
        }
        if (m_state == State::Done)
            break;
        // Bytes delivered in this call take precedence over the error; the state stays Error, so
        // the next call for data answers -1.
        if (m_state == State::Error)
            return delivered > 0 ? static_cast<int32_t>(delivered) : -1;
        Decode();
    }
    return static_cast<int32_t>(delivered);
}

int32_t CodecReader::Close()
{
    // From inside a Huffman block the trailer cannot be found without decoding the rest, so
    // nothing is compared.
    if (m_state == State::Huffman)
        return 0;
    if (m_state == State::Error)
        return -1;
    // After the last block this changes nothing, because EndBlock has already given the bytes
    // back.
    GiveBackBytes();
    uint8_t trailer[8];
    for (uint8_t& byte : trailer)
        if (!PullByte(byte))
            return -1;
    uint32_t crc = 0;
    uint32_t length = 0;
    // Both fields are little-endian, so the highest byte goes in first: length bytes 05 01 00 00
    // give 0x0105, which is 261.
    for (int i = 3; i >= 0; --i) {
        crc = (crc << 8) | trailer[i];
        length = (length << 8) | trailer[4 + i];
    }
    // Both values cover the bytes handed out, not those decoded, so output still waiting in the
    // window makes a correct trailer mismatch. The length is compared modulo 2^32.
    if (crc != ~m_crcState || length != static_cast<uint32_t>(m_handedOut))
        return -1;
    return static_cast<int32_t>(m_inputFill - m_inputPos);
}

size_t CodecReader::HandOut(uint8_t* buffer, size_t count)
{
    // The waiting bytes end at m_windowPos: position 10 with 30 pending in a 4096-byte window
    // starts at 4076. One call stops at the window's end, and Read loops for the part that wraps.
    const uint32_t start = (m_windowPos - m_pending) & m_windowMask;
    size_t n = std::min<size_t>({count, m_pending, m_windowSize - start});
    std::memcpy(buffer, &m_window[start], n);
    Crc32Update(m_crcState, buffer, n);
    m_pending -= static_cast<uint32_t>(n);
    m_handedOut += n;
    return n;
}

// A step answers false for corrupt or cut-off input, which becomes a lasting Error; what was
// decoded before it stays in the window for Read.
void CodecReader::Decode()
{
    while (m_pending < m_windowSize) {
        bool ok = true;
        switch (m_state) {
            case State::BlockHeader: ok = ReadBlockHeader(); break;
            case State::Stored: ok = DecodeStored(); break;
            case State::Huffman: ok = DecodeHuffman(); break;
            case State::Done:
            case State::Error: return;
        }
        if (!ok) {
            m_state = State::Error;
            return;
        }
    }
}

bool CodecReader::ReadBlockHeader()
{
    uint32_t last = 0;
    uint32_t type = 0;
    if (!TakeBits(1, last) || !TakeBits(2, type))
        return false;
    m_lastBlock = last != 0;
    switch (type) {
        case plv_deflate::kStoredBlock: {
            // Stored data starts on a byte boundary. Input enters the accumulator in whole bytes,
            // so the unused rest of the current byte is m_bitCount % 8 bits: with 61 bits left, 5
            // are skipped.
            const int skip = m_bitCount % 8;
            m_bits >>= skip;
            m_bitCount -= skip;
            uint32_t length = 0;
            uint32_t inverse = 0;
            // The second field must be the complement of the first: length 0x0003 needs 0xFFFC.
            if (!TakeBits(16, length) || !TakeBits(16, inverse) || (length ^ 0xFFFFu) != inverse)
                return false;
            m_storedLeft = length;
            m_state = State::Stored;
            if (length == 0)
                EndBlock();
            return true;
        }
        case plv_deflate::kFixedBlock:
            m_literalTable = &m_fixedLiterals;
            m_distanceTable = &m_fixedDistances;
            m_state = State::Huffman;
            return true;
        case plv_deflate::kDynamicBlock:
            if (!ReadDynamicTables())
                return false;
            m_literalTable = &m_dynamicLiterals;
            m_distanceTable = &m_dynamicDistances;
            m_state = State::Huffman;
            return true;
        default: return false;
    }
}

bool CodecReader::ReadDynamicTables()
{
    uint32_t literalCount = 0;
    uint32_t distanceCount = 0;
    uint32_t codeLengthCount = 0;
    if (!TakeBits(5, literalCount) || !TakeBits(5, distanceCount) || !TakeBits(4, codeLengthCount))
        return false;
    // The fields hold counts less their minimum. Five bits reach 288 literal and 32 distance
    // codes, more than DEFLATE allows, so larger counts are refused before they could overrun the
    // lengths array.
    literalCount += 257;
    distanceCount += 1;
    codeLengthCount += 4;
    if (literalCount > plv_deflate::kLiteralCodes || distanceCount > plv_deflate::kDistanceCodes)
        return false;

    // Lengths arrive in the order of kBitLengthOrder; codes beyond codeLengthCount keep length 0,
    // which means unused.
    uint8_t codeLengths[plv_deflate::kBitLengthCodes] = {};
    for (uint32_t i = 0; i < codeLengthCount; ++i) {
        uint32_t length = 0;
        if (!TakeBits(3, length))
            return false;
        codeLengths[plv_deflate::kBitLengthOrder[i]] = static_cast<uint8_t>(length);
    }
    if (!m_codeLengths.Build(codeLengths, plv_deflate::kBitLengthCodes, kCodeLengthRootBits, false))
        return false;

    // Literal and distance lengths form one list, so a repeat may run across the border between
    // them.
    uint8_t lengths[plv_deflate::kLiteralCodes + plv_deflate::kDistanceCodes] = {};
    const uint32_t total = literalCount + distanceCount;
    uint32_t n = 0;
    while (n < total) {
        int symbol = 0;
        if (!DecodeSymbol(m_codeLengths, symbol))
            return false;
        if (symbol < 16) {
            lengths[n++] = static_cast<uint8_t>(symbol);
            continue;
        }
        uint8_t value = 0;
        uint32_t repeat = 0;
        // Symbol 16 copies the previous length 3 to 6 times, so it cannot come first.
        if (symbol == 16) {
            if (n == 0 || !TakeBits(2, repeat))
                return false;
            value = lengths[n - 1];
            repeat += 3;
        } else if (symbol == 17) {
            if (!TakeBits(3, repeat))
                return false;
            repeat += 3;
        } else {
            // Symbol 18 is a run of 11 to 138 zeros: seven bits holding 127 give 138.
            if (!TakeBits(7, repeat))
                return false;
            repeat += 11;
        }
        if (n + repeat > total)
            return false;
        std::fill(lengths + n, lengths + n + repeat, value);
        n += repeat;
    }
    // A code without an end-of-block symbol could never end its block.
    if (lengths[plv_deflate::kEndOfBlock] == 0)
        return false;
    return m_dynamicLiterals.Build(lengths, static_cast<int>(literalCount), kLiteralRootBits, false) &&
           m_dynamicDistances.Build(lengths + literalCount, static_cast<int>(distanceCount), kDistanceRootBits, true);
}

// After the header's alignment the accumulator holds whole bytes, which come before those in
// m_input and so go out first. When the window fills, m_storedLeft keeps the rest for the next
// call.
bool CodecReader::DecodeStored()
{
    while (m_storedLeft > 0 && m_pending < m_windowSize) {
        if (m_bitCount >= 8) {
            Emit(static_cast<uint8_t>(m_bits));
            m_bits >>= 8;
            m_bitCount -= 8;
            --m_storedLeft;
            continue;
        }
        if (m_inputPos == m_inputFill && !Refill())
            return false;
        // Straight from the input into the window, as far as both allow.
        const size_t n = std::min<size_t>(
            {m_storedLeft, m_inputFill - m_inputPos, m_windowSize - m_pending, m_windowSize - m_windowPos});
        std::memcpy(&m_window[m_windowPos], &m_input[m_inputPos], n);
        m_inputPos += n;
        m_windowPos = (m_windowPos + static_cast<uint32_t>(n)) & m_windowMask;
        m_pending += static_cast<uint32_t>(n);
        m_produced += n;
        m_storedLeft -= static_cast<uint32_t>(n);
    }
    if (m_storedLeft == 0)
        EndBlock();
    return true;
}

// A copy cut short by a full window stays in m_copyLength and m_copyDistance and is finished first
// on the next call.
bool CodecReader::DecodeHuffman()
{
    for (;;) {
        if (m_copyLength > 0) {
            const uint32_t n = std::min(m_copyLength, m_windowSize - m_pending);
            uint32_t pos = m_windowPos;
            // The copy goes byte by byte because source and target may overlap: distance 1 with
            // length 5 repeats the last byte five times. The mask also wraps a source position
            // that falls below 0.
            for (uint32_t i = 0; i < n; ++i) {
                m_window[pos] = m_window[(pos - m_copyDistance) & m_windowMask];
                pos = (pos + 1) & m_windowMask;
            }
            m_windowPos = pos;
            m_pending += n;
            m_produced += n;
            m_copyLength -= n;
        }
        // Past this check the window has room for at least one byte, which Emit relies on.
        if (m_pending == m_windowSize)
            return true;

        int symbol = 0;
        if (!DecodeSymbol(*m_literalTable, symbol))
            return false;
        if (symbol < plv_deflate::kEndOfBlock) {
            Emit(static_cast<uint8_t>(symbol));
            continue;
        }
        if (symbol == plv_deflate::kEndOfBlock) {
            EndBlock();
            return true;
        }
        const int lengthCode = symbol - plv_deflate::kEndOfBlock - 1;
        // The fixed code also contains symbols 286 and 287, which stand for no length.
        if (lengthCode >= static_cast<int>(plv_deflate::kLengthBase.size()))
            return false;
        uint32_t extra = 0;
        if (!TakeBits(plv_deflate::kLengthExtra[lengthCode], extra))
            return false;
        // Symbol 266 gives lengthCode 9 with base 13 and one extra bit, so the length is 13 or 14.
        const uint32_t length = plv_deflate::kLengthBase[lengthCode] + extra;

        int distanceCode = 0;
        if (!DecodeSymbol(*m_distanceTable, distanceCode) || distanceCode >= plv_deflate::kDistanceCodes)
            return false;
        if (!TakeBits(plv_deflate::kDistanceExtra[distanceCode], extra))
            return false;
        // Distance code 6 has base 9 and two extra bits, so extra 3 gives distance 12.
        const uint32_t distance = plv_deflate::kDistanceBase[distanceCode] + extra;
        // The window holds the last window size bytes; nothing lies before the first.
        if (distance > m_windowSize || distance > m_produced)
            return false;
        m_copyLength = length;
        m_copyDistance = distance;
    }
}

void CodecReader::EndBlock()
{
    if (m_lastBlock) {
        // The accumulator has usually read ahead into the trailer, so its whole bytes go back for
        // Close.
        GiveBackBytes();
        m_state = State::Done;
    } else {
        m_state = State::BlockHeader;
    }
}

bool CodecReader::DecodeSymbol(const DeflateDecodeTable& table, int& symbol)
{
    // Near the end of the input fewer bits than the longest code may be left, which is no error
    // yet: absent bits read as zero in the lookup, and the length check below refuses a code that
    // would need them.
    if (m_bitCount < plv_deflate::kMaxBits)
        FillBits();
    const DeflateDecodeTable::Entry& entry = table.Lookup(m_bits);
    if (entry.kind != DeflateDecodeTable::kSymbol || entry.length > m_bitCount)
        return false;
    m_bits >>= entry.length;
    m_bitCount -= entry.length;
    symbol = entry.value;
    return true;
}

bool CodecReader::PullByte(uint8_t& byte)
{
    if (m_inputPos == m_inputFill && !Refill())
        return false;
    byte = m_input[m_inputPos++];
    return true;
}

// Both callers come here only with m_input used up, so moving the kept bytes to the front loses
// nothing unread.
bool CodecReader::Refill()
{
    if (m_sourceEnded || m_source == nullptr)
        return false;
    // Keep the last bytes taken, so that a full bit accumulator can give them back.
    const size_t keep = std::min(m_inputPos, kKeepBack);
    std::memmove(m_input.data(), m_input.data() + m_inputPos - keep, keep);
    m_inputPos = keep;
    m_inputFill = keep;
    const size_t end = keep + kInputChunk;
    while (m_inputFill < end) {
        const auto room = static_cast<int32_t>(end - m_inputFill);
        const int32_t got = m_source(m_owner, m_context, m_input.data() + m_inputFill, room);
        // A source error counts as the end of input, and the source is not asked again.
        if (got <= 0) {
            m_sourceEnded = true;
            break;
        }
        m_inputFill += static_cast<size_t>(std::min(got, room));
    }
    return m_inputFill > m_inputPos;
}

void CodecReader::FillBits()
{
    // The loop takes at most 8 bytes, so with 8 at hand it needs no check for each. It stops with
    // 57 to 64 bits held; a shift of at most 56 keeps the whole byte inside the accumulator.
    if (m_inputFill - m_inputPos >= 8) {
        while (m_bitCount <= 56) {
            m_bits |= uint64_t{m_input[m_inputPos++]} << m_bitCount;
            m_bitCount += 8;
        }
        return;
    }
    while (m_bitCount <= 56) {
        uint8_t byte = 0;
        if (!PullByte(byte))
            return;
        m_bits |= uint64_t{byte} << m_bitCount;
        m_bitCount += 8;
    }
}

// Bits come lowest first. A count of 0 gives value 0 even with no input left, as codes without
// extra bits need.
bool CodecReader::TakeBits(int count, uint32_t& value)
{
    if (m_bitCount < count) {
        FillBits();
        if (m_bitCount < count)
            return false;
    }
    value = static_cast<uint32_t>(m_bits & ((uint64_t{1} << count) - 1));
    m_bits >>= count;
    m_bitCount -= count;
    return true;
}

void CodecReader::GiveBackBytes()
{
    // With 61 bits held, 7 bytes go back and the 5 bits of the partly used byte are dropped.
    // Refill keeps kKeepBack bytes before the read position, so this stays inside m_input.
    m_inputPos -= static_cast<size_t>(m_bitCount / 8);
    m_bits = 0;
    m_bitCount = 0;
}
