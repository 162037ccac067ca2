/*
 * Compresses bytes into DEFLATE blocks followed by a CRC-32 and length trailer. Write and Finish
 * drive Compress, which copies input into a sliding window, looks for earlier copies through hash
 * chains and records literals and matches in the symbol buffer. When that buffer is full, or at
 * the end, FlushBlock picks the smallest of the stored, fixed and dynamic forms and sends it
 * through SendBits and PutByte to the output buffer, which FlushOutput passes to the sink. The
 * chains, m_strStart and m_blockStart are window positions, so SlideWindow must shift them
 * together with the data. Finish is called once, after the last Write.
 */
#include "storage/deflate/CodecWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "storage/deflate/Crc32.h"
#include "storage/deflate/DeflateHuffman.h"

namespace {

constexpr int kMaxChain = 32;        // candidates compared per search
constexpr int kNiceLength = 32;      // a match this long ends the search
constexpr int kMaxInsertLength = 6;  // longer matches are not put into the hash

// Length code (0..28, i.e. symbol - 257) of a match length - 3.
constexpr std::array<uint8_t, 256> MakeLengthCodes()
{
    std::array<uint8_t, 256> codes{};
    // Code 8 has base 11 and one extra bit, so it fills entries 8 and 9, for lengths 11 and 12.
    // Code 27 also covers the last entry, which is replaced after the loop.
    for (int code = 0; code < 28; ++code) {
        const int first = plv_deflate::kLengthBase[code] - plv_deflate::kMinMatch;
        const int span = 1 << plv_deflate::kLengthExtra[code];
        for (int k = 0; k < span && first + k < 256; ++k)
            codes[first + k] = static_cast<uint8_t>(code);
    }
    codes[255] = 28;  // length 258 has its own code
    return codes;
}
constexpr std::array<uint8_t, 256> kLengthCode = MakeLengthCodes();

// Distance code of a match distance - 1 (0..32767).
inline int DistanceCode(uint32_t d)
{
    // Small values are their own code; 0 and 1 also have too few bits for the shift below.
    if (d < 4)
        return static_cast<int>(d);
    // Each power of two is split into two codes by the bit below the top one. Distance 101 gives d
    // = 100, top 6 and next bit 1, so code 13, which covers 97 to 128.
    const int top = std::bit_width(d) - 1;
    return 2 * top + static_cast<int>((d >> (top - 1)) & 1);
}

struct FixedCodes {
    uint8_t literalLengths[plv_deflate::kFixedLiteralCodes];
    uint16_t literalCodes[plv_deflate::kFixedLiteralCodes];
    uint8_t distanceLengths[plv_deflate::kFixedDistanceCodes];
    uint16_t distanceCodes[plv_deflate::kFixedDistanceCodes];
};

const FixedCodes& Fixed()
{
    // Built on the first call and shared by all writers; the constructor makes that call, so a
    // block flush finds the tables ready.
    static const FixedCodes codes = [] {
        FixedCodes c{};
        for (int n = 0; n < plv_deflate::kFixedLiteralCodes; ++n)
            c.literalLengths[n] = static_cast<uint8_t>(plv_deflate::FixedLiteralLength(n));
        AssignCanonicalCodes(c.literalLengths, plv_deflate::kFixedLiteralCodes, c.literalCodes);
        std::fill(std::begin(c.distanceLengths), std::end(c.distanceLengths),
                  static_cast<uint8_t>(plv_deflate::kFixedDistanceLength));
        AssignCanonicalCodes(c.distanceLengths, plv_deflate::kFixedDistanceCodes, c.distanceCodes);
        return c;
    }();
    return codes;
}

// One code-length symbol of the run-length coded length lists: 0..15 a length,
// 16 repeat the previous length, 17 and 18 runs of zeros, with their extra bits.
struct LengthRun {
    uint8_t symbol;
    uint8_t extra;
};

constexpr int kRunExtraBits[3] = {2, 3, 7};

// Appends to runs, so one list can follow another. Each call starts without a previous length, so
// no run crosses from the literal list into the distance list.
void RunLengthCode(const uint8_t* lengths, int count, std::vector<LengthRun>& runs)
{
    int i = 0;
    while (i < count) {
        const uint8_t length = lengths[i];
        int run = 1;
        while (i + run < count && lengths[i + run] == length)
            ++run;
        i += run;
        if (length == 0) {
            // A run of 140 zeros becomes symbol 18 with extra 127 for 138 of them, and the two
            // left over go out singly below.
            while (run >= 11) {
                const int take = std::min(run, 138);
                runs.push_back({18, static_cast<uint8_t>(take - 11)});
                run -= take;
            }
            if (run >= 3) {
                runs.push_back({17, static_cast<uint8_t>(run - 3)});
                run = 0;
            }
        } else {
            // Symbol 16 needs a length to repeat, so the first one is sent itself. Eight equal
            // lengths become the length, a repeat of 6 and one single.
            runs.push_back({length, 0});
            --run;
            while (run >= 3) {
                const int take = std::min(run, 6);
                runs.push_back({16, static_cast<uint8_t>(take - 3)});
                run -= take;
            }
        }
        for (; run > 0; --run)
            runs.push_back({length, 0});
    }
}

// Trailing unused codes need not be sent, since the reader takes the missing ones as length 0.
int UsedCount(const uint8_t* lengths, int count)
{
    while (count > 0 && lengths[count - 1] == 0)
        --count;
    return count;
}

}  // namespace

// Data fills only the first two window sizes of m_window; the rest lets comparisons run past the
// end of the data and stay inside the buffer. Position 0 in m_head and m_prev means no entry.
CodecWriter::CodecWriter(CodecStream* owner, CodecSink sink, void* context, const CodecWindow& window)
    : m_owner(owner),
      m_sink(sink),
      m_context(context),
      m_windowSize(static_cast<uint32_t>(window.size)),
      m_windowMask(static_cast<uint32_t>(window.size - 1)),
      m_maxDistance(static_cast<uint32_t>(window.size - kMinLookahead)),
      m_hashMask((1u << window.hashBits) - 1),
      m_hashShift(window.hashShift),
      m_window(4 * static_cast<size_t>(window.size), 0),
      m_prev(static_cast<size_t>(window.size), 0),
      m_head(size_t{1} << window.hashBits, 0),
      m_symbolLiterals(kSymbolBufferSize),
      m_symbolDistances(kSymbolBufferSize),
      m_output(2 * kOutputChunk)
{
    Crc32Update(m_crcState, nullptr, 0);
    Fixed();
}

// Compress returns only after copying all input into the window, so the caller's bytes are not
// needed afterwards. Some of them may stay uncoded there until a later Write or Finish.
void CodecWriter::Write(const uint8_t* bytes, size_t count)
{
    if (count == 0)
        return;
    m_input = bytes;
    m_inputLeft = count;
    Compress(false);
}

// The last block is sent even if no symbols are left, because the reader needs a block with the
// last flag. It ends on a byte boundary, so the trailer can go straight through PutByte.
void CodecWriter::Finish()
{
    Compress(true);
    FlushBlock(true);
    uint32_t crc = ~m_crcState;
    const auto length = static_cast<uint32_t>(m_totalIn);
    for (int i = 0; i < 4; ++i)
        PutByte(static_cast<uint8_t>(crc >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        PutByte(static_cast<uint8_t>(length >> (8 * i)));
    FlushOutput(true);
}

void CodecWriter::Compress(bool finishing)
{
    for (;;) {
        // A search wants kMinLookahead bytes ahead so that a match is not cut short by the end of
        // the data. Without them a Write stops here and waits for more input, while Finish goes on
        // until nothing is left.
        if (m_lookahead < kMinLookahead) {
            FillWindow();
            if (m_lookahead < kMinLookahead && !finishing)
                return;
            if (m_lookahead == 0)
                return;
        }
        uint32_t candidate = 0;
        // Hashing reads three bytes, so the last two positions of the data are not inserted.
        if (m_lookahead >= plv_deflate::kMinMatch)
            candidate = InsertString(m_strStart);
        int matchLength = 0;
        // The head of a chain may be too old to reach; LongestMatch checks the distance of later
        // candidates but not of this first one.
        if (candidate != 0 && m_strStart - candidate <= m_maxDistance)
            matchLength = LongestMatch(candidate);

        bool blockFull;
        if (matchLength >= plv_deflate::kMinMatch) {
            blockFull = TallyMatch(m_strStart - m_matchStart, matchLength);
            m_lookahead -= static_cast<uint32_t>(matchLength);
            // The match's first position is already in the hash. A match of length 3 at 100 adds
            // 101 and 102 and moves on to 103, which keeps the rolling hash in step.
            if (matchLength <= kMaxInsertLength && m_lookahead >= plv_deflate::kMinMatch) {
                for (int k = 1; k < matchLength; ++k)
                    InsertString(++m_strStart);
                ++m_strStart;
            } else {
                m_strStart += static_cast<uint32_t>(matchLength);
                // A longer match skips its inner positions to save time, so the hash must be
                // restarted from the first two bytes at the new position; InsertString adds the
                // third.
                m_hash = m_window[m_strStart];
                m_hash = ((m_hash << m_hashShift) ^ m_window[m_strStart + 1]) & m_hashMask;
            }
        } else {
            blockFull = TallyLiteral(m_window[m_strStart]);
            --m_lookahead;
            ++m_strStart;
        }
        // m_strStart is already past the symbol just recorded, so the block covers exactly the
        // bytes coded so far.
        if (blockFull)
            FlushBlock(false);
    }
}

void CodecWriter::FillWindow()
{
    do {
        // Sliding waits until m_strStart is at least m_maxDistance into the upper half, so bytes a
        // match may still reach all lie in the part that is kept. It also ensures that room below
        // is not 0.
        if (m_strStart >= m_windowSize + m_maxDistance)
            SlideWindow();
        if (m_inputLeft == 0)
            return;
        const size_t room = 2 * m_windowSize - m_lookahead - m_strStart;
        const size_t take = std::min(room, m_inputLeft);
        uint8_t* target = &m_window[m_strStart + m_lookahead];
        std::memcpy(target, m_input, take);
        // The checksum is taken as bytes enter the window, so it covers the input in order,
        // whatever block form is chosen later.
        Crc32Update(m_crcState, target, take);
        m_totalIn += take;
        m_input += take;
        m_inputLeft -= take;
        m_lookahead += static_cast<uint32_t>(take);
        if (m_lookahead >= plv_deflate::kMinMatch) {
            // The hash is rebuilt because the two bytes at m_strStart may not have been there when
            // it was last computed.
            m_hash = m_window[m_strStart];
            m_hash = ((m_hash << m_hashShift) ^ m_window[m_strStart + 1]) & m_hashMask;
        }
    } while (m_lookahead < kMinLookahead && m_inputLeft != 0);
}

// Moves the upper window size of data to the front and lowers the stored positions by the same
// amount. An entry of m_prev keeps its index, since subtracting a whole window leaves position &
// m_windowMask unchanged.
void CodecWriter::SlideWindow()
{
    std::memcpy(m_window.data(), m_window.data() + m_windowSize, m_windowSize);
    m_matchStart -= m_windowSize;
    m_strStart -= m_windowSize;
    // This may go below 0 when the block began in the part dropped; FlushBlock then cannot send
    // the block as stored.
    m_blockStart -= static_cast<long>(m_windowSize);
    auto lower = [this](uint16_t& position) {
        // With a 4096-byte window, 5000 becomes 904, while positions up to 4096 become 0 and so
        // end their chain.
        position = position >= m_windowSize ? static_cast<uint16_t>(position - m_windowSize) : 0;
    };
    std::for_each(m_head.begin(), m_head.end(), lower);
    std::for_each(m_prev.begin(), m_prev.end(), lower);
}

// Puts the three bytes at position at the head of their chain and answers the previous head, 0 if
// there was none. m_hash must already hold the first two bytes; older bytes are shifted out of the
// mask, so positions have to be inserted one after another or the hash restarted.
uint32_t CodecWriter::InsertString(uint32_t position)
{
    m_hash = ((m_hash << m_hashShift) ^ m_window[position + 2]) & m_hashMask;
    const uint16_t previous = m_head[m_hash];
    m_prev[position & m_windowMask] = previous;
    m_head[m_hash] = static_cast<uint16_t>(position);
    return previous;
}

// Walks the chain from the newest candidate to older ones and leaves the start of the best match
// in m_matchStart, which is set only when the match has at least three bytes. Among equal lengths
// the nearest wins, as a later one must be longer.
int CodecWriter::LongestMatch(uint32_t candidate)
{
    const uint32_t limit = m_strStart > m_maxDistance ? m_strStart - m_maxDistance : 0;
    const uint8_t* scan = &m_window[m_strStart];
    int bestLength = plv_deflate::kMinMatch - 1;
    int chain = kMaxChain;
    do {
        const uint8_t* match = &m_window[candidate];
        // A candidate that differs at the end of the best length cannot beat it, so those bytes
        // are tested first. Here continue goes to the loop condition, which steps to the next
        // candidate.
        if (match[bestLength] != scan[bestLength] || match[bestLength - 1] != scan[bestLength - 1] ||
            match[0] != scan[0] || match[1] != scan[1])
            continue;
        int length = 2;
        while (length < plv_deflate::kMaxMatch && match[length] == scan[length])
            ++length;
        if (length > bestLength) {
            m_matchStart = candidate;
            bestLength = length;
            if (length >= kNiceLength)
                break;
        }
    } while ((candidate = m_prev[candidate & m_windowMask]) > limit && --chain != 0);
    // The comparison may have run past the valid data, so the length is cut to what is really
    // there.
    return std::min(bestLength, static_cast<int>(m_lookahead));
}

bool CodecWriter::TallyLiteral(uint8_t byte)
{
    m_symbolLiterals[m_symbolCount] = byte;
    // Distance 0 marks a literal, since a real match is at least 1 back.
    m_symbolDistances[m_symbolCount] = 0;
    ++m_symbolCount;
    ++m_literalFrequency[byte];
    return m_symbolCount == kSymbolBufferSize - 1;
}

bool CodecWriter::TallyMatch(uint32_t distance, int length)
{
    // Storing the length less 3 fits 3 to 258 into one byte. Length 12 is stored as 9, has length
    // code 8 and is counted under symbol 265.
    const int lengthIndex = length - plv_deflate::kMinMatch;
    m_symbolLiterals[m_symbolCount] = static_cast<uint8_t>(lengthIndex);
    m_symbolDistances[m_symbolCount] = static_cast<uint16_t>(distance);
    ++m_symbolCount;
    ++m_literalFrequency[plv_deflate::kEndOfBlock + 1 + kLengthCode[lengthIndex]];
    ++m_distanceFrequency[DistanceCode(distance - 1)];
    return m_symbolCount == kSymbolBufferSize - 1;
}

void CodecWriter::FlushBlock(bool last)
{
    // Each block ends with this symbol exactly once. Its count also gives it a code, so
    // literalCount below is at least 257.
    m_literalFrequency[plv_deflate::kEndOfBlock] = 1;

    uint8_t literalLengths[plv_deflate::kLiteralCodes];
    uint8_t distanceLengths[plv_deflate::kDistanceCodes];
    BuildCodeLengths(m_literalFrequency, plv_deflate::kLiteralCodes, plv_deflate::kMaxBits, literalLengths);
    BuildCodeLengths(m_distanceFrequency, plv_deflate::kDistanceCodes, plv_deflate::kMaxBits, distanceLengths);
    const int literalCount = UsedCount(literalLengths, plv_deflate::kLiteralCodes);
    const int distanceCount = UsedCount(distanceLengths, plv_deflate::kDistanceCodes);

    // The dynamic code lengths are themselves run-length coded and then Huffman coded, so their
    // cost is known only after this third code is built.
    std::vector<LengthRun> runs;
    RunLengthCode(literalLengths, literalCount, runs);
    RunLengthCode(distanceLengths, distanceCount, runs);
    uint32_t runFrequency[plv_deflate::kBitLengthCodes] = {};
    for (const LengthRun& run : runs)
        ++runFrequency[run.symbol];
    uint8_t runLengths[plv_deflate::kBitLengthCodes];
    BuildCodeLengths(runFrequency, plv_deflate::kBitLengthCodes, plv_deflate::kMaxBitLengthBits, runLengths);
    int runCodeCount = plv_deflate::kBitLengthCodes;
    // The count is sent less 4 in four bits, so at least 4 lengths stay even when they are 0.
    while (runCodeCount > 4 && runLengths[plv_deflate::kBitLengthOrder[runCodeCount - 1]] == 0)
        --runCodeCount;

    // Block sizes in bits, without the 3-bit block header.
    const FixedCodes& fixed = Fixed();
    // Extra bits cost the same under the fixed and dynamic codes, so they are summed once and
    // added to both.
    uint64_t extraBits = 0;
    uint64_t dynamicBits = 5 + 5 + 4 + 3 * static_cast<uint64_t>(runCodeCount);
    uint64_t fixedBits = 0;
    for (int n = 0; n < plv_deflate::kLiteralCodes; ++n) {
        dynamicBits += uint64_t{m_literalFrequency[n]} * literalLengths[n];
        fixedBits += uint64_t{m_literalFrequency[n]} * fixed.literalLengths[n];
        if (n > plv_deflate::kEndOfBlock)
            extraBits += uint64_t{m_literalFrequency[n]} * plv_deflate::kLengthExtra[n - plv_deflate::kEndOfBlock - 1];
    }
    for (int n = 0; n < plv_deflate::kDistanceCodes; ++n) {
        dynamicBits += uint64_t{m_distanceFrequency[n]} * distanceLengths[n];
        fixedBits += uint64_t{m_distanceFrequency[n]} * fixed.distanceLengths[n];
        extraBits += uint64_t{m_distanceFrequency[n]} * plv_deflate::kDistanceExtra[n];
    }
    for (const LengthRun& run : runs)
        dynamicBits += runLengths[run.symbol] + (run.symbol >= 16 ? kRunExtraBits[run.symbol - 16] : 0);
    dynamicBits += extraBits;
    fixedBits += extraBits;
    // Adds the 3 header bits and rounds up to bytes. One literal of 8 bits and a 7-bit end symbol
    // take 15 bits, so (15 + 3 + 7) / 8 = 3 bytes.
    const uint64_t dynamicBytes = (dynamicBits + 3 + 7) / 8;
    const uint64_t fixedBytes = (fixedBits + 3 + 7) / 8;
    const uint64_t bestBytes = std::min(dynamicBytes, fixedBytes);
    const uint64_t storedLength = static_cast<uint64_t>(static_cast<long>(m_strStart) - m_blockStart);

    const uint32_t lastFlag = last ? 1 : 0;
    // A stored block needs its bytes still in the window and 4 more for the two length fields. It
    // wins a tie, so one input byte (5 against 3) is not stored. The writer's windows are at most
    // 8192 bytes and the data stays within two of them, so the length fits 16 bits.
    if (m_blockStart >= 0 && storedLength + 4 <= bestBytes) {
        SendBits((plv_deflate::kStoredBlock << 1) | lastFlag, 3);
        // PutByte goes around the bit buffer, which must be emptied first or the bytes would
        // overtake the header bits.
        AlignToByte();
        const auto length = static_cast<uint16_t>(storedLength);
        const auto inverse = static_cast<uint16_t>(~length);
        PutByte(static_cast<uint8_t>(length));
        PutByte(static_cast<uint8_t>(length >> 8));
        PutByte(static_cast<uint8_t>(inverse));
        PutByte(static_cast<uint8_t>(inverse >> 8));
        const uint8_t* bytes = &m_window[static_cast<size_t>(m_blockStart)];
        for (uint64_t i = 0; i < storedLength; ++i)
            PutByte(bytes[i]);
    } else if (fixedBytes == bestBytes) {
        SendBits((plv_deflate::kFixedBlock << 1) | lastFlag, 3);
        SendSymbols(fixed.literalCodes, fixed.literalLengths, fixed.distanceCodes, fixed.distanceLengths);
    } else {
        uint16_t literalCodes[plv_deflate::kLiteralCodes];
        uint16_t distanceCodes[plv_deflate::kDistanceCodes];
        uint16_t runCodes[plv_deflate::kBitLengthCodes];
        AssignCanonicalCodes(literalLengths, plv_deflate::kLiteralCodes, literalCodes);
        AssignCanonicalCodes(distanceLengths, plv_deflate::kDistanceCodes, distanceCodes);
        AssignCanonicalCodes(runLengths, plv_deflate::kBitLengthCodes, runCodes);
        SendBits((plv_deflate::kDynamicBlock << 1) | lastFlag, 3);
        // The counts go out less their minimum of 257, 1 and 4, which the reader adds back.
        SendBits(static_cast<uint32_t>(literalCount - 257), 5);
        SendBits(static_cast<uint32_t>(distanceCount - 1), 5);
        SendBits(static_cast<uint32_t>(runCodeCount - 4), 4);
        for (int i = 0; i < runCodeCount; ++i)
            SendBits(runLengths[plv_deflate::kBitLengthOrder[i]], 3);
        for (const LengthRun& run : runs) {
            SendBits(runCodes[run.symbol], runLengths[run.symbol]);
            if (run.symbol >= 16)
                SendBits(run.extra, kRunExtraBits[run.symbol - 16]);
        }
        SendSymbols(literalCodes, literalLengths, distanceCodes, distanceLengths);
    }

    // Counts start afresh for each block, as its codes are built from its own symbols only.
    std::fill(std::begin(m_literalFrequency), std::end(m_literalFrequency), 0u);
    std::fill(std::begin(m_distanceFrequency), std::end(m_distanceFrequency), 0u);
    m_symbolCount = 0;
    m_blockStart = static_cast<long>(m_strStart);
    if (last)
        AlignToByte();
}

// Sends the recorded symbols with the given codes, then the end-of-block symbol. The codes must
// cover each symbol counted since the last flush.
void CodecWriter::SendSymbols(const uint16_t* literalCodes, const uint8_t* literalLengths,
                              const uint16_t* distanceCodes, const uint8_t* distanceLengths)
{
    for (int i = 0; i < m_symbolCount; ++i) {
        const uint32_t distance = m_symbolDistances[i];
        const uint8_t value = m_symbolLiterals[i];
        if (distance == 0) {
            SendBits(literalCodes[value], literalLengths[value]);
            continue;
        }
        const int code = kLengthCode[value];
        const int symbol = plv_deflate::kEndOfBlock + 1 + code;
        SendBits(literalCodes[symbol], literalLengths[symbol]);
        // Length 12 is stored as 9 and has code 8 with base 11, so the one extra bit is 9 + 3 - 11
        // = 1.
        if (plv_deflate::kLengthExtra[code] != 0)
            SendBits(value + plv_deflate::kMinMatch - plv_deflate::kLengthBase[code], plv_deflate::kLengthExtra[code]);
        const int distanceCode = DistanceCode(distance - 1);
        SendBits(distanceCodes[distanceCode], distanceLengths[distanceCode]);
        // Distance 101 has code 13 with base 97, so its five extra bits hold 4.
        if (plv_deflate::kDistanceExtra[distanceCode] != 0)
            SendBits(distance - plv_deflate::kDistanceBase[distanceCode], plv_deflate::kDistanceExtra[distanceCode]);
    }
    SendBits(literalCodes[plv_deflate::kEndOfBlock], literalLengths[plv_deflate::kEndOfBlock]);
}

// Adds bits above those waiting, lowest first, and passes on whole bytes, so at most 7 bits remain
// between calls. The value must have no bits set beyond count, or they would mix with the next
// one.
void CodecWriter::SendBits(uint32_t value, int count)
{
    m_bitBuffer |= uint64_t{value} << m_bitCount;
    m_bitCount += count;
    while (m_bitCount >= 8) {
        PutByte(static_cast<uint8_t>(m_bitBuffer));
        m_bitBuffer >>= 8;
        m_bitCount -= 8;
    }
}

void CodecWriter::AlignToByte()
{
    // The unused high bits of the last byte are 0. On a byte boundary nothing is sent.
    if (m_bitCount > 0)
        PutByte(static_cast<uint8_t>(m_bitBuffer));
    m_bitBuffer = 0;
    m_bitCount = 0;
}

void CodecWriter::PutByte(uint8_t byte)
{
    m_output[m_outputFill++] = byte;
    // Flushing at a full chunk leaves less than one chunk behind, so the buffer cannot overflow.
    if (m_outputFill >= kOutputChunk)
        FlushOutput(false);
}

void CodecWriter::FlushOutput(bool everything)
{
    // Without everything, only full chunks are offered. If the sink takes part of one, the rest
    // moves to the front and waits for more bytes, or is offered again at once when everything is
    // set.
    while (m_outputFill >= kOutputChunk || (everything && m_outputFill > 0)) {
        const auto chunk = static_cast<int32_t>(std::min<size_t>(m_outputFill, kOutputChunk));
        int32_t taken = m_sink != nullptr ? m_sink(m_owner, m_context, m_output.data(), chunk) : -1;
        if (taken <= 0) {
            // The sink refused: the buffered bytes are dropped and the data is incomplete.
            m_outputFill = 0;
            return;
        }
        taken = std::min(taken, chunk);
        std::memmove(m_output.data(), m_output.data() + taken, m_outputFill - static_cast<size_t>(taken));
        m_outputFill -= static_cast<size_t>(taken);
    }
}
