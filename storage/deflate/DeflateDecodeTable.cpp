/*
 * Checks that a list of Huffman code lengths describes a usable code, then turns it into a
 * two-level table indexed by upcoming input bits. Codes are numbered canonically and bit-reversed,
 * because the first bit of a code arrives as the lowest input bit. Codes up to rootBits long
 * resolve in the root table, and longer ones share sub-tables appended behind it and reached
 * through link entries.
 */
#include "storage/deflate/DeflateDecodeTable.h"

#include <algorithm>

#include "storage/deflate/DeflateFormat.h"

bool DeflateDecodeTable::Build(const uint8_t* lengths, int count, int rootBits, bool allowEmpty)
{
    int lengthCount[plv_deflate::kMaxBits + 1] = {};
    for (int n = 0; n < count; ++n) {
        if (lengths[n] > plv_deflate::kMaxBits)
            return false;
        ++lengthCount[lengths[n]];
    }
    const int used = count - lengthCount[0];
    // Counts the bit patterns still free at each length. Lengths 1, 2, 2 give 1 and then 0, a
    // complete code; a negative count means more codes than patterns.
    int left = 1;
    for (int bits = 1; bits <= plv_deflate::kMaxBits; ++bits) {
        left = (left << 1) - lengthCount[bits];
        if (left < 0)
            return false;
    }
    if (left > 0) {
        const bool singleCode = used == 1 && lengthCount[1] == 1;
        const bool empty = used == 0 && allowEmpty;
        if (!singleCode && !empty)
            return false;
    }

    // Members change only from here on, so a rejected list leaves the previous table intact.
    m_rootBits = rootBits;
    m_rootMask = (1u << rootBits) - 1;
    const uint32_t rootSize = 1u << rootBits;

    uint32_t nextCode[plv_deflate::kMaxBits + 1] = {};
    uint32_t code = 0;
    // Unused symbols must not shift the first code away from 0.
    lengthCount[0] = 0;
    for (int bits = 1; bits <= plv_deflate::kMaxBits; ++bits) {
        code = (code + static_cast<uint32_t>(lengthCount[bits - 1])) << 1;
        nextCode[bits] = code;
    }
    std::vector<uint32_t> reversed(static_cast<size_t>(count), 0);
    for (int n = 0; n < count; ++n)
        if (lengths[n] != 0)
            reversed[n] = plv_deflate::ReverseBits(nextCode[lengths[n]]++, lengths[n]);

    // Width of the sub-table under each root index that prefixes a longer code.
    std::vector<uint8_t> subBits(rootSize, 0);
    for (int n = 0; n < count; ++n)
        if (lengths[n] > rootBits) {
            uint8_t& width = subBits[reversed[n] & m_rootMask];
            width = std::max<uint8_t>(width, static_cast<uint8_t>(lengths[n] - rootBits));
        }
    std::vector<uint32_t> subOffset(rootSize, 0);
    uint32_t size = rootSize;
    for (uint32_t prefix = 0; prefix < rootSize; ++prefix)
        if (subBits[prefix] != 0) {
            subOffset[prefix] = size;
            size += 1u << subBits[prefix];
        }

    // Slots that no code reaches stay invalid, as with a single code or an empty one.
    m_entries.assign(size, Entry{});
    for (uint32_t prefix = 0; prefix < rootSize; ++prefix)
        if (subBits[prefix] != 0)
            m_entries[prefix] = {static_cast<uint16_t>(subOffset[prefix]), subBits[prefix], kLink};

    for (int n = 0; n < count; ++n) {
        const int length = lengths[n];
        if (length == 0)
            continue;
        const Entry entry{static_cast<uint16_t>(n), static_cast<uint8_t>(length), kSymbol};
        if (length <= rootBits) {
            // The bits above the code belong to whatever follows, so every index with these low
            // bits gets the entry. With rootBits 9, a 7-bit code fills 4 slots.
            for (uint32_t k = reversed[n]; k < rootSize; k += 1u << length)
                m_entries[k] = entry;
        } else {
            const uint32_t prefix = reversed[n] & m_rootMask;
            const uint32_t span = 1u << subBits[prefix];
            for (uint32_t k = reversed[n] >> rootBits; k < span; k += 1u << (length - rootBits))
                m_entries[subOffset[prefix] + k] = entry;
        }
    }
    return true;
}
