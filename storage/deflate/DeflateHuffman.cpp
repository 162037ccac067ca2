#include "storage/deflate/DeflateHuffman.h"

#include <algorithm>
#include <vector>

#include "storage/deflate/DeflateFormat.h"

namespace {

struct TreeNode {
    uint32_t frequency = 0;
    int depth = 0;  // height of the subtree; breaks ties between equal frequencies
    int parent = -1;
};

}  // namespace

void BuildCodeLengths(const uint32_t* frequencies, int count, int maxBits, uint8_t* lengths)
{
    std::vector<TreeNode> nodes(static_cast<size_t>(2 * count));
    std::vector<int> leaves;
    int maxCode = -1;
    for (int n = 0; n < count; ++n) {
        lengths[n] = 0;
        nodes[n].frequency = frequencies[n];
        if (frequencies[n] != 0) {
            leaves.push_back(n);
            maxCode = n;
        }
    }
    while (leaves.size() < 2) {
        const int added = maxCode < 2 ? ++maxCode : 0;
        nodes[added].frequency = 1;
        leaves.push_back(added);
    }

    // Join the two least frequent nodes until one is left; later nodes get higher
    // indexes, so a parent always lies above its children.
    auto later = [&nodes](int a, int b) {
        if (nodes[a].frequency != nodes[b].frequency)
            return nodes[a].frequency > nodes[b].frequency;
        if (nodes[a].depth != nodes[b].depth)
            return nodes[a].depth > nodes[b].depth;
        return a > b;
    };
    std::vector<int> heap(leaves);
    std::make_heap(heap.begin(), heap.end(), later);
    int next = count;
    while (heap.size() > 1) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const int a = heap.back();
        heap.pop_back();
        std::pop_heap(heap.begin(), heap.end(), later);
        const int b = heap.back();
        heap.pop_back();
        TreeNode& joined = nodes[next];
        joined.frequency = nodes[a].frequency + nodes[b].frequency;
        joined.depth = std::max(nodes[a].depth, nodes[b].depth) + 1;
        nodes[a].parent = next;
        nodes[b].parent = next;
        heap.push_back(next++);
        std::push_heap(heap.begin(), heap.end(), later);
    }

    std::vector<int> depthOf(static_cast<size_t>(next), 0);
    for (int n = next - 2; n >= 0; --n)
        if (nodes[n].parent >= 0)
            depthOf[n] = depthOf[nodes[n].parent] + 1;

    std::vector<int> lengthCount(static_cast<size_t>(maxBits + 1), 0);
    bool overflow = false;
    for (int leaf : leaves) {
        int bits = depthOf[leaf];
        if (bits > maxBits) {
            bits = maxBits;
            overflow = true;
        }
        lengths[leaf] = static_cast<uint8_t>(bits);
        ++lengthCount[bits];
    }
    if (!overflow)
        return;

    // Leaves pushed up to the limit over-fill the code space; each step moves one leaf
    // of the deepest level below the limit down one level, taking a leaf of the limit
    // level as its new sibling, until the lengths describe a complete code again.
    const uint32_t full = 1u << maxBits;
    uint32_t kraft = 0;
    for (int bits = 1; bits <= maxBits; ++bits)
        kraft += static_cast<uint32_t>(lengthCount[bits]) << (maxBits - bits);
    while (kraft > full) {
        int bits = maxBits - 1;
        while (lengthCount[bits] == 0)
            --bits;
        --lengthCount[bits];
        lengthCount[bits + 1] += 2;
        --lengthCount[maxBits];
        --kraft;
    }

    // Hand the lengths out again, the longest to the least frequent leaves.
    std::stable_sort(leaves.begin(), leaves.end(),
                     [&nodes](int a, int b) { return nodes[a].frequency > nodes[b].frequency; });
    size_t index = 0;
    for (int bits = 1; bits <= maxBits; ++bits)
        for (int k = 0; k < lengthCount[bits]; ++k)
            lengths[leaves[index++]] = static_cast<uint8_t>(bits);
}

void AssignCanonicalCodes(const uint8_t* lengths, int count, uint16_t* codes)
{
    int lengthCount[plv_deflate::kMaxBits + 1] = {};
    for (int n = 0; n < count; ++n)
        ++lengthCount[lengths[n]];
    lengthCount[0] = 0;
    uint32_t nextCode[plv_deflate::kMaxBits + 1] = {};
    uint32_t code = 0;
    for (int bits = 1; bits <= plv_deflate::kMaxBits; ++bits) {
        code = (code + static_cast<uint32_t>(lengthCount[bits - 1])) << 1;
        nextCode[bits] = code;
    }
    for (int n = 0; n < count; ++n) {
        const int length = lengths[n];
        codes[n] = length == 0 ? 0 : static_cast<uint16_t>(plv_deflate::ReverseBits(nextCode[length]++, length));
    }
}
