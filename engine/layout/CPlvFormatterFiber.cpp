// Branch lines and collapse buttons of placed topics: the four points of the line from a
// parent to each child, the spreading of line starts over a centred parent, the two
// points of a parent's collapse button, and the finishing steps of a placed child.
#include <algorithm>

#include "engine/format/CPlvFormatter.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/neuron/CPlvNeuron.h"

namespace {

using node_type = CPlvFormatter::node_type;

// The stub of a branch line in the long-stub style, and the usual length of a line's
// first leg.
constexpr int64_t kLongStub = 2700;
constexpr int64_t kLeg = 1350;

// Where a line meets a topic's side: the bottom for an underline, else the middle.
int PositionOf(const CPlvNeuron* topic)
{
    return topic->_GetNeuronCatalog() == 0 ? 3 : 4;
}

CKwzPoint Centre(const CKwzRect& rect)
{
    return CKwzPoint(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
}

// Callers here pass side 0 for left, 1 for right, 2 for top and 3 for bottom.
CKwzPoint Aligned(const CKwzRect& rect, int side, int position)
{
    CKwzPoint point(0, 0);
    AlignToRectSide(point, rect, side, position);
    return point;
}

}  // namespace

// Computes the line from parent to child as four points: the start at the parent, the end of the
// first leg, the bend beside it, and the end at the child. Returns false without touching any
// points in a prepare run, for a child that is no ordinary topic, or with no parent. A null parent
// means the context's sequence neuron, and a negative side means the context's side.
bool CPlvFormatter::_CalcFiberPts(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, CPlvNeuron* parent,
                                  CKwzPoint* out, int side)
{
    if (ctx._IsPrepareMapType() || child == nullptr || !PlvIsOrdinaryTopic(child))
        return false;
    if (parent == nullptr)
        parent = ctx._GetSequenceNeuron();
    if (parent == nullptr)
        return false;
    const int64_t s = side < 0 ? ctx._GrowthDirectionSide() : side;
    const uint32_t direction = _GetChildGrowthDir(ctx, parent);
    const uint32_t family = PlvGrowthFamily(direction);
    // The side the parent's children grow to. A split direction names no single side, so s decides
    // when it lies on the same axis, and otherwise the side the child was mapped to.
    int64_t t = PlvGrowthSide(direction);
    if (t == PLVSIDE_SPLIT_HORZ)
        t = s <= PLVSIDE_RIGHT ? s : child->_GetMappingGrowthSide();
    else if (t == PLVSIDE_SPLIT_VERT)
        t = s > PLVSIDE_RIGHT ? s : child->_GetMappingGrowthSide();

    CKwzRect parentBox = parent->_GetNeuronBoundRect_Lock(0);
    // An org chart line joins top and bottom edges, so those come from the internal bounds, while
    // the width stays that of the full bounds.
    if (family == PLVGROWTH_ORGCHART) {
        CKwzRect internal;
        parent->_GetInternalBoundRect(&internal, 0);
        parentBox.top = internal.top;
        parentBox.bottom = internal.bottom;
    }
    parentBox.OffsetRect(parent->_GetOffset(m_viewIndex));
    CKwzRect childBox = child->_GetNeuronBoundRect_Lock(0);
    childBox.OffsetRect(child->_GetOffset(m_viewIndex));
    int64_t outW = 0;
    int64_t outH = 0;
    // The outset is how far the shape needs the first leg lengthened. With an outset of 300 and
    // the usual leg of 1350, the leg of a line growing right from the parent's edge is 1650 long.
    parent->_GetShapeOutset(&outW, &outH, static_cast<uint32_t>(t));
    const int parentPos = PositionOf(parent);
    const int childPos = PositionOf(child);
    const bool parentUnderline = parent->_GetNeuronCatalog() == 0;
    const bool childUnderline = child->_GetNeuronCatalog() == 0;
    const uint32_t anchor = parent->_GetFiberAnchor();
    const int64_t stub = child->_GetFiberCatalog() == 2 ? kLongStub : 1;
    const bool left = t == PLVSIDE_LEFT;
    CKwzPoint pt[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    if (family == PLVGROWTH_MAP) {
        // Map lines run left or right only; if t is neither, s decides, and whatever is not left
        // is drawn to the right.
        const int64_t e = t == PLVSIDE_LEFT || t == PLVSIDE_RIGHT ? t : s;
        // Anchor 0 starts at the parent's edge facing the child. Anchors 1 and 2 start inside the
        // parent, at its centre or on its underline, and end at the child's centre or underline in
        // the same way.
        if (anchor == 0) {
            pt[0] = Aligned(parentBox, left ? 0 : 1, parentPos);
            pt[1] = CKwzPoint(pt[0].x + (left ? -(outW + kLeg) : outW + kLeg), pt[0].y);
            pt[3] = Aligned(childBox, left ? 1 : 0, s == t ? childPos : parentPos);
        } else if (anchor == 1 || anchor == 2) {
            if (parentUnderline) {
                // Under an underlined parent the line starts at the end of the underline away from
                // the child and runs along it, except for PLVGROWTH_DIR_MAP, which starts at the
                // left end for both sides.
                const int64_t x = parent->_GetGrowthDir() == PLVGROWTH_DIR_MAP ? parentBox.left
                                  : left                                       ? parentBox.right
                                                                               : parentBox.left;
                pt[0] = CKwzPoint(x, parentBox.bottom);
            } else {
                pt[0] = Centre(parentBox);
            }
            const int64_t leg = stub + outW;
            pt[1] = CKwzPoint(pt[0].x + (e == PLVSIDE_LEFT ? -leg : leg), pt[0].y);
            pt[3] = childUnderline ? CKwzPoint(s == PLVSIDE_LEFT ? childBox.right : childBox.left, childBox.bottom)
                                   : Centre(childBox);
        }
        // The bend lies one unit beyond the first leg, at the height of the child's end: a leg
        // ending at x 6650 and growing right gives 6651.
        pt[2] = CKwzPoint(e == PLVSIDE_LEFT ? pt[1].x - 1 : pt[1].x + 1, pt[3].y);
    } else if (family == PLVGROWTH_TREE) {
        // Tree lines leave downwards from near the corner away from the growth, then turn sideways
        // to the child. A shape that is not rectangular takes the start from its side instead of
        // its bottom edge.
        if (_HasNonRectShape(parent))
            pt[0] = Aligned(parentBox, left ? 1 : 0, parentPos);
        else
            pt[0] = Aligned(parentBox, 3, left ? 1 : 0);
        pt[0].x += left ? -500 : 500;
        pt[1] = CKwzPoint(pt[0].x, pt[0].y + kLeg + outH);
        pt[3] = Aligned(childBox, left ? 1 : 0, childPos);
        pt[2] = CKwzPoint(left ? pt[1].x - 1 : pt[1].x + 1, pt[3].y);
        // Keeps the bend below the first leg when the child sits close to its parent. If the leg
        // ends at y 3350 and the child's end is at 3000, the bend goes to 3351 while the child's
        // end stays at 3000.
        if (pt[2].y < pt[1].y)
            pt[2].y = pt[1].y + 1;
        if (left)
            pt[3].x -= 1;
    } else if (family == PLVGROWTH_CLASS) {
        if (anchor == 0) {
            pt[0] = Aligned(parentBox, left ? 0 : 1, parentPos);
            pt[1] = CKwzPoint(pt[0].x + (left ? -(outW + kLeg) : outW + kLeg), pt[0].y);
            pt[3] = Aligned(childBox, left ? 1 : 0, childPos);
        } else if (anchor == 1 || anchor == 2) {
            pt[0] = parentUnderline ? CKwzPoint(left ? parentBox.right : parentBox.left, parentBox.bottom)
                                    : Centre(parentBox);
            pt[1] = CKwzPoint(pt[0].x + (left ? -stub : stub + outW), pt[0].y);
            pt[3] =
                childUnderline ? CKwzPoint(left ? childBox.right : childBox.left, childBox.bottom) : Centre(childBox);
        }
        pt[2] = CKwzPoint(left ? pt[1].x - 1 : pt[1].x + 1, pt[3].y);
    } else if (family == PLVGROWTH_ORGCHART) {
        // The same four points turned by a quarter: the first leg runs up or down, and the bend
        // takes the child's x and lies one unit past the leg in y.
        const bool up = t == PLVSIDE_UP;
        if (anchor == 0) {
            pt[0] = Aligned(parentBox, up ? 2 : 3, 4);
            pt[1] = CKwzPoint(pt[0].x, pt[0].y + (up ? -(outH + kLeg) : outH + kLeg));
            pt[3] = Aligned(childBox, up ? 3 : 2, 4);
        } else if (anchor == 1 || anchor == 2) {
            pt[0] = parentUnderline
                        ? CKwzPoint(parentBox.left + parentBox.Width() / 2, up ? parentBox.top : parentBox.bottom)
                        : Centre(parentBox);
            pt[1] = CKwzPoint(pt[0].x, pt[0].y + (up ? -stub : stub + outH));
            pt[3] = childUnderline
                        ? CKwzPoint(childBox.left + childBox.Width() / 2, up ? childBox.bottom : childBox.top)
                        : Centre(childBox);
        }
        pt[2] = CKwzPoint(pt[3].x, up ? pt[1].y - 1 : pt[1].y + 1);
    }
    // A caller's array takes the place of the child's stored points, which then stay as they were.
    // It needs room for four points.
    if (out != nullptr) {
        std::copy(pt, pt + 4, out);
    } else if (PLVMAPPINGDATANEURON* result = _GetResult(child)) {
        result->SetFiberPt(pt);
    }
    return true;
}

// Sets the two points of the collapse button from the topic's placed box, so the topic must have
// its offset already. A topic whose children include no ordinary topic, only callouts for
// instance, keeps whatever points it had.
void CPlvFormatter::_CalcCollapsePts(const CPlvGrowthMappingCtx& ctx, node_type* node)
{
    CPlvNeuron* topic = PlvNodeNeuron(node);
    if (topic == nullptr || node->empty())
        return;
    bool hasTopic = false;
    for (std::size_t i = 0; i < node->size() && !hasTopic; ++i) {
        CPlvNeuron* child = PlvNodeNeuron(node->child_at(i));
        hasTopic = child != nullptr && child->_GetKindNeuron() == PLVNEURON_KIND_TOPIC;
    }
    if (!hasTopic)
        return;
    const uint32_t direction = _GetChildGrowthDir(ctx, topic);
    const bool sameFamily = PlvGrowthFamily(ctx.m_direction) == PlvGrowthFamily(direction);
    const uint32_t ctxSide = ctx._GrowthDirectionSide();
    uint32_t s = PlvGrowthSide(direction);
    // A split direction takes the context's side only if both use the same family, and right or
    // down otherwise. If the context lies on the other axis, s stays split and is treated below as
    // right or down.
    if (s == PLVSIDE_SPLIT_HORZ && ctxSide <= PLVSIDE_RIGHT)
        s = sameFamily ? ctxSide : PLVSIDE_RIGHT;
    else if (s == PLVSIDE_SPLIT_VERT && ctxSide > PLVSIDE_RIGHT)
        s = sameFamily ? ctxSide : PLVSIDE_DOWN;
    CKwzRect box = topic->_GetNeuronBoundRect_Lock(0);
    const bool org = PlvGrowthFamily(direction) == PLVGROWTH_ORGCHART;
    if (org) {
        CKwzRect internal;
        topic->_GetInternalBoundRect(&internal, 0);
        box.top = internal.top;
        box.bottom = internal.bottom;
    }
    int64_t outW = 0;
    int64_t outH = 0;
    topic->_GetShapeOutsetSize(&outW, &outH);
    const CKwzPoint offset = topic->_GetOffset(m_viewIndex);
    box.OffsetRect(offset);
    const int64_t halfLine = topic->_GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC) / 2;
    PLVMAPPINGDATANEURON* result = _GetResult(topic);
    if (result == nullptr)
        return;
    if (!org) {
        CKwzPoint a = Aligned(box, s == PLVSIDE_LEFT ? 0 : 1, PositionOf(topic));
        // The height comes from the topic's collapse depth, not from the aligned point, of which
        // only x is kept.
        a.y = offset.y + topic->_GetCollapseDepth(m_showHide);
        const CKwzPoint b(a.x + (s == PLVSIDE_LEFT ? -(halfLine + 1000) : outW + halfLine + 1000), a.y + 600);
        result->SetCollapsePt(0, b);
        result->SetCollapsePt(1, b);
    } else {
        const bool up = s == PLVSIDE_UP;
        const CKwzPoint a = Aligned(box, up ? 2 : 3, 4);
        // Here the two points differ: the first lies on the topic's edge, the second half a line
        // width plus 1000 away from it.
        result->SetCollapsePt(0, a);
        result->SetCollapsePt(1, CKwzPoint(a.x, a.y + (up ? -(halfLine + 1000) : halfLine + 1000)));
    }
}

// Computes the lines of the direct children again, now that the parent stands in its place, and
// spreads them afterwards if the parent's anchor is 2.
void CPlvFormatter::_CalcChildFiberPts(const CPlvGrowthMappingCtx& ctx, node_type* node)
{
    CPlvNeuron* parent = PlvNodeNeuron(node);
    if (parent == nullptr)
        return;
    for (std::size_t i = 0; i < node->size(); ++i) {
        CPlvNeuron* child = PlvNodeNeuron(node->child_at(i));
        if (child == nullptr)
            continue;
        // With equal growth directions the context's side holds for the child. Otherwise the side
        // is the one the parent was mapped to, overruled by the side of its children's direction
        // unless that one is split.
        if (child->_GetGrowthDir() == parent->_GetGrowthDir()) {
            _CalcFiberPts(ctx, child, parent, nullptr, -1);
            continue;
        }
        uint32_t side = parent->_GetMappingGrowthSide();
        const uint32_t directionSide = PlvGrowthSide(_GetChildGrowthDir(ctx, parent));
        if (side != directionSide && directionSide != PLVSIDE_SPLIT_HORZ && directionSide != PLVSIDE_SPLIT_VERT)
            side = directionSide;
        _CalcFiberPts(ctx, child, parent, nullptr, static_cast<int>(side));
    }
    // Comes last because it shifts the points that the loop has just stored.
    if (parent->_GetFiberAnchor() == 2)
        _SpreadFiberStarts(ctx, node);
}

// Moves the first leg's end and the bend of each topic child's line by a step that depends on the
// child's place in the list; the start and the child's end stay. The shift is added to the stored
// points, so each run needs fresh ones from _CalcFiberPts, or the shifts add up.
void CPlvFormatter::_SpreadFiberStarts(const CPlvGrowthMappingCtx& ctx, node_type* node)
{
    CPlvNeuron* parent = PlvNodeNeuron(node);
    if (parent == nullptr || parent->_GetFiberAnchor() != 2)
        return;
    const uint32_t direction = _GetChildGrowthDir(ctx, parent);
    const uint32_t family = PlvGrowthFamily(direction);
    const uint32_t sm = parent->_GetMappingGrowthSide();
    const bool twoSided = PlvIsTwoSidedFamily(family);
    // When split, the children lie on both sides of the parent and each side is counted as its own
    // group; m counts those not on the left or upper side.
    const bool split = twoSided && !ctx._IsPrepareMapType() && (sm == PLVSIDE_SPLIT_HORZ || sm == PLVSIDE_SPLIT_VERT);
    int64_t n = 0;
    int64_t m = 0;
    for (std::size_t i = 0; i < node->size(); ++i) {
        CPlvNeuron* child = PlvNodeNeuron(node->child_at(i));
        if (child == nullptr || child->_GetKindNeuron() != PLVNEURON_KIND_TOPIC)
            continue;
        ++n;
        const uint32_t side = child->_GetMappingGrowthSide();
        if (split && side != PLVSIDE_LEFT && side != PLVSIDE_UP)
            ++m;
    }
    if (n <= 1)
        return;
    // The fuller side sets the step for both. With at least two topics the count is 1 or more, so
    // the divisions below cannot be by zero.
    const int64_t count = split ? std::max(m, n - m) : n;
    const CKwzRect box = parent->_GetNeuronBoundRect_Lock(0);
    int64_t dx = 0;
    int64_t dy = 0;
    // The spread stays within half the parent's width. At a width of 6000 and five children on one
    // side, the step is 3000 / 3 = 1000 in a map and 3000 / 5 = 600 in a tree or class layout.
    if (family == PLVGROWTH_MAP)
        dx = (box.Width() / 2) / ((count + 1) / 2);
    else if (family == PLVGROWTH_TREE || family == PLVGROWTH_CLASS)
        dx = (box.Width() / 2) / count;
    if (family != PLVGROWTH_ORGCHART && sm == PLVSIDE_LEFT)
        dx = -dx;
    if (family == PLVGROWTH_ORGCHART) {
        dy = (box.Height() / 2) / ((count + 1) / 2);
        if (sm == PLVSIDE_UP)
            dy = -dy;
    }
    int64_t k = 0;
    int64_t j = 0;
    for (std::size_t i = 0; i < node->size(); ++i) {
        CPlvNeuron* child = PlvNodeNeuron(node->child_at(i));
        if (child == nullptr || child->_GetKindNeuron() != PLVNEURON_KIND_TOPIC)
            continue;
        const uint32_t side = child->_GetMappingGrowthSide();
        const bool near = side == PLVSIDE_LEFT || side == PLVSIDE_UP;
        const bool far =
            side == PLVSIDE_SPLIT_HORZ || side == PLVSIDE_RIGHT || side == PLVSIDE_SPLIT_VERT || side == PLVSIDE_DOWN;
        int halfStep = 0;
        if (!twoSided) {
            // The first child gets the largest shift and the last one none: three children get 2,
            // 1 and 0 steps.
            j = n - k - 1;
        } else if (!split) {
            // The index climbs over the first half and falls over the second, where an extra half
            // step keeps the lines from meeting those of the first. Five children with a step of
            // 1000 are shifted by 0, 1000, 2000, 1500 and 0.
            const int64_t g = (n + 1) / 2;
            j = k < g ? k % g : n - k - 1;
            halfStep = k >= g ? 1 : 0;
        } else if (far) {
            // k runs over the topics of both sides, so this numbering expects the far group first
            // in the list and the near group after it. With four on each side and a step of 1500,
            // the far ones get 0, 1500, 2250 and 0, and the near ones the same values negated.
            const int64_t g = (count + 1) / 2;
            j = k < g ? k % g : count - k - 1;
            halfStep = k >= g ? 1 : 0;
        } else if (near) {
            // With every topic child on this side there is no group to count in.
            const int64_t g = (n - count + 1) / 2;
            // The test of g also keeps the remainder from dividing by zero.
            j = g > 0 && k - count < g ? (k - count) % g : n - k - 1;
            j = -j;
            halfStep = k - count >= g ? -1 : 0;
        }
        // A child on no side (which a split pass does not leave) keeps the index of the
        // child before it; the first such child takes no spread.
        ++k;
        // Index 0 means no shift at all; a half step is dropped with it.
        if (j == 0)
            continue;
        CKwzPoint offset(dx * j + halfStep * (dx / 2), dy * j + halfStep * (dy / 2));
        if (PLVMAPPINGDATANEURON* result = _GetResult(child)) {
            CKwzPoint points[4];
            result->GetFiberPt(points);
            points[1] = CKwzPoint(points[1].x + offset.x, points[1].y + offset.y);
            points[2] = CKwzPoint(points[2].x + offset.x, points[2].y + offset.y);
            result->SetFiberPt(points);
        }
    }
}

// Closes the layout of a child that has its place. The order matters: the lines to its children
// come before its collapse button only by convention of this sequence, but all of them read
// offsets, so the child and its branch must be placed first. A prepare run skips the boundary and
// the boundary's callouts, and stores no branch lines.
void CPlvFormatter::_FinishSideNeuron(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, CPlvNeuron* parent,
                                      node_type* node, uint32_t side)
{
    if (child == nullptr)
        return;
    const bool callout = child->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
    if (!ctx._IsPrepareMapType()) {
        // A callout with a root callout link gets no boundary from here.
        if (!(callout && child->_GetRootCalloutLink() != nullptr)) {
            // A child that grows another way than the context has its boundary shaped for its own
            // side, not for the side passed in.
            const uint32_t direction = _GetChildGrowthDir(ctx, child);
            _MapBoundary(child, node, direction == ctx.m_direction ? side : PlvGrowthSide(direction));
        }
        if (child->_GetKindNeuron() == PLVNEURON_KIND_TOPIC)
            _MapNeuronCallouts(child, 6, nullptr);
    }
    const bool hasChildren = node != nullptr && !node->empty();
    if (hasChildren)
        _CalcChildFiberPts(ctx, node);
    // The child's own line, with parent and side both taken from the context.
    _CalcFiberPts(ctx, child, nullptr, nullptr, -1);
    if (hasChildren)
        _CalcCollapsePts(ctx, node);
    // An owner with the ID 0 gets no tail drawn to it.
    if (callout && parent != nullptr && parent->_GetNeuronID() != 0)
        _CalcCalloutTailPt(child, parent, ctx.m_sequence, ctx._IsPrepareMapType(), nullptr);
}

// Org chart children need the same steps in the same order; the vertical differences are handled
// inside the functions called.
void CPlvFormatter::_FinishOrgChartNeuron(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, CPlvNeuron* parent,
                                          node_type* node, uint32_t side)
{
    _FinishSideNeuron(ctx, child, parent, node, side);
}

void CPlvFormatter::_GetSplitSideOffset(const CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* topic,
                                        const CKwzRect& rect, int32_t* value)
{
    // The start the enclosing pass handed down (the context's position hint); a
    // prepare run stacks from the topic itself.
    int64_t at = ctx.m_positionHint != nullptr && !ctx._IsPrepareMapType() ? ctx.m_positionHint->x : 0;
    // Leaves room for the topic in the middle when a map hands over to a side other than its own.
    // With a start of 1000, a width of 4000 and a spacing of 500, the value is 1000 + 4000 + 2 *
    // (500 + 1500) = 9000.
    if (side != ctx.m_outerSide && PlvGrowthFamily(ctx.m_outerDirection) == PLVGROWTH_MAP && side == PLVSIDE_SPLIT_HORZ)
        at += rect.Width() + 2 * (topic->_GetSpacingToParent() + 1500);
    *value = static_cast<int32_t>(at);
}

// Counterpart of _GetSplitSideOffset for the vertical axis: it starts from the hint's y and adds
// the topic's height plus twice its spacing and 1500, under an outer org chart only.
void CPlvFormatter::_GetSplitSideOffsetVert(const CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* topic,
                                            const CKwzRect& rect, int32_t* value)
{
    int64_t at = ctx.m_positionHint != nullptr && !ctx._IsPrepareMapType() ? ctx.m_positionHint->y : 0;
    if (side != ctx.m_outerSide && PlvGrowthFamily(ctx.m_outerDirection) == PLVGROWTH_ORGCHART &&
        side == PLVSIDE_SPLIT_VERT)
        at += rect.Height() + 2 * (topic->_GetSpacingToParent() + 1500);
    *value = static_cast<int32_t>(at);
}
