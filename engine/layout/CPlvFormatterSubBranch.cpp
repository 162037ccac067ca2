// Sub-branches: a child's own children laid out under a context of their own, which may
// grow in another direction and is then clamped into the quadrant that ties it to its
// topic; and the callouts that lead a child sequence, arranged so that they and their
// owner's branch do not overlap.
#include <algorithm>

#include "engine/format/CPlvFormatter.h"
#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/UnionMaxRect.h"

namespace {

using node_type = CPlvFormatter::node_type;

// Whether two sides of one family grow away from each other.
bool AreOpposed(uint32_t a, uint32_t b)
{
    // Left is set against any other side of this family: left and right are opposed, the
    // horizontal split and right are not.
    if (a <= PLVSIDE_RIGHT && b <= PLVSIDE_RIGHT)
        return (a == PLVSIDE_LEFT) != (b == PLVSIDE_LEFT);
    if (a >= PLVSIDE_SPLIT_VERT && b >= PLVSIDE_SPLIT_VERT)
        return (a == PLVSIDE_UP) != (b == PLVSIDE_UP);
    // Sides of different families are at right angles and never count as opposed.
    return false;
}

// Half the outline of the topic's boundary plus 1000, while boundaries show.
int64_t BoundaryMargin(const CPlvNeuron* topic, uint32_t showHide)
{
    // A set bit means boundaries are hidden, and hidden ones take no room.
    if ((showHide & PLVSHOWHIDE_BOUNDARIES) != 0 || topic->_GetBoundaryType() == 0)
        return 0;
    CPlvSoma* boundary = PlvBoundaryItem(topic);
    // An outline width of 40 gives 20 + 1000 = 1020. A topic that has a boundary type but no
    // boundary item still gets 1000.
    return (boundary != nullptr ? boundary->_GetOutlineWidth() / 2 : 0) + 1000;
}

}  // namespace

// Lays out the children of node under a context of their own, then corrects the result: either the
// branch is clamped into its quadrant, or its callouts are arranged. This is a coroutine, so ctx
// and what the pointers refer to must outlive the returned task. *outShift is written only when
// something moved, so the caller has to initialize it.
CPlvMappingTask CPlvFormatter::_MapSubBranch(CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic, node_type* node,
                                             CKwzRect* rect, CKwzPoint* shiftPt, CKwzPoint* outShift)
{
    if (topic == nullptr || node == nullptr)
        co_return;
    CPlvGrowthMappingCtx sub(ctx.m_flags);
    const uint32_t side = ctx._GrowthDirectionSide();
    const uint32_t direction = _GetChildGrowthDir(ctx, topic);
    const uint32_t parentFamily = PlvGrowthFamily(ctx.m_direction);
    const uint32_t family = PlvGrowthFamily(direction);
    uint16_t masterType = ctx.m_masterType;
    // The default is one level deeper than the context; floating topics and callouts restart at a
    // fixed level instead. Under node level 3 a topic gets 4 and a callout gets 2.
    uint16_t nodeLevel = static_cast<uint16_t>(ctx.m_nodeLevel + 1);
    switch (topic->_GetKindNeuron()) {
        case PLVNEURON_KIND_FLOATING:
            nodeLevel = 1;
            masterType = 2;
            break;
        case PLVNEURON_KIND_CALLOUT:
            nodeLevel = 2;
            masterType = 1;
            break;
        case PLVNEURON_KIND_TOPIC:
            if (parentFamily == PLVGROWTH_ORGCHART)
                masterType = 4;
            break;
        default: break;
    }
    // m_level still rises by one for each nesting, even where the node level restarts. The
    // caller's rect is shared with the sub-context, not copied.
    sub._SetGrowthMappingCtx(ctx.m_direction, side, direction, node, rect, masterType,
                             static_cast<uint16_t>(ctx.m_level + 1), nodeLevel, shiftPt);
    // Without a rect, an empty one at the origin stands in for the placed extent.
    const CKwzRect placed = rect != nullptr ? *rect : CKwzRect(0, 0, 0, 0);
    // A prepare run takes this step only under a two-sided parent, or when the child turns back
    // against its parent within the same family. The other runs take it only under one-sided
    // parents.
    if (ctx._IsPrepareMapType()) {
        if (PlvIsTwoSidedFamily(parentFamily) || (family == parentFamily && AreOpposed(PlvGrowthSide(direction), side)))
            _GetBranchShift(sub, ctx.m_direction, side, topic, placed, false);
    } else if (!PlvIsTwoSidedFamily(parentFamily)) {
        _GetBranchShift(sub, ctx.m_direction, side, topic, placed, true);
    }
    // The layout runs below work on sub itself, so its quadrant is put aside first and put back
    // when they are done; the clamp then reads the intended one.
    CPlvGrowthMappingCtx quadrant(0);
    sub._StoreQuadrant(quadrant);
    // A two-sided family nested in a different one needs its own prepare run before the layout
    // run.
    if (PlvIsTwoSidedFamily(family) && family != parentFamily) {
        if (ctx._IsPrepareMapType()) {
            // Inside an outer prepare run, the context and its rect are put back after the nested
            // one, so the layout below starts from the same state. In the other case what the
            // prepare run left is kept.
            CPlvGrowthMappingCtx saved(0);
            CKwzRect savedRect;
            sub._StoreMappingCtx(saved, &savedRect);
            co_await _PrepareGrowthMapping(sub);
            sub._RestoreMappingCtx(saved, &savedRect);
        } else {
            co_await _PrepareGrowthMapping(sub);
        }
    }
    // Has to finish before the corrections, which measure where the children ended up.
    co_await _GrowthMapping(sub);
    sub._RestoreQuadrant(quadrant);
    if (sub.m_quadrant != 0) {
        const CKwzPoint shift = _GetQuadrantShift(sub, side, topic, node);
        if (shift.x != 0 || shift.y != 0) {
            // Only the descendants move; the topic itself keeps its place, as the anchor of the
            // clamp.
            _ShiftChildNeurons(shift, node, nullptr, 0, 0x07, nullptr, 0);
            if (outShift != nullptr)
                *outShift = shift;
        }
        co_return;
    }
    // Reached only without a quadrant: a clamped branch has already returned, so its callouts are
    // not arranged a second time.
    if (_IsCalloutsHidden() || (!ctx._IsPrepareMapType() && PlvIsTwoSidedFamily(parentFamily)))
        co_return;
    if (CPlvNeuron* callout = _GetFirstCalloutNeuron(node))
        _ArrangeLeadingCallouts(sub, callout, node, side, topic, rect, outShift);
    CPlvNeuron* owner = topic->_GetParentNeuron();
    // A callout hanging on a floating topic is also fitted against that topic, on an axis chosen
    // by the topic's family: vertical for an org chart, horizontal otherwise.
    if (PlvIsCallout(topic) && owner != nullptr && owner->_GetKindNeuron() == PLVNEURON_KIND_FLOATING) {
        const uint32_t ownerFamily = PlvGrowthFamily(owner->_GetEffectiveGrowthDir(true));
        _ArrangeFloatingCallout(sub, topic, node, ownerFamily == PLVGROWTH_ORGCHART ? PLVSIDE_SPLIT_VERT : 0, outShift);
    }
}

// Runs the layout once with the prepare flag and the flag of the half that the direction grows
// into, then puts the flags back.
CPlvMappingTask CPlvFormatter::_PrepareGrowthMapping(CPlvGrowthMappingCtx& ctx)
{
    const uint32_t saved = ctx.m_flags;
    const uint32_t side = PlvGrowthSide(ctx.m_direction);
    ctx.m_flags |= PLVGROWTH_PREPARE;
    // A split side counts as the right half for a map and as the lower half for the other
    // families. The half flags are added to those already set.
    if (PlvGrowthFamily(ctx.m_direction) == PLVGROWTH_MAP)
        ctx.m_flags |= side == PLVSIDE_SPLIT_HORZ || side == PLVSIDE_RIGHT ? PLVGROWTH_RIGHT_HALF : PLVGROWTH_LEFT_HALF;
    else
        ctx.m_flags |= side == PLVSIDE_SPLIT_VERT || side == PLVSIDE_DOWN ? PLVGROWTH_LOWER_HALF : PLVGROWTH_UPPER_HALF;
    // The run reads the flags from ctx, so they may be restored only after it has completed.
    co_await _GrowthMapping(ctx);
    ctx.m_flags = saved;
}

// Measures the branch and returns the smallest move that puts it on the quadrant's side of the
// anchor. The axes are treated separately, and a branch already on the right side gives 0.
CKwzPoint CPlvFormatter::_GetQuadrantShift(CPlvGrowthMappingCtx& ctx, uint32_t, CPlvNeuron*, node_type* node)
{
    CKwzRect extent;
    // With nothing to measure there is nothing to clamp, so the shift is zero.
    if (!_GetBranchBoundRect(m_viewIndex, m_showHide, &extent, 0, node, PLVBRANCH_NO_MARGINS | PLVBRANCH_SHOWN, 0,
                             ctx.m_stopNeuron, ctx.m_flags, &m_branchRects))
        return CKwzPoint(0, 0);
    const CKwzPoint& at = ctx.m_shiftPt;
    CKwzPoint shift(0, 0);
    // Which edges the quadrant keeps on the anchor's side: right of (1), left of (-1)
    // and below (1), above (-1); 0 leaves the axis free.
    int horz = 0;
    int vert = 0;
    // The ROUND variants clamp exactly like their plain counterparts.
    switch (ctx.m_quadrant) {
        case PLVQUADRANT_ROUND_RIGHT_BELOW:
        case PLVQUADRANT_RIGHT_BELOW:
            horz = 1;
            vert = 1;
            break;
        case PLVQUADRANT_ROUND_RIGHT_ABOVE:
        case PLVQUADRANT_RIGHT_ABOVE:
            horz = 1;
            vert = -1;
            break;
        case PLVQUADRANT_ROUND_LEFT_ABOVE:
        case PLVQUADRANT_LEFT_ABOVE:
            horz = -1;
            vert = -1;
            break;
        case PLVQUADRANT_ROUND_LEFT_BELOW:
        case PLVQUADRANT_LEFT_BELOW:
            horz = -1;
            vert = 1;
            break;
        case PLVQUADRANT_LEFT_OF: horz = -1; break;
        case PLVQUADRANT_RIGHT_OF: horz = 1; break;
        case PLVQUADRANT_ABOVE: vert = -1; break;
        case PLVQUADRANT_BELOW: vert = 1; break;
        default: return shift;
    }
    // With the anchor at x 500, a branch to be kept right of it whose left edge is 420 moves by
    // 80; one to be kept left of it whose right edge is 560 moves by -60.
    if (horz > 0 && at.x > extent.left)
        shift.x = at.x - extent.left;
    else if (horz < 0 && at.x < extent.right)
        shift.x = at.x - extent.right;
    if (vert > 0 && at.y > extent.top)
        shift.y = at.y - extent.top;
    else if (vert < 0 && at.y < extent.bottom)
        shift.y = at.y - extent.bottom;
    return shift;
}

// Sets up the column right of the owner's branch for one leading callout. For horizontal sides it
// returns false and leaves ctx untouched.
bool CPlvFormatter::_SetCalloutColumnQuadrant(CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* callout,
                                              node_type* owner)
{
    CPlvNeuron* ownerTopic = PlvNodeNeuron(owner);
    if (!PlvIsCallout(callout) || ownerTopic == nullptr)
        return false;
    CKwzRect box = ownerTopic->_GetRect(0);
    box.OffsetRect(ownerTopic->_GetMappingOffset(m_viewIndex));
    CKwzRect branch;
    // Callouts are left out of the measured branch, or the callout being placed would push the
    // column away from itself.
    if (_GetBranchBoundRect(m_viewIndex, m_showHide, &branch, 0, owner, PLVBRANCH_COLLAPSE | PLVBRANCH_NO_CALLOUTS, 0,
                            nullptr, 0, &m_branchRects))
        UnionMaxRect(box, branch);
    if (side < PLVSIDE_SPLIT_VERT)
        return false;
    // An owner branch ending at x 4000 puts the column at 5000. For sides past PLVSIDE_DOWN the
    // quadrant is cleared instead, so the overlap tests then yield zero.
    if (side <= PLVSIDE_DOWN) {
        const CKwzPoint at(box.right + 1000, box.bottom);
        ctx._SetShift(PLVQUADRANT_RIGHT_OF, &at);
    } else {
        ctx._SetShift(0, nullptr);
    }
    return true;
}

// Puts into ctx the edge that the callout's branch has to clear. It depends on the callout's
// present offset, so it must be set again after the callout has moved.
bool CPlvFormatter::_SetCalloutQuadrant(CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* owner,
                                        CPlvNeuron* callout)
{
    CKwzRect box = callout->_GetRect(0);
    box.OffsetRect(callout->_GetMappingOffset(m_viewIndex));
    // The margin is that of the callout's own boundary, which reaches beyond its box.
    const int64_t margin = BoundaryMargin(callout, m_showHide);
    const CKwzRect ownerBox = owner->_GetRect(0);
    CKwzPoint at(0, 0);
    uint8_t quadrant = 0;
    // For horizontal growth only the y of the anchor matters to the overlap tests: a box bottom of
    // 800 with margin 1020 gives 1820.
    if (side == PLVSIDE_SPLIT_HORZ || side == PLVSIDE_RIGHT) {
        at = CKwzPoint(box.right, box.bottom + margin);
        quadrant = PLVQUADRANT_BELOW;
    } else if (side == PLVSIDE_LEFT) {
        at = CKwzPoint(box.left, box.bottom + margin);
        quadrant = PLVQUADRANT_BELOW;
    } else if (side == PLVSIDE_SPLIT_VERT || side == PLVSIDE_DOWN) {
        at = CKwzPoint(ownerBox.right + margin, box.top);
        quadrant = PLVQUADRANT_RIGHT_OF;
    } else if (side == PLVSIDE_UP) {
        at = CKwzPoint(ownerBox.right + margin, box.bottom);
        quadrant = PLVQUADRANT_RIGHT_OF;
    }
    // A side that matches no case ends with quadrant 0, for which the overlap tests return zero.
    ctx._SetShift(quadrant, &at);
    return true;
}

// How far the branch of node reaches past the anchor in ctx, on one axis at most and never
// negative. It handles only the right-of and below quadrants.
CKwzPoint CPlvFormatter::_GetBranchOverlap(CPlvGrowthMappingCtx& ctx, node_type* node)
{
    CKwzRect extent;
    CKwzPoint overlap(0, 0);
    if (!_GetBranchBoundRect(m_viewIndex, m_showHide, &extent, 0, node, PLVBRANCH_NO_MARGINS | PLVBRANCH_SHOWN, 0,
                             ctx.m_stopNeuron, ctx.m_flags, &m_branchRects))
        return overlap;
    const CKwzPoint& at = ctx.m_shiftPt;
    // The anchor must lie within the branch's width: with a branch from 200 to 900 and the anchor
    // at 700 the overlap is 200; with the anchor at 100 or 900 it is 0.
    if (ctx.m_quadrant == PLVQUADRANT_RIGHT_OF && extent.left <= at.x && at.x < extent.right)
        overlap.x = extent.right - at.x;
    else if (ctx.m_quadrant == PLVQUADRANT_BELOW && at.y < extent.bottom)
        overlap.y = extent.bottom - at.y;
    return overlap;
}

namespace {

// The topic's outer box where the context sees it: at its layout offset in a prepare
// run, at its drawn place otherwise.
CKwzRect PlacedBox(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic, int32_t view)
{
    CKwzRect box = topic->_GetRect(0);
    box.OffsetRect(ctx._IsPrepareMapType() ? topic->_GetMappingOffset(view) : topic->_GetOffset(view));
    return box;
}

}  // namespace

// Like _GetBranchOverlap(), but measures the topic's own box without its children and also answers
// for the above quadrant, with the same formula as for below.
CKwzPoint CPlvFormatter::_GetNeuronOverlap(CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic)
{
    const CKwzRect box = PlacedBox(ctx, topic, m_viewIndex);
    const CKwzPoint& at = ctx.m_shiftPt;
    CKwzPoint overlap(0, 0);
    if (ctx.m_quadrant == PLVQUADRANT_RIGHT_OF && box.left <= at.x && at.x < box.right)
        overlap.x = box.right - at.x;
    else if ((ctx.m_quadrant == PLVQUADRANT_ABOVE || ctx.m_quadrant == PLVQUADRANT_BELOW) && at.y < box.bottom)
        overlap.y = box.bottom - at.y;
    return overlap;
}

CKwzPoint CPlvFormatter::_GetNeuronOverlapHorz(CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic)
{
    const CKwzRect box = PlacedBox(ctx, topic, m_viewIndex);
    // The distance that brings the box's left edge onto the anchor: left edge 4200 and anchor 5000
    // give 800. Unlike _GetNeuronOverlap(), it does not ask whether the box reaches the anchor.
    if (ctx.m_quadrant == PLVQUADRANT_RIGHT_OF && box.left <= ctx.m_shiftPt.x)
        return CKwzPoint(ctx.m_shiftPt.x - box.left, 0);
    return CKwzPoint(0, 0);
}

// Works in three steps: a prepare run with vertical growth moves the leading callouts into their
// column, then room is made for the given callout's branch, then the owner or its topic children
// give way. Each step resets the quadrant in ctx.
void CPlvFormatter::_ArrangeLeadingCallouts(CPlvGrowthMappingCtx& ctx, CPlvNeuron* callout, node_type* owner,
                                            uint32_t side, CPlvNeuron* ownerTopic, CKwzRect* rect, CKwzPoint* outShift)
{
    if (_GetFirstCalloutNode(owner) == nullptr || callout == nullptr || ownerTopic == nullptr)
        return;
    const bool prepare = ctx._IsPrepareMapType();
    if (prepare && side >= PLVSIDE_SPLIT_VERT) {
        for (std::size_t i = 0; i < owner->size(); ++i) {
            node_type* calloutNode = owner->child_at(i);
            CPlvNeuron* leading = PlvNodeNeuron(calloutNode);
            // Leading callouts form an unbroken run, so the first other child ends it.
            if (!PlvIsCallout(leading))
                break;
            _SetCalloutColumnQuadrant(ctx, side, leading, owner);
            const CKwzPoint shift = _GetNeuronOverlapHorz(ctx, leading);
            if (shift.x == 0 && shift.y == 0)
                continue;
            // The callout moved, not its owner: the tail is taken where both now stand.
            _ShiftNeuronBranch(shift, calloutNode, 0x07);
            _CalcCalloutTailPt(leading, ownerTopic, ctx.m_sequence, prepare, nullptr);
            // Measured after the move, so that rect grows to the callout's new place, including
            // its branch where it has one.
            CKwzRect box = leading->_GetRect(0);
            box.OffsetRect(leading->_GetMappingOffset(m_viewIndex));
            CKwzRect branch;
            if (!calloutNode->empty() && _GetBranchBoundRect(m_viewIndex, m_showHide, &branch, 0, calloutNode,
                                                             PLVBRANCH_COLLAPSE, 0, nullptr, 0, &m_branchRects))
                UnionMaxRect(box, branch);
            if (rect != nullptr) {
                rect->right = std::max(rect->right, box.right);
                rect->bottom = std::max(rect->bottom, box.bottom);
            }
        }
    }
    node_type* calloutNode = _FindNode(callout);
    // A callout without children has no branch to make room for, and ctx is then left as it was.
    if (calloutNode != nullptr && !calloutNode->empty() && _SetCalloutQuadrant(ctx, side, ownerTopic, callout)) {
        const CKwzPoint overlap = _GetBranchOverlap(ctx, calloutNode);
        if (overlap.x != 0 || overlap.y != 0) {
            // Taken before the chain moves; the overlap is added by hand below. Offset y 300,
            // height 200 and overlap 50 ask for a bottom of at least 550.
            const CKwzPoint at = ownerTopic->_GetMappingOffset(m_viewIndex);
            const CKwzRect outer = ownerTopic->_GetRect(0);
            if (rect != nullptr) {
                if (side < PLVSIDE_SPLIT_VERT)
                    rect->bottom = std::max(rect->bottom, at.y + outer.Height() + overlap.y);
                else
                    rect->right = std::max(rect->right, at.x + outer.Width() + overlap.x);
            }
            if (outShift != nullptr)
                *outShift = overlap;
            // Acts only when the owner is itself a callout. For an ordinary topic it does nothing,
            // and the shift reaches the topic children through *outShift further down.
            _ShiftCalloutChain(overlap, owner, true);
            _CalcCalloutTailPt(callout, ownerTopic, ctx.m_sequence, prepare, &overlap);
        }
    }
    if (PlvIsCallout(ownerTopic)) {
        // Head callouts and floating callouts are not fitted against the owner's box. The quadrant
        // is set anew because the steps above may have moved the callout or changed the anchor.
        if (!_IsHeadCallout(callout) && !_IsFloatingCallout(callout) &&
            _SetCalloutQuadrant(ctx, side, ownerTopic, callout)) {
            const CKwzPoint overlap = _GetNeuronOverlap(ctx, ownerTopic);
            if (overlap.x != 0 || overlap.y != 0) {
                // Here the whole rect moves with the chain instead of growing.
                if (rect != nullptr)
                    rect->OffsetRect(overlap);
                _ShiftCalloutChain(overlap, owner, false);
            }
        }
    } else if (outShift != nullptr) {
        // Also covers a shift that the caller already held in *outShift, not just one written
        // above.
        if (outShift->x != 0 || outShift->y != 0) {
            // The owner's only child is the leading callout, as the guard at the top ensured, so
            // there is no topic to extend the branch and the bottom falls back to the owner's own.
            // This can shrink rect.
            _ShiftNeuronChildren(*outShift, owner, rect, side);
        } else if (owner->size() == 1 && side < PLVSIDE_SPLIT_VERT && rect != nullptr) {
            rect->bottom = ownerTopic->_GetMappingOffset(m_viewIndex).y + ownerTopic->_GetRect(0).Height();
        }
    }
}

// The counterpart of _ArrangeLeadingCallouts() for a callout on a floating topic. The floating
// topic holds its place, so overlaps are negated and the callout chain gives way to the left or
// upwards.
void CPlvFormatter::_ArrangeFloatingCallout(CPlvGrowthMappingCtx& ctx, CPlvNeuron* callout, node_type* node,
                                            uint32_t side, CKwzPoint* outShift)
{
    CPlvNeuron* floating = callout != nullptr ? callout->_GetParentNeuron() : nullptr;
    if (floating == nullptr || node == nullptr)
        return;
    if (!node->empty() && _SetCalloutQuadrant(ctx, side, floating, callout)) {
        const CKwzPoint overlap = _GetBranchOverlap(ctx, node);
        if (overlap.x != 0 || overlap.y != 0) {
            // An overlap of (200, 0) becomes a move of (-200, 0).
            const CKwzPoint shift(-overlap.x, -overlap.y);
            if (outShift != nullptr)
                *outShift = shift;
            _ShiftCalloutChain(shift, node, true);
            // Follows the chain's move and receives the same shift, so the tail fits the new
            // places.
            _CalcCalloutTailPt(callout, floating, ctx.m_sequence, ctx._IsPrepareMapType(), &shift);
            if (_IsFloatingCallout(callout))
                _ShiftLeadingCallouts(shift, node, PLVSHIFT_CALLOUTS);
        }
    }
    // The callout may just have moved, so the anchor is taken again from its present box before it
    // is compared with the floating topic.
    if (_SetCalloutQuadrant(ctx, side, floating, callout)) {
        // This test uses the floating topic's own box, and it runs even when the callout has no
        // children.
        const CKwzPoint overlap = _GetNeuronOverlap(ctx, floating);
        if (overlap.x != 0 || overlap.y != 0)
            _ShiftCalloutChain(CKwzPoint(-overlap.x, -overlap.y), node, false);
    }
}
