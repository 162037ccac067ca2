/*
 * Measures how deep topics stand and how far branches reach, so that a caller can test a change
 * against the nesting limit before making it. A refusing caller returns PlvRefuseTooDeep, which
 * sets the last error and raises a process-wide atomic counter.
 */
#include "engine/model/nerve/PlvTopicDepth.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/PlvLoadString.h"

namespace {

std::atomic<uint64_t>& Refusals()
{
    static std::atomic<uint64_t> count{0};
    return count;
}

}  // namespace

int PlvTopicLevel(const CPlvNeuron* topic)
{
    int level = 0;
    // Stopping at the limit plus one is enough for each comparison to fail, and it also ends the
    // walk on a very long parent chain.
    for (const CPlvNeuron* up = topic != nullptr ? topic->_GetParentNeuron() : nullptr;
         up != nullptr && level <= PLV_MAX_TOPIC_LEVEL; up = up->_GetParentNeuron())
        ++level;
    return level;
}

int PlvBranchHeight(const CPlvNeuronTreeT& tree, const CPlvNeuron* topic)
{
    return PlvBranchHeight(tree._FindNode(topic));
}

int PlvBranchHeight(const CPlvNeuronTreeT::node_type* node, int deepest)
{
    if (node == nullptr)
        return 0;
    int height = 0;
    // An explicit stack takes the place of recursion, so a very deep tree cannot exhaust the call
    // stack.
    std::vector<std::pair<const CPlvNeuronTreeT::node_type*, int>> pending{{node, 0}};
    while (!pending.empty() && height <= deepest) {
        const auto [at, depth] = pending.back();
        pending.pop_back();
        height = std::max(height, depth);
        for (std::size_t i = 0; i < at->size(); ++i)
            pending.emplace_back(at->child_at(i), depth + 1);
    }
    return height;
}

bool PlvBranchFitsUnder(const CPlvNeuron* parent, int height)
{
    // A parent at level 2 puts the branch's top at level 3; with height 4 its deepest topic stands
    // at level 7, which is compared with the limit.
    const int top = parent != nullptr ? PlvTopicLevel(parent) + 1 : 0;
    return height >= 0 && top + height <= PLV_MAX_TOPIC_LEVEL;
}

bool PlvTreeFits(const CPlvNeuronTreeT& tree, int deepest)
{
    // The tree's direct children stand at level 0, so the height of each one's branch is also its
    // deepest level.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (PlvBranchHeight(tree.child_at(i), deepest) > deepest)
            return false;
    }
    return true;
}

bool PlvRefuseTooDeep()
{
    PlvSetErrorMesgID(PLV_TOPIC_TOO_DEEP_TABLE, PLV_TOPIC_TOO_DEEP_KEY);
    ++Refusals();
    return false;
}

uint64_t PlvTopicDepthRefusals()
{
    return Refusals().load();
}
