// Moving placed branches: every correction a pass makes after placing topics moves their
// layout offsets and every point already computed for them, and grows the extents the
// pass keeps. The walks keep their own work lists: a map's depth never reaches the call
// stack.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/format/CPlvFormatter.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvCalloutConnect.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/PLVMAPPINGDATABOUNDARY.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

using node_type = CPlvFormatter::node_type;

// A shift component as the 32-bit value the layout applies.
int64_t Part(int64_t value)
{
    // Keeps the low 32 bits, so a value outside the int32_t range wraps: 4294967301 becomes 5.
    return static_cast<int32_t>(value);
}

int32_t Moved(int32_t offset, int64_t delta)
{
    // The sum is formed in 64 bits, where two 32-bit values cannot overflow, and only then cut
    // back: offset 100 with delta -30 gives 70.
    return static_cast<int32_t>(static_cast<int64_t>(offset) + Part(delta));
}

CKwzPoint MovedPoint(const CKwzPoint& point, int64_t dx, int64_t dy)
{
    // Only the shift is narrowed here, not the sum as in Moved(), so points and offsets move by
    // the same amount.
    return CKwzPoint(point.x + Part(dx), point.y + Part(dy));
}

bool IsZero(const CKwzPoint& shift)
{
    return shift.x == 0 && shift.y == 0;
}

}  // namespace

PLVMAPPINGDATANEURON* CPlvFormatter::_GetResult(CPlvNeuron* topic) const
{
    // A null topic gives a null result, so callers can pass on a failed lookup and test just the
    // result.
    return topic != nullptr ? topic->_GetMappingData(m_viewIndex) : nullptr;
}

// Moves one topic's layout offset and nothing else; fiber, collapse, tail and boundary points have
// their own helpers, which the caller has to run with the same shift.
void CPlvFormatter::_MoveNeuron(CPlvNeuron* topic, const CKwzPoint& shift, node_type* node) const
{
    PLVMAPPINGDATANEURON* result = _GetResult(topic);
    if (result == nullptr)
        return;
    if (shift.x != 0)
        result->SetHorzOffset(Moved(result->GetHorzOffset(), shift.x));
    if (shift.y != 0)
        result->SetVertOffset(Moved(result->GetVertOffset(), shift.y));
    // m_branchRects is also handed to the branch measurements, so it must hear of each real move.
    // A zero shift changes no place and is not reported.
    if (shift.x != 0 || shift.y != 0)
        m_branchRects._Moved(topic, node);
}

// Moves the descendants of node, not node itself, depth first. A child is moved before its own
// children, and its finishing steps run when the level below it is used up. With a rect, the
// extent grows by each moved topic that is not hidden under a collapsed one.
void CPlvFormatter::_ShiftChildNeurons(const CKwzPoint& shift, node_type* node, CPlvNeuron* stop, uint32_t stopFlags,
                                       uint8_t flags, CKwzRect* rect, uint32_t side)
{
    // One level of the walk: its children, the flags they move under, the side the
    // extent grows along (the one of the pass that asked: what a topic recorded may be
    // what an earlier run left), and the child whose finishing steps (collapse points,
    // callouts, boundary) wait until its own children have moved.
    struct Level {
        node_type* node;
        // Index of the child to take next; it is advanced before that child is handled, so the
        // level resumes at the following sibling.
        std::size_t next;
        // A copy per level: clearing PLVSHIFT_SKIP_LEADING_CALLOUT affects this level and those
        // opened from it later, not the levels above.
        uint8_t flags;
        uint32_t side;
        // Set for the outermost level only; deeper levels get null and 0, so the stop applies
        // among the direct children of the starting node.
        CPlvNeuron* stop;
        uint32_t stopFlags;
        // Null for the outermost level, because the starting node is not moved here and so gets no
        // finishing steps.
        CPlvNeuron* owner;
        // Flags of the level the owner was moved in, which can differ from the flags its children
        // move under.
        uint8_t ownerFlags;
        // The extent the moved topics grow; none once the walk is among hidden topics.
        CKwzRect* rect;
    };
    // A collapsed topic shows only its leading callouts: from its first topic child on,
    // what the walk moves is hidden and grows no extent (its places are stale, and
    // growing by them would move the branch further at every run).
    auto extentOf = [](CKwzRect* levelRect, const CPlvNeuron* levelOwner, const CPlvNeuron* moved) {
        // Takes the level's rect and returns it or null; a callout under a collapsed topic still
        // gets the rect.
        return PlvIsOrdinaryTopic(moved) && levelOwner != nullptr && levelOwner->_GetCollapse() ? nullptr : levelRect;
    };
    // Runs once per moved child: at once for a leaf, otherwise after its level is popped. It needs
    // the child's own node, since collapse points are shifted only where there are children.
    auto finish = [&](CPlvNeuron* child, node_type* childNode, uint8_t levelFlags) {
        if (childNode != nullptr && !childNode->empty())
            _ShiftCollapsePts(childNode, shift.x, shift.y);
        if ((levelFlags & PLVSHIFT_PLACE_CALLOUTS) != 0 && child->_GetKindNeuron() == PLVNEURON_KIND_TOPIC)
            _MapNeuronCallouts(child, 6, &shift);
        if ((levelFlags & PLVSHIFT_BOUNDARY) != 0 && child->_GetBoundaryType() != 0)
            _ShiftBoundaryPts(shift, child);
    };
    if (node == nullptr)
        return;
    // The outermost level has no owner, so the starting topic is kept apart for the collapse test
    // on its direct children.
    CPlvNeuron* const top = PlvNodeNeuron(node);
    std::vector<Level> work{{node, 0, flags, side, stop, stopFlags, nullptr, 0, rect}};
    while (!work.empty()) {
        // This reference points into the vector and is dead after any push_back or pop_back; what
        // is needed later has to be copied first.
        Level& level = work.back();
        if (level.next >= level.node->size()) {
            // Copied out before pop_back() destroys the level.
            CPlvNeuron* owner = level.owner;
            node_type* ownerNode = level.node;
            const uint8_t ownerFlags = level.ownerFlags;
            work.pop_back();
            if (owner != nullptr)
                finish(owner, ownerNode, ownerFlags);
            continue;
        }
        node_type* childNode = level.node->child_at(level.next++);
        CPlvNeuron* child = PlvNodeNeuron(childNode);
        if (child == nullptr)
            continue;
        const uint32_t kind = child->_GetKindNeuron();
        // A floating topic stays where it is, and its whole subtree with it, because no level is
        // opened for it.
        if (kind == PLVNEURON_KIND_FLOATING)
            continue;
        if (kind == PLVNEURON_KIND_CALLOUT) {
            // A skipped callout keeps its subtree in place too. With the skip flag and
            // PLVSHIFT_CALLOUTS both set, children callout A, callout B, topic T give: A stays and
            // clears the flag, B and T move.
            if (_IsCalloutsHidden() || (level.flags & PLVSHIFT_SKIP_LEADING_CALLOUT) != 0 ||
                (level.flags & PLVSHIFT_CALLOUTS) == 0) {
                level.flags &= ~PLVSHIFT_SKIP_LEADING_CALLOUT;
                continue;
            }
        } else if (kind == PLVNEURON_KIND_TOPIC) {
            // Result 1 leaves out this child and goes on, 2 ends the level, anything else moves
            // the child. The stop is passed by address, so the helper can update it for the
            // siblings that follow.
            const int test = _TestStopNeuron(child, &level.stop, level.stopFlags);
            if (test == 1)
                continue;
            if (test == 2) {
                // Using up the index makes the next turn pop this level through the normal path.
                level.next = level.node->size();
                continue;
            }
        }
        // Once a child has moved there is no leading callout left to skip, and the levels below
        // inherit the cleared flag.
        level.flags &= ~PLVSHIFT_SKIP_LEADING_CALLOUT;
        // Stored back into the level, so after the first hidden topic the null holds for later
        // siblings and for the subtrees opened from here.
        level.rect = extentOf(level.rect, work.size() == 1 ? top : level.owner, child);
        _MoveNeuron(child, shift, childNode);
        // With PLVSHIFT_END_FIBER_ONLY just points 2 and 3 move, and points 0 and 1 keep their
        // place; otherwise the four move together.
        _ShiftFiberPts(child, shift.x, shift.y, (level.flags & PLVSHIFT_END_FIBER_ONLY) != 0 ? 2 : 3);
        // Has to follow _MoveNeuron(), because the extent is taken from the offset after the move.
        if (level.rect != nullptr)
            _ExtendBranchRect(child, level.rect, level.side);
        if (kind == PLVNEURON_KIND_CALLOUT)
            _ShiftCalloutTailPt(child, shift);
        if (!childNode->empty()) {
            const uint8_t levelFlags = level.flags;
            // The end-only flag is dropped below this level: there the parent has moved as well,
            // so both ends of the fiber go along. The values are read from level before
            // push_back() can move the vector's storage.
            work.push_back(Level{childNode, 0, static_cast<uint8_t>(levelFlags & ~PLVSHIFT_END_FIBER_ONLY), level.side,
                                 nullptr, 0, child, levelFlags, level.rect});
        } else {
            finish(child, childNode, level.flags);
        }
    }
}

// Moves a node together with its descendants. With flags 0 the node itself stays and just the
// descendants move; a floating topic is never moved itself, whatever the flags.
void CPlvFormatter::_ShiftNeuronBranch(const CKwzPoint& shift, node_type* node, uint8_t flags)
{
    CPlvNeuron* topic = PlvNodeNeuron(node);
    if (IsZero(shift) || topic == nullptr)
        return;
    if (flags != 0) {
        const uint32_t kind = topic->_GetKindNeuron();
        if (kind == PLVNEURON_KIND_TOPIC || kind == PLVNEURON_KIND_CALLOUT) {
            _MoveNeuron(topic, shift);
            _ShiftFiberPts(topic, shift.x, shift.y, 3);
        }
        // The hidden callout's own offset has been moved by now, but the branch under it is left
        // as it is.
        if (kind == PLVNEURON_KIND_CALLOUT && _IsCalloutsHidden())
            return;
    }
    if (!node->empty())
        _ShiftChildNeurons(shift, node, nullptr, 0, flags, nullptr, 0);
}

// Moves the topic children of node with their subtrees and passes over other children, so leading
// callouts keep their place. Used when callouts have pushed the topics away from them.
void CPlvFormatter::_ShiftNeuronChildren(const CKwzPoint& shift, node_type* node, CKwzRect* rect, uint32_t side)
{
    if (node == nullptr)
        return;
    // The topic children of a collapsed topic are hidden and grow no extent.
    const CPlvNeuron* owner = PlvNodeNeuron(node);
    // A null extent is passed down as well, so nothing deeper grows the caller's rect either.
    CKwzRect* const extent = owner != nullptr && owner->_GetCollapse() ? nullptr : rect;
    for (std::size_t i = 0; i < node->size(); ++i) {
        node_type* childNode = node->child_at(i);
        CPlvNeuron* child = PlvNodeNeuron(childNode);
        if (child == nullptr || !PlvIsOrdinaryTopic(child))
            continue;
        _MoveNeuron(child, shift, childNode);
        if (extent != nullptr)
            _ExtendBranchRect(child, extent, side);
        _ShiftFiberPts(child, shift.x, shift.y, 3);
        if (!childNode->empty())
            _ShiftChildNeurons(shift, childNode, nullptr, 0, 0x07, extent, side);
    }
}

// Callouts stand at the front of the child list, so the first child of another kind ends the run.
void CPlvFormatter::_ShiftLeadingCallouts(const CKwzPoint& shift, node_type* node, uint8_t flags)
{
    if (node == nullptr)
        return;
    for (std::size_t i = 0; i < node->size(); ++i) {
        node_type* childNode = node->child_at(i);
        CPlvNeuron* child = PlvNodeNeuron(childNode);
        if (child == nullptr || child->_GetKindNeuron() != PLVNEURON_KIND_CALLOUT)
            break;
        _ShiftNeuronBranch(shift, childNode, flags);
    }
}

// Moves the chain a callout hangs on. Callout C2 under callout C1 under topic T: starting at C2,
// the branch of C1 moves and the climb goes on, then the branch of T moves and the climb ends. It
// does nothing when node is not a callout, so callers may pass any owner.
void CPlvFormatter::_ShiftCalloutChain(const CKwzPoint& shift, node_type* node, bool withSubtree)
{
    CPlvNeuron* topic = PlvNodeNeuron(node);
    if (IsZero(shift) || topic == nullptr || topic->_GetKindNeuron() != PLVNEURON_KIND_CALLOUT)
        return;
    // The starting node's descendants move only on request; the climb below runs in either case.
    if (withSubtree && !node->empty())
        _ShiftChildNeurons(shift, node, nullptr, 0, 0x27, nullptr, 0);
    // The tree's parent links end at its root node, so the climb ends on any map.
    for (node_type* up = node->parent(); up != nullptr && !up->is_root(); up = up->parent()) {
        CPlvNeuron* owner = PlvNodeNeuron(up);
        if (owner == nullptr)
            break;
        if (owner->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT) {
            _ShiftNeuronBranch(shift, up, 0x15);
            continue;
        }
        // A topic with ID 0 is not moved, but it still ends the climb.
        if (owner->_GetNeuronID() != 0)
            _ShiftNeuronBranch(shift, up, 0x05);
        break;
    }
}

// Bit 1 of which selects points 0 and 1, bit 2 selects points 2 and 3; 3 moves the four of them.
void CPlvFormatter::_ShiftFiberPts(CPlvNeuron* topic, int64_t dx, int64_t dy, int which)
{
    // Points that no run places are not moved either: moved with the branch, they would
    // only add up the moves of every layout run.
    if (!PlvIsOrdinaryTopic(topic))
        return;
    PLVMAPPINGDATANEURON* result = _GetResult(topic);
    if (result == nullptr)
        return;
    // The points are worked on as a local copy, so they take effect only with SetFiberPt() at the
    // end.
    CKwzPoint points[4];
    result->GetFiberPt(points);
    for (int i = 0; i < 4; ++i) {
        if ((which & (i < 2 ? 1 : 2)) != 0)
            points[i] = MovedPoint(points[i], dx, dy);
    }
    result->SetFiberPt(points);
}

// Touches the direct children's fibers only: no offset changes, so m_branchRects need not be told.
void CPlvFormatter::_ShiftChildFiberPts(node_type* node, int64_t dx, int64_t dy, int which)
{
    if (node == nullptr)
        return;
    for (std::size_t i = 0; i < node->size(); ++i) {
        if (CPlvNeuron* child = PlvNodeNeuron(node->child_at(i)))
            _ShiftFiberPts(child, dx, dy, which);
    }
}

// Takes the node rather than the topic because a node without children is left out.
void CPlvFormatter::_ShiftCollapsePts(node_type* node, int64_t dx, int64_t dy)
{
    if (node == nullptr || node->empty())
        return;
    if (PLVMAPPINGDATANEURON* result = _GetResult(PlvNodeNeuron(node))) {
        for (int i = 0; i < 2; ++i)
            result->SetCollapsePt(i, MovedPoint(result->GetCollapsePt(i), dx, dy));
    }
}

void CPlvFormatter::_ShiftCalloutTailPt(CPlvNeuron* topic, const CKwzPoint& shift)
{
    if (PLVMAPPINGDATANEURON* result = _GetResult(topic))
        result->SetCalloutTailPt(MovedPoint(result->GetCalloutTailPt(), shift.x, shift.y));
}

// The boundary is an item of its own with its own layout result; without the item, or with a
// result of another type, nothing moves.
void CPlvFormatter::_ShiftBoundaryPts(const CKwzPoint& shift, CPlvNeuron* topic)
{
    CPlvSoma* boundary = PlvBoundaryItem(topic);
    auto* result =
        boundary != nullptr ? dynamic_cast<PLVMAPPINGDATABOUNDARY*>(boundary->_GetMappingData(m_viewIndex)) : nullptr;
    if (result == nullptr)
        return;
    // The points are changed through references, so there is no write-back as for the fiber
    // points.
    for (CKwzPoint& point : result->GetBoundaryPt())
        point = MovedPoint(point, shift.x, shift.y);
}

// Grows one edge and never shrinks it: the bottom for sides below PLVSIDE_SPLIT_VERT, the right
// for the rest. Offset y 300 and height 120 raise a bottom of 400 to 420, while 500 stays.
void CPlvFormatter::_ExtendBranchRect(CPlvNeuron* topic, CKwzRect* rect, uint32_t side)
{
    if (rect == nullptr || topic == nullptr)
        return;
    const CKwzPoint offset = topic->_GetMappingOffset(m_viewIndex);
    const CKwzRect box = topic->_GetRect(0);
    if (side < PLVSIDE_SPLIT_VERT)
        rect->bottom = std::max<int64_t>(rect->bottom, offset.y + box.Height());
    else
        rect->right = std::max<int64_t>(rect->right, offset.x + box.Width());
}

void CPlvFormatter::_ExtendByBoundaryCallout(CPlvNeuron* topic, uint32_t side, CKwzRect* rect)
{
    CKwzRect callout;
    // The rect lookup comes last, so it runs only for topics that pass the cheaper tests; callout
    // is used only if it succeeded.
    if (rect == nullptr || topic == nullptr || _IsCalloutsHidden() || !topic->_SomaExist(14) ||
        !_GetBoundaryCalloutRect(topic, &callout))
        return;
    // Brings the callout rect from the topic's own coordinates to its layout place, where rect is
    // kept.
    callout.OffsetRect(topic->_GetMappingOffset(m_viewIndex));
    // A side above 5 grows neither edge.
    if (side < PLVSIDE_SPLIT_VERT)
        rect->bottom = std::max(rect->bottom, callout.bottom);
    else if (side <= 5)
        rect->right = std::max(rect->right, callout.right);
}

// Counts the direct topic children that the stop test lets through: results 0, 1, 0, 2, 0 count as
// 2. stop is a by-value copy, so updates by the test do not reach the caller.
uint32_t CPlvFormatter::_GetNodeCount(node_type* node, CPlvNeuron* stop, uint32_t stopFlags)
{
    uint32_t count = 0;
    if (node == nullptr)
        return 0;
    for (std::size_t i = 0; i < node->size(); ++i) {
        CPlvNeuron* child = PlvNodeNeuron(node->child_at(i));
        if (child == nullptr || child->_GetKindNeuron() != PLVNEURON_KIND_TOPIC)
            continue;
        const int test = _TestStopNeuron(child, &stop, stopFlags);
        if (test == 2)
            break;
        if (test == 0)
            ++count;
    }
    return count;
}

node_type* CPlvFormatter::_GetFirstCalloutNode(node_type* node)
{
    if (node == nullptr || node->empty())
        return nullptr;
    // Looking at one child is enough, as callouts lead the child sequence.
    node_type* first = node->child_at(0);
    CPlvNeuron* topic = PlvNodeNeuron(first);
    return topic != nullptr && topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT ? first : nullptr;
}

CPlvNeuron* CPlvFormatter::_GetFirstCalloutNeuron(node_type* node)
{
    return PlvNodeNeuron(_GetFirstCalloutNode(node));
}

// Picks the largest distance per axis and keeps its sign; the two axes can come from different
// callouts. Node offsets (-30, 5) and (10, -20) give (-30, -20).
CKwzPoint CPlvFormatter::_GetCalloutNodeOffset(CPlvNeuron* topic)
{
    CKwzPoint kept(0, 0);
    if (topic == nullptr || !topic->_SomaExist(14))
        return kept;
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_CALLOUT);
    // _GetNextSoma() advances the cursor through the pointer, so the continue statements below
    // still make progress; 0 ends the list.
    while (cursor != 0) {
        auto* item = dynamic_cast<CPlvSomaCallout*>(topic->_GetNextSoma(&cursor, PLVCTRLID_CALLOUT));
        // Callouts tied to something other than the boundary become null here and drop out at the
        // result test.
        CPlvNeuron* callout = item != nullptr && item->_GetConnectType() == PLVCALLOUT_CONNECT_BOUNDARY
                                  ? item->_GetCalloutNeuron()
                                  : nullptr;
        const PLVMAPPINGDATANEURON* result = _GetResult(callout);
        if (result == nullptr)
            continue;
        const CKwzPoint offset = result->GetNodeOffset();
        if (offset.x == 0 && offset.y == 0)
            continue;
        if (std::abs(offset.x) > std::abs(kept.x))
            kept.x = offset.x;
        if (std::abs(offset.y) > std::abs(kept.y))
            kept.y = offset.y;
    }
    return kept;
}
