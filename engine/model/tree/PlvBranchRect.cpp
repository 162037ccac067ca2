/*
 * Measures the rectangle covered by the children of a tree node, each with its boundary margin and
 * its own branch. A stack of levels stands in for recursion: the top level picks its next child, a
 * child with children opens a level above it, and a finished level hands its answer and rectangle
 * back to the one below, which joins them to the waiting child. The stop filter applies only to
 * the list the caller asked for, and the optional cache answers whole lists measured before.
 */
#include "engine/model/tree/PlvBranchRect.h"

#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/tree/CPlvBranchRectCache.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/UnionMaxRect.h"

namespace {

using node_type = CPlvNeuronTreeT::node_type;

// The bits of the show/hide word that leave callout topics out.
constexpr uint32_t kCalloutsHidden = 1u << 29;

}  // namespace

CPlvNeuron* PlvNodeNeuron(const node_type* node)
{
    return node != nullptr && node->get() != nullptr ? *node->get() : nullptr;
}

bool PlvIsCallout(const CPlvNeuron* topic)
{
    return topic != nullptr && topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
}

CPlvSoma* PlvBoundaryItem(const CPlvNeuron* topic)
{
    CPlvSomaComponent* item = topic != nullptr ? topic->_GetSoma(PLVCTRLID_BOUNDARY) : nullptr;
    return item != nullptr ? item->_GetSoma() : nullptr;
}

// With stop C in the list A, B, C, D and neither "before" flag, A and B give 1, C clears the slot
// and gives 0, and D gives 0 because the slot is now empty. With a "before" flag the slot stays
// set: A and B give 0 and C gives 2.
int _TestStopNeuron(const CPlvNeuron* topic, CPlvNeuron** stop, uint32_t stopFlags)
{
    if (stop == nullptr || *stop == nullptr)
        return 0;
    if ((stopFlags & (PLVSTOP_BEFORE | PLVSTOP_BEFORE_VERT)) != 0)
        return topic == *stop ? 2 : 0;
    if (topic != *stop)
        return 1;
    *stop = nullptr;
    return 0;
}

void _InflateByBoundary(CPlvNeuron* topic, CKwzRect& rect, int64_t extra)
{
    if (topic->_GetBoundaryType() == 0)
        return;
    CPlvSoma* boundary = PlvBoundaryItem(topic);
    // With extra 0 and an outline 300 wide, each side moves out by 0 + 150 + 1000 = 1150. A
    // boundary type without an item still gets extra + 1000.
    const int64_t grow = extra + (boundary != nullptr ? boundary->_GetOutlineWidth() / 2 : 0) + 1000;
    rect.InflateRect(grow, grow);
}

bool _GetBranchBoundRect(int32_t view, uint32_t showHide, CKwzRect* out, int, const node_type* node, uint32_t flags,
                         int64_t extra, CPlvNeuron* stop, uint32_t stopFlags, CPlvBranchRectCache* cache)
{
    // One list of children being measured: what it has gathered, and the child whose
    // own rectangle waits for its children's.
    struct Level {
        const node_type* node;
        std::size_t next;
        uint32_t flags;
        CPlvNeuron* stop;
        uint32_t stopFlags;
        // The parent is collapsed and the flags hide its topics.
        bool collapsed;
        CKwzRect start;
        CKwzRect gathered;
        bool taken;
        CKwzRect pending;
        // Walked without a stop filter: its answer is the branch's and may be kept.
        bool keep;
    };
    // The keep mark is taken from the stop as passed in: the slot may be cleared during the walk,
    // and a partly skipped list would then pass for a whole one.
    auto open = [&](const node_type* list, uint32_t listFlags, CPlvNeuron* listStop, uint32_t listStopFlags) {
        Level level{list,
                    0,
                    listFlags,
                    listStop,
                    listStopFlags,
                    false,
                    CKwzRect(0, 0, 0, 0),
                    CKwzRect(0, 0, 0, 0),
                    false,
                    CKwzRect(0, 0, 0, 0),
                    listStop == nullptr};
        CPlvNeuron* parent = PlvNodeNeuron(list);
        if ((listFlags & (PLVBRANCH_COLLAPSE | PLVBRANCH_SHOWN)) != 0 && parent != nullptr && parent->_GetCollapse()) {
            // This box reaches the caller beside a false answer; a level below ignores it, since
            // it joins only rectangles that come with a true one.
            if ((listFlags & PLVBRANCH_COLLAPSE) != 0) {
                level.start = parent->_GetRect(0);
                level.start.OffsetRect(parent->_GetOffset(view));
            }
            level.collapsed = true;
        }
        return level;
    };
    auto gather = [](Level& level, const CKwzRect& rect) {
        // The first rectangle replaces the zero one instead of being joined to it. When sizes are
        // added up, 100 x 40 followed by 60 x 30 gives 160 x 70.
        if (!level.taken) {
            level.gathered = rect;
        } else if ((level.flags & PLVBRANCH_SIZES) != 0) {
            level.gathered.right += rect.Width();
            level.gathered.bottom += rect.Height();
        } else {
            UnionMaxRect(level.gathered, rect);
        }
        level.taken = true;
    };
    if (out == nullptr || node == nullptr)
        return false;
    if (cache != nullptr && !cache->_Serves(view, showHide))
        cache = nullptr;
    // Entries stand for whole lists, so a request with a stop topic has to be walked. A kept false
    // answer is a hit too.
    if (cache != nullptr && stop == nullptr) {
        if (const CPlvBranchRectCache::Entry* kept = cache->_Find(node, flags, extra)) {
            *out = kept->rect;
            return kept->answer;
        }
    }
    std::vector<Level> work{open(node, flags, stop, stopFlags)};
    bool answer = false;
    CKwzRect result(0, 0, 0, 0);
    bool returning = false;
    while (!work.empty()) {
        Level& level = work.back();
        if (returning) {
            returning = false;
            CKwzRect rect = level.pending;
            // A false answer, as from a collapsed child whose topics were cut off, leaves the
            // child with its own rectangle alone.
            if (answer) {
                if ((level.flags & PLVBRANCH_SIZES) != 0) {
                    if (rect.Width() < result.Width())
                        rect.right = result.Width();
                    if (rect.Height() < result.Height())
                        rect.bottom = result.Height();
                } else {
                    UnionMaxRect(rect, result);
                }
            }
            gather(level, rect);
        }
        bool cut = false;
        const node_type* childNode = nullptr;
        CPlvNeuron* child = nullptr;
        while (level.next < level.node->size()) {
            // The index moves on before the child is judged, so the level resumes with the next
            // sibling once this child's branch is measured.
            const node_type* candidate = level.node->child_at(level.next++);
            CPlvNeuron* topic = PlvNodeNeuron(candidate);
            if (topic == nullptr)
                continue;
            const uint32_t kind = topic->_GetKindNeuron();
            if (kind == PLVNEURON_KIND_FLOATING)
                continue;
            if (kind == PLVNEURON_KIND_CALLOUT &&
                ((showHide & kCalloutsHidden) != 0 || (level.flags & PLVBRANCH_NO_CALLOUTS) != 0))
                continue;
            if (kind == PLVNEURON_KIND_TOPIC) {
                if (level.collapsed) {
                    // Cut: the collapsed parent answers its own box. Else the list ends
                    // with what it gathered.
                    cut = (level.flags & PLVBRANCH_COLLAPSE) != 0;
                    level.next = level.node->size();
                    break;
                }
                const int test = _TestStopNeuron(topic, &level.stop, level.stopFlags);
                if (test == 1)
                    continue;
                if (test == 2) {
                    level.next = level.node->size();
                    break;
                }
            }
            childNode = candidate;
            child = topic;
            break;
        }
        if (child == nullptr) {
            // The list is done (or cut short by its collapsed parent): hand the answer up.
            answer = !cut && level.taken;
            result = answer ? level.gathered : level.start;
            if (cache != nullptr && level.keep)
                cache->_Keep(level.node, level.flags, extra, answer, result);
            work.pop_back();
            returning = !work.empty();
            continue;
        }
        CKwzRect rect = child->_GetRect(0);
        if ((level.flags & PLVBRANCH_SIZES) == 0)
            rect.OffsetRect(child->_GetMappingOffset(view));
        if ((level.flags & PLVBRANCH_NO_MARGINS) == 0)
            _InflateByBoundary(child, rect, extra);
        if (childNode->empty()) {
            gather(level, rect);
            continue;
        }
        // Leaving callouts out holds for the first list only. For a collapsed child, flags 0x4
        // become 0x1 and its topics are cut off; flags 0x6 become 0x2 and its branch is measured
        // in full.
        uint32_t childFlags = level.flags & ~PLVBRANCH_NO_CALLOUTS;
        if (child->_GetCollapse() && (level.flags & PLVBRANCH_NO_COLLAPSE_BELOW) == 0)
            childFlags |= PLVBRANCH_COLLAPSE;
        level.pending = rect;
        // A hit poses as a level that has just finished, so the next turn joins it to the pending
        // rectangle.
        if (const CPlvBranchRectCache::Entry* kept =
                cache != nullptr ? cache->_Find(childNode, childFlags, extra) : nullptr) {
            answer = kept->answer;
            result = kept->rect;
            returning = true;
            continue;
        }
        // Adding an element may move the whole stack, so the level reference must not be used
        // after this.
        work.push_back(open(childNode, childFlags, nullptr, 0));
    }
    *out = result;
    return answer;
}
