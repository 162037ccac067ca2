// Lookup table for decoding one Huffman code of a DEFLATE stream: a root table indexed
// by the next rootBits input bits, with sub-tables for longer codes.
#pragma once

#include <cstdint>
#include <vector>

class DeflateDecodeTable {
public:
    struct Entry {
        uint16_t value = 0;  // symbol, or sub-table offset for a link
        uint8_t length = 0;  // code length, or sub-table index width for a link
        uint8_t kind = kInvalid;
    };
    static constexpr uint8_t kSymbol = 0;
    static constexpr uint8_t kLink = 1;
    static constexpr uint8_t kInvalid = 2;

    // Builds the table of the canonical code with these lengths (0 = symbol unused).
    // False for an over-subscribed code and for an incomplete one, except a single code
    // of length 1 and, when allowEmpty is set, a code with no symbols at all (whose
    // every lookup is invalid).
    bool Build(const uint8_t* lengths, int count, int rootBits, bool allowEmpty);

    // The entry for the next input bits (least significant first); bits past the end of
    // the input must be zero. The caller checks the kind and that length bits were there.
    const Entry& Lookup(uint64_t bits) const
    {
        const Entry& root = m_entries[bits & m_rootMask];
        if (root.kind != kLink)
            return root;
        return m_entries[root.value + ((bits >> m_rootBits) & ((1u << root.length) - 1))];
    }

private:
    std::vector<Entry> m_entries;
    int m_rootBits = 0;
    uint32_t m_rootMask = 0;
};
