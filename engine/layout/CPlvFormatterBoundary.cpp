// Boundaries and summaries: the points a boundary encloses (its topic, the branch below
// it, the boundaries nested in that branch), the outline of each boundary type and the
// bracket of a summary, stored in the boundary item's layout result of the view.
#include <algorithm>
#include <vector>

#include "engine/format/CPlvFormatter.h"
#include "engine/layout/PlvBoundaryOutline.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvCalloutConnect.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/PLVMAPPINGDATABOUNDARY.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/UnionMaxRect.h"

namespace {

using node_type = CPlvFormatter::node_type;

// Flags of the point collection: the parent is collapsed, callouts left out (at the
// first level, or all the way down), no margins (a summary).
constexpr uint32_t kCollapsed = 0x1;
// Cleared when _CollectBoundaryPoints opens a child's list, so it affects the starting list only;
// kNoCallouts is handed down to the deeper lists.
constexpr uint32_t kNoCalloutsHere = 0x4;
constexpr uint32_t kNoCallouts = 0x8;
constexpr uint32_t kNoMargins = 0x10;

// The order in which a box's corners join a collection: bottom-left, top-left,
// top-right, bottom-right (of the clockwise corners from the top-left).
constexpr int kCollectOrder[4] = {3, 0, 1, 2};

// Gives null both for a missing item and for a layout result of another type, so callers need a
// single null test.
PLVMAPPINGDATABOUNDARY* BoundaryResult(CPlvSoma* item, int32_t view)
{
    return item != nullptr ? dynamic_cast<PLVMAPPINGDATABOUNDARY*>(item->_GetMappingData(view)) : nullptr;
}

void AppendCorners(std::vector<CKwzPoint>& points, const CKwzRect& box)
{
    tagPOINT corners[4];
    box._GetCorners(corners);
    for (int index : kCollectOrder)
        points.emplace_back(corners[index]);
}

}  // namespace

// Lays out the boundary of one topic: the topic's box and the points of its branch go into one
// collection, the convex hull of that collection is taken, and the outline or summary bracket is
// built from the hull. The boundaries nested in the branch are read from their stored results, so
// they have to be laid out before this one.
void CPlvFormatter::_MapBoundary(CPlvNeuron* topic, node_type* node, uint32_t side)
{
    if (topic == nullptr)
        return;
    const int32_t type = topic->_GetBoundaryType();
    CPlvSoma* item = PlvBoundaryItem(topic);
    PLVMAPPINGDATABOUNDARY* result = BoundaryResult(item, m_viewIndex);
    // Without a boundary type, or with boundaries hidden in the view, the old points are dropped
    // so that no outline of an earlier layout stays behind.
    if (type == 0 || (m_showHide & PLVSHOWHIDE_BOUNDARIES) != 0) {
        if (result != nullptr)
            result->ClearBoundaryPt();
        return;
    }
    if (result == nullptr)
        return;
    const int64_t halfLine = item->_GetOutlineWidth() / 2;
    const bool summary = type >= PLVBOUNDARY_TYPE_SUMMARY;
    CKwzRect box = topic->_GetRect(0);
    box.OffsetRect(topic->_GetOffset(m_viewIndex));
    // The margin is measured from the outer edge of the line: an outline 200 wide gives 100 + 1000
    // = 1100 on each side. A summary keeps the bare box.
    if (!summary)
        box.InflateRect(halfLine + 1000, halfLine + 1000);
    std::vector<CKwzPoint> collected;
    AppendCorners(collected, box);
    if (node != nullptr && !node->empty()) {
        const uint32_t flags = kNoCallouts | (topic->_GetCollapse() ? kCollapsed : 0) | (summary ? kNoMargins : 0);
        _CollectBoundaryPoints(collected, node, flags, halfLine);
    }
    // Old points go before the new outline is made, and after the collection, which reads the
    // results of nested boundaries but not this one.
    result->ClearBoundaryPt();
    std::vector<CKwzPoint> hull;
    _ConvexHull(collected, hull);
    if (summary)
        _MakeSummaryBracket(side, hull, *result, halfLine);
    else
        _MakeBoundaryOutline(type, side, hull, result->GetBoundaryPt(), *result);
    // An outline beyond what a boundary may hold is refused: the boundary shows nothing
    // rather than an outline cut short.
    if (result->GetBoundaryPt().size() > PLVBOUNDARY_MAX_POINTS) {
        result->ClearBoundaryPt();
        result->ShowDiagram(false);
        return;
    }
    // Laid out, the boundary shows again (after the sheet hid boundaries, or after an
    // outline was refused).
    result->ShowDiagram(true);
}

// Walks the branch depth first with its own stack instead of recursion. Each list of children adds
// the four corners of one united box, not the corners of each child, once the list is used up. A
// child with children is handled in two steps: its list is pushed and finished first, then its own
// boundary joins the level it belongs to.
void CPlvFormatter::_CollectBoundaryPoints(std::vector<CKwzPoint>& points, node_type* node, uint32_t flags,
                                           int64_t extra)
{
    // One list of children: the union of their boxes, and the child whose own boundary
    // joins the collection once its children have.
    struct Level {
        node_type* node;
        // Index of the next child to look at; it is kept while a deeper list is worked on, so the
        // walk resumes at the following sibling.
        std::size_t next;
        uint32_t flags;
        // Half outline widths gathered from the levels above, added to the margin of the boxes in
        // this list.
        int64_t extra;
        bool stopAtTopic;
        CKwzRect united;
        bool hasUnion;
        CPlvNeuron* pending;
    };
    auto open = [](node_type* list, uint32_t listFlags, int64_t listExtra) {
        CPlvNeuron* parent = PlvNodeNeuron(list);
        // The flag alone is not enough: it is inherited by deeper lists, so the parent of this
        // very list must be collapsed too.
        const bool stop = (listFlags & kCollapsed) != 0 && parent != nullptr && parent->_GetCollapse();
        return Level{list, 0, listFlags, listExtra, stop, CKwzRect(0, 0, 0, 0), false, nullptr};
    };
    // A nested boundary's own points, or its box, join this level.
    auto addNested = [&](Level& level, CPlvNeuron* child) {
        const int32_t type = child->_GetBoundaryType();
        CPlvSoma* item = PlvBoundaryItem(child);
        const PLVMAPPINGDATABOUNDARY* result = BoundaryResult(item, m_viewIndex);
        if (type == 0 || result == nullptr)
            return;
        // These are the points stored by the nested boundary's own layout. An empty or oversized
        // outline adds nothing.
        const std::vector<CKwzPoint>& own = result->GetBoundaryPt();
        const int64_t grow = item->_GetOutlineWidth() / 2 + 1000;
        if (own.empty() || own.size() > PLVBOUNDARY_MAX_POINTS)
            return;
        const CKwzRect bounds(own.data(), static_cast<int>(own.size()));
        // These outlines keep their shape: each point moves away from the centre by the margin on
        // both axes and goes straight into the collection. With a grow of 1100 and a centre at x
        // 2000, a point at x 500 moves to -600 and one at x 2000 to 3100.
        if (type == PLVBOUNDARY_TYPE_TRUMPET || type == PLVBOUNDARY_TYPE_POLYGON) {
            const CKwzPoint centre(bounds.left + bounds.Width() / 2, bounds.top + bounds.Height() / 2);
            for (const CKwzPoint& p : own)
                points.emplace_back(p.x < centre.x ? p.x - grow : p.x + grow, p.y < centre.y ? p.y - grow : p.y + grow);
        } else if ((type == PLVBOUNDARY_TYPE_RECTANGLE || type == PLVBOUNDARY_TYPE_SUMMARY) && own.size() <= 4) {
            // Here the nested boundary only widens the united box. That box already holds the
            // child's own box, since addNested runs after the child has joined the level.
            CKwzRect box = bounds;
            box.InflateRect(grow, grow);
            UnionMaxRect(level.united, box);
        }
    };
    if (node == nullptr)
        return;
    std::vector<Level> work{open(node, flags, extra)};
    while (!work.empty()) {
        Level& level = work.back();
        // Reached again after the child's list was popped, so the nested boundary joins behind the
        // points of its branch.
        if (level.pending != nullptr) {
            addNested(level, level.pending);
            level.pending = nullptr;
        }
        bool cut = false;
        node_type* childNode = nullptr;
        CPlvNeuron* child = nullptr;
        while (level.next < level.node->size()) {
            node_type* candidate = level.node->child_at(level.next++);
            CPlvNeuron* topic = PlvNodeNeuron(candidate);
            if (topic == nullptr)
                continue;
            const uint32_t kind = topic->_GetKindNeuron();
            if (kind == PLVNEURON_KIND_CALLOUT &&
                (_IsCalloutsHidden() || (level.flags & (kNoCalloutsHere | kNoCallouts)) != 0))
                continue;
            // The first ordinary topic ends the list under a collapsed parent; a list cut this way
            // adds no corners, even if earlier children were united.
            if (kind == PLVNEURON_KIND_TOPIC && level.stopAtTopic) {
                cut = true;
                break;
            }
            childNode = candidate;
            child = topic;
            break;
        }
        if (child == nullptr) {
            if (!cut && level.hasUnion)
                AppendCorners(points, level.united);
            work.pop_back();
            continue;
        }
        CKwzRect box = child->_GetRect(0);
        box.OffsetRect(child->_GetOffset(m_viewIndex));
        CPlvSoma* item = PlvBoundaryItem(child);
        const int64_t halfLine = item != nullptr ? item->_GetOutlineWidth() / 2 : 0;
        // Margins add up with depth, leaving room for the outlines between this child and the
        // outer boundary. With 200 handed down and a child's outline 200 wide, the box grows by
        // 200 + 100 + 1000 = 1300 on each side. A summary skips this, along with the callouts tied
        // to a child's boundary.
        if ((level.flags & kNoMargins) == 0) {
            box.InflateRect(level.extra + halfLine + 1000, level.extra + halfLine + 1000);
            CKwzRect callout;
            if (item != nullptr && !_IsCalloutsHidden() && child->_SomaExist(14) &&
                _GetBoundaryCalloutRect(child, &callout)) {
                callout.InflateRect(1000, 1000);
                UnionMaxRect(box, callout);
            }
        }
        // The first box replaces the start value, which is no real box and must not take part in
        // the union.
        if (!level.hasUnion)
            level.united = box;
        else
            UnionMaxRect(level.united, box);
        level.hasUnion = true;
        // A leaf has no list to wait for, so its boundary joins at once.
        if (childNode->empty()) {
            addNested(level, child);
            continue;
        }
        level.pending = child;
        const uint32_t childFlags = (level.flags & ~kNoCalloutsHere) | (child->_GetCollapse() ? kCollapsed : 0);
        // Nothing may use level after this push: the vector can move its elements, which leaves
        // the reference dangling. That is why pending is set before it.
        work.push_back(open(childNode, childFlags, level.extra + halfLine));
    }
}

// Unites the placed boxes of the direct children only, without their branches. A collapsed parent
// counts with its own box plus the children before its first ordinary topic. No usable child gives
// a zero rectangle. The result is written to out, which must not be null, and also returned.
CKwzRect CPlvFormatter::_GetChildrenRect(CKwzRect* out, node_type* node, uint32_t flags)
{
    *out = CKwzRect(0, 0, 0, 0);
    CPlvNeuron* parent = PlvNodeNeuron(node);
    if (node == nullptr)
        return *out;
    const bool collapsed = (flags & PLVBRANCH_COLLAPSE) != 0 && parent != nullptr && parent->_GetCollapse();
    if (collapsed) {
        *out = parent->_GetRect(0);
        out->OffsetRect(parent->_GetOffset(m_viewIndex));
    }
    // For a collapsed parent the rectangle already holds a real box, so the first child is united
    // with it instead of replacing it.
    bool first = !collapsed;
    for (std::size_t i = 0; i < node->size(); ++i) {
        CPlvNeuron* child = PlvNodeNeuron(node->child_at(i));
        if (child == nullptr)
            continue;
        const uint32_t kind = child->_GetKindNeuron();
        if (kind == PLVNEURON_KIND_CALLOUT && (_IsCalloutsHidden() || (flags & PLVBRANCH_NO_CALLOUTS) != 0))
            continue;
        if (kind == PLVNEURON_KIND_TOPIC && collapsed)
            break;
        CKwzRect box = child->_GetRect(0);
        box.OffsetRect(child->_GetOffset(m_viewIndex));
        if (first)
            *out = box;
        else
            UnionMaxRect(*out, box);
        first = false;
    }
    return *out;
}

// Finds the first callout tied to the topic's boundary and gives its box, united with its branch
// if it has one. The rectangle is valid only when true is returned: a failed branch query leaves
// the callout's bare box in it.
bool CPlvFormatter::_GetBoundaryCalloutRect(CPlvNeuron* topic, CKwzRect* out)
{
    if (topic == nullptr || out == nullptr)
        return false;
    CPlvNeuron* callout = nullptr;
    // The cursor is moved on by _GetNextSoma, and 0 ends the search.
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_CALLOUT);
    while (cursor != 0 && callout == nullptr) {
        auto* item = dynamic_cast<CPlvSomaCallout*>(topic->_GetNextSoma(&cursor, PLVCTRLID_CALLOUT));
        if (item != nullptr && item->_GetConnectType() == PLVCALLOUT_CONNECT_BOUNDARY) {
            callout = item->_GetCalloutNeuron();
            if (callout == nullptr)
                return false;
        }
    }
    node_type* node = _FindNode(callout);
    if (node == nullptr)
        return false;
    *out = callout->_GetRect(0);
    out->OffsetRect(callout->_GetMappingOffset(m_viewIndex));
    if (node->empty())
        return true;
    CKwzRect branch;
    if (!_GetBranchBoundRect(m_viewIndex, m_showHide, &branch, 0, node, 0, 0, nullptr, 0, &m_branchRects))
        return false;
    UnionMaxRect(*out, branch);
    return true;
}
