/*
 * Decodes raw DEFLATE into lists of symbols and expands those lists back into bytes.
 * ReadDeflateBlocks reads each block's header and passes the one shared BitReader to the reader
 * for that block type, so every step must take exactly its own bits or all that follows is
 * misread. Coded blocks end in ReadSymbols, whether their Code tables are fixed or were read from
 * the block itself. Malformed input leaves by an exception, with no partial result.
 */
#include "tests/storage/deflate/support/DeflateBlocks.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr int kMaxCodeBits = 15;

// Length codes 257 to 285 and distance codes 0 to 29: base value and extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
// The extra bits are added to the base: code 265 has base 11 and one extra bit, so it covers
// lengths 11 and 12. Code 285 stands for 258 alone.
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// A dynamic block sends its code length lengths in this order and may stop early; those not sent
// stay 0, meaning unused.
constexpr std::array<int, 19> kCodeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

[[noreturn]] void Malformed(const char* what)
{
    throw std::runtime_error(std::string("malformed DEFLATE data: ") + what);
}

// Keeps a reference to the bytes, so the vector must outlive the reader. m_bit stays between 0 and
// 7 and counts from the least significant bit.
class BitReader {
public:
    explicit BitReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    int Bit()
    {
        if (m_byte >= m_bytes.size())
            Malformed("the data ends inside a block");
        const int bit = (m_bytes[m_byte] >> m_bit) & 1;
        if (++m_bit == 8) {
            m_bit = 0;
            ++m_byte;
        }
        return bit;
    }
    // Values other than Huffman codes come least significant bit first.
    int Bits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i)
            value |= Bit() << i;
        return value;
    }
    // On a byte boundary this does nothing, so no whole byte is skipped by mistake.
    void Align()
    {
        if (m_bit != 0) {
            m_bit = 0;
            ++m_byte;
        }
    }
    // A byte read only in part counts as used.
    size_t Used() const { return m_byte + (m_bit != 0 ? 1 : 0); }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_byte = 0;
    int m_bit = 0;
};

// A canonical code given by its code lengths: how many codes each length has, and the
// symbols in code order.
class Code {
public:
    // Lengths must lie between 0 and 15, and 0 means the symbol has no code. The nested loops
    // order symbols by length and then by value, which is the canonical order. Lengths {2, 1, 3,
    // 3} give the symbols 1, 0, 2, 3 with the codes 0, 10, 110, 111.
    explicit Code(const std::vector<int>& lengths)
    {
        for (int length : lengths)
            ++m_counts[static_cast<size_t>(length)];
        m_counts[0] = 0;
        for (int length = 1; length <= kMaxCodeBits; ++length)
            for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
                if (lengths[symbol] == length)
                    m_symbols.push_back(static_cast<int>(symbol));
    }

    // Huffman codes come most significant bit first: the code grows one bit at a time
    // until it falls among the codes of its length.
    int Decode(BitReader& bits) const
    {
        // first is the lowest code of the current length and index the place of its symbol in
        // m_symbols. With the lengths {2, 1, 3, 3} and the bits 110: after one bit code 1 is past
        // the single code 0, after two bits code 3 is past the single code 2, and after three bits
        // code 6 equals first, so m_symbols[2] = 2 is returned.
        int code = 0;
        int first = 0;
        int index = 0;
        for (int length = 1; length <= kMaxCodeBits; ++length) {
            code |= bits.Bit();
            const int count = m_counts[static_cast<size_t>(length)];
            if (code - first < count)
                return m_symbols[static_cast<size_t>(index + code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        // Reached when the lengths leave some bit patterns unassigned, or when no symbol has a
        // code at all.
        Malformed("a code matches no symbol");
    }

private:
    std::array<int, kMaxCodeBits + 1> m_counts{};
    std::vector<int> m_symbols;
};

void ReadStored(BitReader& bits, DeflateBlock& block)
{
    // The length field starts on a byte boundary, so the rest of the header's byte is dropped
    // first.
    bits.Align();
    const int length = bits.Bits(16);
    const int complement = bits.Bits(16);
    if ((length ^ 0xFFFF) != complement)
        Malformed("a stored block's length and its complement differ");
    for (int i = 0; i < length; ++i)
        block.symbols.push_back({bits.Bits(8), 0, 0});
}

// For a match the order in the stream is length code, its extra bits, distance code, its extra
// bits. Each read moves the shared reader, so these lines cannot be reordered.
void ReadSymbols(BitReader& bits, const Code& literals, const Code& distances, DeflateBlock& block)
{
    for (;;) {
        const int code = literals.Decode(bits);
        if (code < 256) {
            block.symbols.push_back({code, 0, 0});
            continue;
        }
        if (code == 256)
            return;
        const size_t lengthIndex = static_cast<size_t>(code - 257);
        if (lengthIndex >= kLengthBase.size())
            Malformed("a length code past 285");
        const int length = kLengthBase[lengthIndex] + bits.Bits(kLengthExtra[lengthIndex]);
        const auto distanceCode = static_cast<size_t>(distances.Decode(bits));
        if (distanceCode >= kDistanceBase.size())
            Malformed("a distance code past 29");
        const int distance = kDistanceBase[distanceCode] + bits.Bits(kDistanceExtra[distanceCode]);
        block.symbols.push_back({code, length, distance});
    }
}

std::vector<int> FixedLiteralLengths()
{
    // Symbols 286 and 287 have codes in the fixed table but no length, so ReadSymbols refuses
    // them.
    std::vector<int> lengths(288);
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
        lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    return lengths;
}

void ReadDynamic(BitReader& bits, DeflateBlock& block)
{
    // The offsets give ranges of 257 to 288, 1 to 32 and 4 to 19; the last one matches the size of
    // kCodeLengthOrder.
    const int literalCount = bits.Bits(5) + 257;
    const int distanceCount = bits.Bits(5) + 1;
    const int codeLengthCount = bits.Bits(4) + 4;
    std::vector<int> codeLengthLengths(19, 0);
    for (int i = 0; i < codeLengthCount; ++i)
        codeLengthLengths[static_cast<size_t>(kCodeLengthOrder[static_cast<size_t>(i)])] = bits.Bits(3);
    const Code codeLengths(codeLengthLengths);
    // Literal and distance lengths are read as one list, because a repeat may run across the
    // border between them. They are split only once the total is right.
    std::vector<int> lengths;
    while (static_cast<int>(lengths.size()) < literalCount + distanceCount) {
        const int symbol = codeLengths.Decode(bits);
        if (symbol < 16) {
            lengths.push_back(symbol);
            continue;
        }
        if (symbol == 16 && lengths.empty())
            Malformed("a repeat with nothing before it");
        const int repeated = symbol == 16 ? lengths.back() : 0;
        // 16 repeats the last length 3 to 6 times, 17 writes 3 to 10 zeros and 18 writes 11 to
        // 138. Only the chosen branch reads its bits.
        const int count = symbol == 16 ? 3 + bits.Bits(2) : symbol == 17 ? 3 + bits.Bits(3) : 11 + bits.Bits(7);
        lengths.insert(lengths.end(), static_cast<size_t>(count), repeated);
    }
    if (static_cast<int>(lengths.size()) != literalCount + distanceCount)
        Malformed("a repeat runs past the code lengths");
    const auto split = lengths.begin() + literalCount;
    ReadSymbols(bits, Code(std::vector<int>(lengths.begin(), split)), Code(std::vector<int>(split, lengths.end())),
                block);
}

}  // namespace

std::vector<DeflateBlock> ReadDeflateBlocks(const std::vector<uint8_t>& stream, size_t* used)
{
    static const Code fixedLiterals(FixedLiteralLengths());
    // 30 of the 32 five-bit patterns are assigned; the other two match no symbol in Decode.
    static const Code fixedDistances(std::vector<int>(30, 5));
    BitReader bits(stream);
    std::vector<DeflateBlock> blocks;
    do {
        // The reference stays valid for this pass, since the vector grows only at the start of the
        // next one.
        DeflateBlock& block = blocks.emplace_back();
        block.last = bits.Bit() != 0;
        block.type = bits.Bits(2);
        switch (block.type) {
            case 0: ReadStored(bits, block); break;
            case 1: ReadSymbols(bits, fixedLiterals, fixedDistances, block); break;
            case 2: ReadDynamic(bits, block); break;
            default: Malformed("block type 3");
        }
    } while (!blocks.back().last);
    if (used != nullptr)
        *used = bits.Used();
    return blocks;
}

std::vector<uint8_t> ExpandDeflateBlocks(const std::vector<DeflateBlock>& blocks)
{
    std::vector<uint8_t> bytes;
    for (const DeflateBlock& block : blocks)
        for (const DeflateSymbol& symbol : block.symbols) {
            // Length 0 marks a literal, as a match has at least 3 bytes.
            if (symbol.length == 0) {
                bytes.push_back(static_cast<uint8_t>(symbol.code));
                continue;
            }
            if (symbol.distance <= 0 || static_cast<size_t>(symbol.distance) > bytes.size())
                Malformed("a match reaches back before the data");
            // Copied one byte at a time because a match may overlap its own output: distance 1 and
            // length 258 repeat the last byte 258 times. The source index moves on as bytes grows.
            for (int i = 0; i < symbol.length; ++i)
                bytes.push_back(bytes[bytes.size() - static_cast<size_t>(symbol.distance)]);
        }
    return bytes;
}
