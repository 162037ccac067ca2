// The running rectangle of the tree and class passes: where it starts beside the parent,
// where a child goes in it and how it grows, the area a child's sub-branch starts from,
// and the finishing of a placed child (boundary margin, boundary, callouts, branch line,
// collapse points, tail).
#include <algorithm>

#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"

namespace {

using node_type = CPlvFormatter::node_type;

// Added to the parent's own spacing to give the distance between parent and children; on the first
// level of a tree kFirstLevelExtra takes its place and is not added on top.
constexpr int64_t kSpacingExtra = 1500;
// The first main branch of a tree stands further off the central topic.
constexpr int64_t kFirstLevelExtra = 7000;
constexpr int64_t kSiblingExtra = 500;
// What a callout leaves between itself and the next stacked child.
constexpr int64_t kCalloutGap = 500;
// Extra room across the growth axis: _ApplyClassOffset widens the prepare rectangle by it, and
// _SetClassSubRect puts it on the right of a child that starts a tree branch.
constexpr int64_t kSideIndent = 1000;

// Half the topic's line width, by integer division, so a width of 3 gives 1. Placement moves a
// topic in by this much to keep its line inside the running rectangle.
int64_t HalfLine(const CPlvNeuron* topic)
{
    return topic->_GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC) / 2;
}

// A floating topic has the offsets of its result set to 0 by _MapFloatingNeuron, so its place is
// read from _GetOffset instead of the mapping offset. The parent must not be null.
CKwzPoint ParentPosition(CPlvNeuron* parent, int32_t view)
{
    return parent->_GetKindNeuron() == PLVNEURON_KIND_FLOATING ? parent->_GetOffset(view)
                                                               : parent->_GetMappingOffset(view);
}

// A topic child grows the rectangle by its box (less the half line on the far edges).
void GrowByChild(CKwzRect& rect, const CKwzPoint& at, int64_t w, int64_t h, int64_t half)
{
    rect.left = std::min(rect.left, at.x);
    // The half line in at.x cancels out here: with left 0, half 50 and w 1000, at.x is 50 and the
    // right edge becomes 1000. In the same way a stacked child moves the bottom down by exactly h.
    rect.right = std::max(rect.right, at.x + w - half);
    rect.top = std::min(rect.top, at.y);
    rect.bottom = std::max(rect.bottom, at.y + h - half);
}

// A callout stays where it was placed beside its owner (the centre's callouts start at the
// origin).
CKwzPoint CalloutPosition(CPlvNeuron* callout, int32_t view)
{
    const CPlvNeuron* parent = callout->_GetParentNeuron();
    if (parent != nullptr && parent->_GetNeuronID() == 0)
        return CKwzPoint(0, 0);
    return callout->_GetMappingOffset(view);
}

}  // namespace

// Starts from the context's rectangle when one is bound, otherwise from what the caller passed in.
// The bottom then becomes the parent's lower edge, so the next child stacks from under the parent,
// whatever was stacked before.
void CPlvFamilyMapping::_ResetTreeRect(const CPlvGrowthMappingCtx& ctx, uint32_t, CPlvNeuron* parent, CKwzRect& rect)
{
    if (ctx.m_rect != nullptr)
        rect = *ctx.m_rect;
    rect.bottom = ParentPosition(parent, m_fmt.m_viewIndex).y + parent->_GetRect(0).Height();
}

// Same reset as for the tree, but the edge that is put back depends on the side: sideways classes
// stack downwards and restart at the parent's bottom, upward and downward ones stack to the right
// and restart at the parent's right edge.
void CPlvFamilyMapping::_ResetClassRect(const CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* parent,
                                        CKwzRect& rect)
{
    if (ctx.m_rect != nullptr)
        rect = *ctx.m_rect;
    const CKwzPoint at = ParentPosition(parent, m_fmt.m_viewIndex);
    const CKwzRect box = parent->_GetRect(0);
    if (side <= PLVSIDE_RIGHT)
        rect.bottom = at.y + box.Height();
    else
        rect.right = at.x + box.Width();
}

void CPlvFamilyMapping::_StartTreeRect(const CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* parent,
                                       CPlvNeuron* child, CKwzRect& rect, const CKwzRect& box)
{
    // With a parent spacing of 2000 the gap is 9000 on level 1 and 3500 elsewhere. A null child
    // gets the smaller extra even on level 1.
    const int64_t gap =
        parent->_GetSpacingToParent() + (ctx.m_level == 1 && child != nullptr ? kFirstLevelExtra : kSpacingExtra);
    const int64_t down = parent->_GetSpacingBetweenSiblings() + kSiblingExtra;
    const bool callout = PlvIsCallout(child);
    // After the shift, a topic keeps the edge nearest the parent and a callout keeps the far one.
    // On the right side, a rectangle from 0 to 4000 with gap 3500 moves to 3500..7500; a box 2000
    // wide then gives 3500..5500 for a topic and 5500..7500 for a callout. The other branch
    // mirrors this.
    if (side == PLVSIDE_RIGHT) {
        rect.OffsetRect(gap, down);
        if (callout)
            rect.left = rect.right - box.Width();
        else
            rect.right = rect.left + box.Width();
    } else {
        rect.OffsetRect(-gap, down);
        if (callout)
            rect.right = rect.left + box.Width();
        else
            rect.left = rect.right - box.Width();
    }
    // The parent's local offsets are asked for only when the first child is a topic, not when it
    // is a callout or null.
    _ApplyBranchOffset(ctx, parent, rect, child != nullptr && !callout);
}

void CPlvFamilyMapping::_StartClassRect(const CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* parent,
                                        CPlvNeuron* child, CKwzRect& rect, const CKwzRect& box)
{
    const int64_t gap = parent->_GetSpacingToParent() + kSpacingExtra;
    const CKwzRect parentBox = parent->_GetRect(0);
    if (side <= PLVSIDE_RIGHT) {
        if (side == PLVSIDE_LEFT) {
            // Moving by the full width plus the gap leaves exactly the gap between the old and new
            // rectangles: 0..3000 with gap 3500 becomes -6500..-3500, and a box 2000 wide then
            // trims it to -5500..-3500.
            rect.OffsetRect(-(rect.Width() + gap), 0);
            rect.left = rect.right - box.Width();
        } else {
            rect.OffsetRect(rect.Width() + gap, 0);
            rect.right = rect.left + box.Width();
        }
        // _PlaceClassChild stacks from the bottom edge, so taking the parent's height off makes
        // the first child start level with the parent's top when the rectangle began as the
        // parent's box.
        rect.bottom -= parentBox.Height();
    } else {
        if (side == PLVSIDE_UP) {
            rect.OffsetRect(0, -(rect.Height() + gap));
            rect.top = rect.bottom - box.Height();
        } else {
            rect.OffsetRect(0, rect.Height() + gap);
            rect.bottom = rect.top + box.Height();
        }
        // The same for upward and downward classes, which stack from the right edge: the first
        // child starts at the parent's left edge.
        rect.right -= parentBox.Width();
    }
    _ApplyClassOffset(ctx, parent, rect, child != nullptr && !PlvIsCallout(child));
}

// The topic passed here is the parent whose children are being placed. A prepare run leaves the
// rectangle alone, so neither the hint nor the user's offsets enter its measurements.
void CPlvFamilyMapping::_ApplyBranchOffset(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic, CKwzRect& rect,
                                           bool localOffsets)
{
    if (ctx._IsPrepareMapType())
        return;
    // The start the enclosing pass handed down (the context's position hint).
    if (ctx.m_positionHint != nullptr)
        rect.OffsetRect(ctx.m_positionHint->x, ctx.m_positionHint->y);
    // _MapFloatingNeuron has already moved the rectangle it hands down by the floating topic's
    // local offsets; adding them here would count them twice.
    if (topic->_GetKindNeuron() != PLVNEURON_KIND_FLOATING && localOffsets && !topic->_GetTouchMapping())
        rect.OffsetRect(topic->_GetHorzLocalOffset(), topic->_GetVertLocalOffset());
}

// In a layout run this moves the rectangle by the hint and the parent's local offsets, without the
// touch test of _ApplyBranchOffset. In a prepare run it moves nothing and may only widen the
// rectangle.
void CPlvFamilyMapping::_ApplyClassOffset(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic, CKwzRect& rect,
                                          bool localOffsets)
{
    if (!ctx._IsPrepareMapType()) {
        if (ctx.m_positionHint != nullptr)
            rect.OffsetRect(ctx.m_positionHint->x, ctx.m_positionHint->y);
        if (topic->_GetKindNeuron() != PLVNEURON_KIND_FLOATING && localOffsets)
            rect.OffsetRect(topic->_GetHorzLocalOffset(), topic->_GetVertLocalOffset());
        return;
    }
    // Only an ordinary topic in a context whose side is PLVSIDE_SPLIT_VERT or higher gets the
    // extra width below; elsewhere the prepare rectangle stays as it is.
    if (topic->_GetKindNeuron() != PLVNEURON_KIND_TOPIC || ctx._GrowthDirectionSide() < PLVSIDE_SPLIT_VERT)
        return;
    const uint32_t own = PlvGrowthSide(m_fmt._GetChildGrowthDir(ctx, topic));
    const int64_t margin = HalfLine(topic) + kSideIndent;
    if (own == PLVSIDE_LEFT)
        rect.left -= margin;
    else if (own == PLVSIDE_SPLIT_HORZ || own == PLVSIDE_RIGHT)
        rect.right += margin;
}

// Returns the child's position and grows rect for the next one, so children must be placed in
// sequence order. The box supplies only width and height; its own origin is not used.
CKwzPoint CPlvFamilyMapping::_PlaceTreeChild(CPlvNeuron* child, uint32_t side, CKwzRect& rect, const CKwzRect& box)
{
    const int64_t w = box.Width();
    const int64_t h = box.Height();
    if (PlvIsOrdinaryTopic(child)) {
        const int64_t half = HalfLine(child);
        // Topics line up on the edge nearest the parent. On the left side, right edge 5500, w 2000
        // and half 50 give x 3550, while a narrower child of 1000 starts at 4550, so their right
        // edges stay in line.
        const CKwzPoint at(side == PLVSIDE_RIGHT ? rect.left + half : rect.right - w + half, rect.bottom + half);
        GrowByChild(rect, at, w, h, half);
        return at;
    }
    // A child that is neither a topic nor a callout keeps its own position and leaves the running
    // rectangle unchanged.
    if (!PlvIsCallout(child))
        return child->_GetMappingOffset(m_fmt.m_viewIndex);
    const CKwzPoint at = CalloutPosition(child, m_fmt.m_viewIndex);
    rect.left = std::min(rect.left, at.x);
    rect.top = std::min(rect.top, at.y);
    rect.right = std::max(rect.right, at.x + w);
    if (side == PLVSIDE_UP) {
        rect.bottom = std::max(rect.bottom, at.y + h);
        rect.bottom = std::min(rect.bottom, at.y - kCalloutGap);
    } else {
        rect.bottom = at.y + h;
        rect.top = std::max(rect.top, at.y + h + kCalloutGap);
    }
    return at;
}

// Sideways classes stack their topics downwards from rect.bottom. Upward and downward ones stack
// them to the right from rect.right, upward ones with their lower edges in line and downward ones
// with their upper edges in line.
CKwzPoint CPlvFamilyMapping::_PlaceClassChild(CPlvNeuron* child, uint32_t side, CKwzRect& rect, const CKwzRect& box)
{
    const int64_t w = box.Width();
    const int64_t h = box.Height();
    if (PlvIsOrdinaryTopic(child)) {
        const int64_t half = HalfLine(child);
        CKwzPoint at(0, 0);
        if (side == PLVSIDE_LEFT)
            at = CKwzPoint(rect.right - w + half, rect.bottom + half);
        else if (side <= PLVSIDE_RIGHT)
            at = CKwzPoint(rect.left + half, rect.bottom + half);
        else if (side == PLVSIDE_UP)
            at = CKwzPoint(rect.right + half, rect.bottom - h + half);
        else
            at = CKwzPoint(rect.right + half, rect.top + half);
        GrowByChild(rect, at, w, h, half);
        return at;
    }
    if (!PlvIsCallout(child))
        return child->_GetMappingOffset(m_fmt.m_viewIndex);
    const CKwzPoint at = CalloutPosition(child, m_fmt.m_viewIndex);
    rect.left = std::min(rect.left, at.x);
    rect.top = std::min(rect.top, at.y);
    // Each case below pushes the edge from which the next topic is placed past the callout and its
    // gap. On the right side, a callout at x 1000 and 800 wide sets right to 1800 and left to
    // 2300, so the rectangle is inverted until the next topic grows it again. Code reading its
    // width in between must allow for that.
    if (side == PLVSIDE_LEFT) {
        rect.right = std::max(rect.right, at.x + w);
        rect.bottom = std::max(rect.bottom, at.y + h);
        rect.right = std::min(rect.right, at.x - kCalloutGap);
    } else if (side <= PLVSIDE_RIGHT) {
        rect.right = at.x + w;
        rect.bottom = std::max(rect.bottom, at.y + h);
        rect.left = std::max(rect.left, at.x + w + kCalloutGap);
    } else if (side == PLVSIDE_UP) {
        rect.right = std::max(rect.right, at.x + w);
        rect.bottom = std::max(rect.bottom, at.y + h);
        rect.bottom = std::min(rect.bottom, at.y - kCalloutGap);
    } else {
        rect.right = std::max(rect.right, at.x + w);
        rect.bottom = at.y + h;
        rect.top = std::max(rect.top, at.y + h + kCalloutGap);
    }
    return at;
}

// Turns the running rectangle, in place, into the area from which the child's own branch starts.
// It expects the child to be placed already, since it works from the returned position. The
// child's own growth family decides which edges change; an unlisted family changes none.
void CPlvFamilyMapping::_SetTreeSubRect(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, uint32_t side,
                                        CKwzRect& rect, const CKwzRect& box, const CKwzPoint& at)
{
    const uint32_t direction = m_fmt._GetChildGrowthDir(ctx, child);
    const uint32_t family = PlvGrowthFamily(direction);
    const uint32_t t = PlvGrowthSide(direction);
    const int64_t half = HalfLine(child);
    const int64_t w = box.Width();
    const int64_t h = box.Height();
    if (family == PLVGROWTH_MAP || family == PLVGROWTH_TREE || family == PLVGROWTH_CLASS) {
        // For a topic placed from left 3500 with w 2000 and half 50, this gives 3550..5500. On the
        // other side a right edge of 5500 gives 3500..5450.
        if (side == PLVSIDE_RIGHT) {
            rect.left += half;
            rect.right = at.x + w - half;
        } else {
            rect.right -= half;
            rect.left = rect.right - w + half;
        }
    } else if (family == PLVGROWTH_ORGCHART) {
        if (t == PLVSIDE_UP) {
            rect.right = at.x + w;
            rect.top = at.y - half;
        } else if (t == PLVSIDE_SPLIT_VERT || t == PLVSIDE_DOWN) {
            rect.right = at.x + w;
            rect.bottom = at.y + h - half;
            // A child splitting up and down inside a sideways pass also gets its left edge set, so
            // the area is only as wide as the child less a half line.
            if (side != t && t == PLVSIDE_SPLIT_VERT)
                rect.left = rect.right - w + half;
        }
    }
}

// The class counterpart of _SetTreeSubRect. Edges that a case doesn't name keep the values of the
// running rectangle, and a map or tree child that doesn't grow sideways changes nothing.
void CPlvFamilyMapping::_SetClassSubRect(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, uint32_t side,
                                         CKwzRect& rect, const CKwzRect& box, const CKwzPoint& at)
{
    const uint32_t direction = m_fmt._GetChildGrowthDir(ctx, child);
    const uint32_t family = PlvGrowthFamily(direction);
    const uint32_t t = PlvGrowthSide(direction);
    const int64_t half = HalfLine(child);
    const int64_t w = box.Width();
    const int64_t h = box.Height();
    const bool horz = t <= PLVSIDE_RIGHT;
    switch (family) {
        case PLVGROWTH_MAP:
            if (!horz)
                break;
            if (t == PLVSIDE_LEFT) {
                rect.left = at.x - half;
            } else {
                rect.right = at.x + w - half;
                // Cuts the height to the child's own, because the running rectangle also covers
                // the siblings above. With bottom 2600 and h 600 the top becomes 2000.
                if (side != t && t == PLVSIDE_SPLIT_HORZ)
                    rect.top = rect.bottom - h;
            }
            // Inside an org chart the height is cut as well, measured from the edge that matches
            // the outer side: from the bottom when it grows up, from the top when it grows down or
            // splits.
            if (side != t && PlvGrowthFamily(ctx.m_outerDirection) == PLVGROWTH_ORGCHART) {
                if (ctx.m_outerSide == PLVSIDE_UP)
                    rect.top = rect.bottom - h;
                else if (ctx.m_outerSide == PLVSIDE_SPLIT_VERT || ctx.m_outerSide == PLVSIDE_DOWN)
                    rect.bottom = rect.top + h;
            }
            break;
        case PLVGROWTH_TREE:
            if (!horz)
                break;
            rect.left = at.x + half;
            // With at.x 3550 and w 2000 the right edge is 6550, or 5550 for a left-growing child
            // in a left-growing pass, which needs no indent on its right.
            rect.right = at.x + w + (t == PLVSIDE_LEFT && side == t ? 0 : kSideIndent);
            break;
        case PLVGROWTH_CLASS:
            if (t == PLVSIDE_LEFT)
                rect.left = at.x - half;
            else if (horz)
                rect.right = at.x + w - half;
            break;
        case PLVGROWTH_ORGCHART: _SetTreeSubRect(ctx, child, side, rect, box, at); break;
        default: break;
    }
}

// The boundary shift comes first, so that the boundary, callouts, branch line, collapse points and
// tail are worked out with the child in its final place. Both parent and node may be null: a null
// parent counts as not central, and a null node skips the steps that need children.
void CPlvFamilyMapping::_FinishStackedChild(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, CPlvNeuron* parent,
                                            node_type* node, CKwzRect& rect, uint32_t side, bool classForm)
{
    const bool prepare = ctx._IsPrepareMapType();
    const bool callout = PlvIsCallout(child);
    const bool hasBoundary = child->_GetBoundaryType() != 0;
    const bool boundariesShown = (m_fmt.m_showHide & PLVSHOWHIDE_BOUNDARIES) == 0;
    const bool central = parent != nullptr && parent->_GetNeuronID() == 0;
    const bool orgContext = classForm && PlvGrowthFamily(ctx.m_direction) == PLVGROWTH_ORGCHART;
    if (hasBoundary && boundariesShown) {
        CPlvSoma* boundary = PlvBoundaryItem(child);
        // An outline 300 wide gives a margin of 1150; without a boundary item it is 1000.
        const int64_t margin = (boundary != nullptr ? boundary->_GetOutlineWidth() / 2 : 0) + 1000;
        // Children of a class pass in an org chart stand side by side, so the margin moves them
        // along x; other stacks run downwards and use y.
        CKwzPoint shift = orgContext ? CKwzPoint(margin, 0) : CKwzPoint(0, margin);
        uint8_t flags = 0x07;
        if (callout) {
            // A callout of the centre stays where it is: its shift becomes zero, so the growth by
            // twice the shift below adds nothing either.
            if (!central)
                m_fmt._ShiftCalloutChain(shift, node, false);
            else
                shift = CKwzPoint(0, 0);
            flags = 0x15;
        }
        m_fmt._ShiftNeuronBranch(shift, node, flags);
        if (orgContext) {
            // Twice the shift, once for the child's move and once for the margin on its far side.
            // The bound rectangle is only ever enlarged to take this in.
            rect.right += 2 * shift.x;
            if (ctx.m_rect != nullptr) {
                ctx.m_rect->right = std::max(ctx.m_rect->right, rect.right);
                if (ctx._GrowthDirectionSide() == PLVSIDE_SPLIT_VERT || ctx._GrowthDirectionSide() == PLVSIDE_DOWN)
                    ctx.m_rect->bottom = std::max(ctx.m_rect->bottom, rect.bottom + margin);
            }
        } else {
            rect.bottom += 2 * shift.y;
            if (ctx.m_rect != nullptr) {
                // A callout that ends inside the bound rectangle still adds its margins: with
                // rect.bottom 4000, a bound bottom of 6000 and a shift of 1150, the bound bottom
                // becomes 8300. A topic in the same place leaves it at 6000.
                if (rect.bottom > ctx.m_rect->bottom)
                    ctx.m_rect->bottom = rect.bottom;
                else if (callout)
                    ctx.m_rect->bottom += 2 * shift.y;
            }
        }
    }
    if (hasBoundary && !boundariesShown)
        _HideSomaDiagrams(child, PLVHIDE_BOUNDARIES);
    // Boundaries are mapped in layout runs only, and not here for a callout with a root callout
    // link. A child that grows in the pass's direction uses the pass's side, since that may be one
    // half of a split; otherwise its own direction gives the side.
    if (hasBoundary && !prepare && !(callout && child->_GetRootCalloutLink() != nullptr)) {
        const uint32_t direction = m_fmt._GetChildGrowthDir(ctx, child);
        m_fmt._MapBoundary(child, node, direction == ctx.m_direction ? side : PlvGrowthSide(direction));
    }
    // The low bit of 0x21 makes _HideSomaDiagrams skip callouts that don't comment on a
    // relationship. For those that do, masking out 0x30 leaves mode 1, which hides the callout
    // topic together with its descendants.
    if ((m_fmt.m_showHide & PLVSHOWHIDE_RELATIONSHIPS) != 0 && child->_SomaExist(PLVITEM_KIND_RELATIONSHIP))
        _HideSomaDiagrams(child, 0x21);
    const bool hasChildren = node != nullptr && !node->empty();
    if (!prepare) {
        m_fmt._MapNeuronCallouts(child, 6, nullptr);
        if (hasChildren)
            m_fmt._SpreadFiberStarts(ctx, node);
    }
    // A class pass leaves branch lines and collapse points to its layout run; the tree pass
    // computes them in both runs.
    if (!classForm || !prepare) {
        m_fmt._CalcFiberPts(ctx, child, nullptr, nullptr, -1);
        if (hasChildren)
            m_fmt._CalcCollapsePts(ctx, node);
    }
    if (callout)
        m_fmt._CalcCalloutTailPt(child, parent, ctx.m_sequence, prepare, nullptr);
}
