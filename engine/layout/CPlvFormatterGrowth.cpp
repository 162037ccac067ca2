// Growth directions: the direction a child grows in inside a context, the dispatch of a
// context to the pass of its family, and the quadrant that ties a sub-branch of another
// direction to its topic.
#include "engine/format/CPlvFormatter.h"
#include "engine/layout/CPlvCalloutMapping.h"
#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"

// Settles which way a child grows, runs the mapping pass for a context's direction, and finds the
// anchor and quadrant for a sub-branch that turns away from its outer branch. The direction word
// drives all three: it is split into a side and a family, and the branches choose on those. The
// passes themselves run in a CPlvFamilyMapping built for the one call, so what must carry over
// between passes has to live in the context or the formatter. A context passed to a pass must
// outlive the returned task, since it is held by reference.
uint32_t CPlvFormatter::_GetChildGrowthDir(const CPlvGrowthMappingCtx& ctx, const CPlvNeuron* child) const
{
    // Zero means the child sets no direction of its own; it then inherits the context's, as does a
    // null child.
    uint32_t direction = child != nullptr ? child->_GetGrowthDir() : 0;
    if (direction == 0)
        direction = ctx.m_direction;
    const uint32_t halves = ctx.m_flags & PLVGROWTH_HALVES;
    const uint32_t side = PlvGrowthSide(direction);
    // A layout run keeps a split word (its passes resolve the side per child); a prepare
    // run places every child on the half it prepares.
    if (halves == 0 || !ctx._IsPrepareMapType() || (side != PLVSIDE_SPLIT_HORZ && side != PLVSIDE_SPLIT_VERT))
        return direction;
    const bool org = PlvGrowthFamily(direction) == PLVGROWTH_ORGCHART;
    // One right or lower bit selects the far words for both axes. With only the right half set, a
    // horizontally split child becomes PLVGROWTH_DIR_MAP_RIGHT, while a vertically split one keeps
    // its word because vert is false.
    const bool far = (halves & (PLVGROWTH_RIGHT_HALF | PLVGROWTH_LOWER_HALF)) != 0;
    const uint32_t horzHalf = far ? PLVGROWTH_RIGHT_HALF : PLVGROWTH_LEFT_HALF;
    const uint32_t vertHalf = far ? PLVGROWTH_LOWER_HALF : PLVGROWTH_UPPER_HALF;
    const uint32_t horzWord = far ? PLVGROWTH_DIR_MAP_RIGHT : PLVGROWTH_DIR_MAP_LEFT;
    const uint32_t vertWord = far ? PLVGROWTH_DIR_ORG_DOWN : PLVGROWTH_DIR_ORG_UP;
    const bool horz = (halves & horzHalf) != 0;
    const bool vert = (halves & vertHalf) != 0;
    // With a half set on both axes, a vertical split is narrowed only for an org chart; another
    // family's vertical split stays as it is.
    if (horz && vert) {
        if (org && side == PLVSIDE_SPLIT_VERT)
            return vertWord;
        return side == PLVSIDE_SPLIT_HORZ ? horzWord : direction;
    }
    if (horz)
        return side == PLVSIDE_SPLIT_HORZ ? horzWord : direction;
    return side == PLVSIDE_SPLIT_VERT ? vertWord : direction;
}

// Chooses by the exact direction word, not by family. A prepare run sends the one-sided map and
// org chart words through the class pass instead of their own; the two split words go on to their
// own pass in either run. A word not listed completes without mapping anything.
CPlvMappingTask CPlvFormatter::_GrowthMapping(CPlvGrowthMappingCtx& ctx)
{
    const bool prepare = ctx._IsPrepareMapType();
    switch (ctx.m_direction) {
        case PLVGROWTH_DIR_MAP:
            if (prepare)
                co_await _ClassMapping(ctx);
            co_await _MapSplitMapping(ctx);
            break;
        case PLVGROWTH_DIR_MAP_LEFT:
        case PLVGROWTH_DIR_MAP_RIGHT:
            if (prepare)
                co_await _ClassMapping(ctx);
            else
                co_await _MapSideMapping(ctx);
            break;
        case PLVGROWTH_DIR_TREE_LEFT:
        case PLVGROWTH_DIR_TREE_RIGHT: co_await _TreeMapping(ctx); break;
        case PLVGROWTH_DIR_CLASS_LEFT:
        case PLVGROWTH_DIR_CLASS_RIGHT: co_await _ClassMapping(ctx); break;
        case PLVGROWTH_DIR_ORG_SPLIT:
            if (prepare)
                co_await _ClassMapping(ctx);
            co_await _OrgChartSplitMapping(ctx);
            break;
        case PLVGROWTH_DIR_ORG_UP:
        case PLVGROWTH_DIR_ORG_DOWN:
            if (prepare)
                co_await _ClassMapping(ctx);
            else
                co_await _OrgChartMapping(ctx);
            break;
        default: break;
    }
}

namespace {

// True for a callout whose parent has ID 0. The child must not be null, but a missing parent is
// allowed and gives false.
bool IsCentreCallout(const CPlvNeuron* child)
{
    const CPlvNeuron* parent = child->_GetParentNeuron();
    return child->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT && parent != nullptr && parent->_GetNeuronID() == 0;
}

}  // namespace

// Both exits call _SetShift, so sub gets a shift, even an empty one, whatever the result. The
// result is true only for a nonzero quadrant. The edges come from rect; the child's own rectangle
// gives just its height. m_viewIndex must already name the view being laid out, because the
// mapping offset is read from it.
bool CPlvFormatter::_GetBranchShift(CPlvGrowthMappingCtx& sub, uint32_t outerDirection, uint32_t outerSide,
                                    CPlvNeuron* child, const CKwzRect& rect, bool addLocalOffsets)
{
    const uint32_t childSide = PlvGrowthSide(sub.m_direction);
    const uint32_t childFamily = PlvGrowthFamily(sub.m_direction);
    const uint32_t outerFamily = PlvGrowthFamily(outerDirection);
    // A branch continuing on the same side needs no shift, unless a child of a two-sided family
    // hangs under an outer family that is not two-sided.
    if (childSide == outerSide && (PlvIsTwoSidedFamily(outerFamily) || !PlvIsTwoSidedFamily(childFamily))) {
        sub._SetShift(0, nullptr);
        return false;
    }
    const CKwzRect outer = child->_GetRect(0);
    const int64_t childHeight = outer.Height();
    // Decides whether the child's bottom can line up with rect's: with rect from 0 to 300 and a
    // child 100 high, rect.bottom - childHeight gives 200. A child of 300 or more takes the other
    // edge instead.
    const bool lower = childHeight < rect.Height();
    const bool centreCallout = IsCentreCallout(child);
    const CKwzPoint mapping = child->_GetMappingOffset(m_viewIndex);
    const bool mapOrClass = outerFamily == PLVGROWTH_MAP || outerFamily == PLVGROWTH_CLASS;
    // The y of a vertical child beside a sideways outer branch.
    auto vertChildY = [&]() -> int64_t {
        if (mapOrClass)
            return childSide == PLVSIDE_SPLIT_VERT ? mapping.y : rect.top;
        if (outerFamily == PLVGROWTH_TREE)
            return lower ? rect.bottom - childHeight : rect.bottom;
        return rect.top;
    };
    // The x of a sideways child below or above a vertical outer branch.
    auto horzChildX = [&]() -> int64_t {
        if (childSide == PLVSIDE_LEFT)
            return rect.left;
        // A tree growing right starts from the left edge of rect, where other families growing
        // right start from its right edge.
        if (childSide == PLVSIDE_RIGHT)
            return childFamily == PLVGROWTH_TREE ? rect.left : rect.right;
        return mapping.x;
    };
    CKwzPoint anchor(0, 0);
    uint8_t quadrant = PLVQUADRANT_NONE;
    // These tests compare side values as ranges, so they depend on the numeric order of the
    // PLVSIDE constants; renumbering them changes which branch is taken.
    const bool horzOuter = outerSide <= PLVSIDE_RIGHT;
    const bool horzChild = childSide <= PLVSIDE_RIGHT;
    const bool vertChild = childSide >= PLVSIDE_SPLIT_VERT && childSide <= PLVSIDE_DOWN;
    // Must come before the left and right branches, which would otherwise give a sideways org
    // chart a quadrant. The anchor stays at the origin.
    if (horzOuter && outerFamily == PLVGROWTH_ORGCHART) {
        quadrant = PLVQUADRANT_NONE;
    } else if (outerSide == PLVSIDE_LEFT) {
        anchor.x = rect.right;
        if (childSide == PLVSIDE_UP) {
            anchor.y = rect.top;
            quadrant = centreCallout ? PLVQUADRANT_NONE : PLVQUADRANT_LEFT_BELOW;
        } else if (vertChild) {
            anchor.y = vertChildY();
            // A centre callout gets no quadrant here, so the result is false, yet the anchor
            // computed for it still reaches sub.
            quadrant = centreCallout ? PLVQUADRANT_NONE : PLVQUADRANT_LEFT_BELOW;
        } else if (horzChild) {
            if (outerFamily == PLVGROWTH_CLASS)
                anchor.y = rect.top;
            else if (childFamily == PLVGROWTH_MAP)
                anchor.y = lower ? rect.bottom - childHeight : rect.top;
            else
                anchor.y = rect.top;
            quadrant = PLVQUADRANT_LEFT_BELOW;
        }
    } else if (outerSide == PLVSIDE_SPLIT_VERT || outerSide == PLVSIDE_DOWN) {
        anchor.y = rect.top;
        if (vertChild) {
            quadrant = PLVQUADRANT_BELOW;
        } else if (horzChild) {
            // For a vertical outer branch the y is already fixed to one edge of rect, so only x
            // depends on the child's side.
            anchor.x = horzChildX();
            quadrant = centreCallout ? PLVQUADRANT_NONE : PLVQUADRANT_RIGHT_BELOW;
        }
    } else if (outerSide == PLVSIDE_UP) {
        anchor.y = rect.bottom;
        if (vertChild) {
            quadrant = PLVQUADRANT_ABOVE;
        } else if (horzChild) {
            anchor.x = horzChildX();
            quadrant = centreCallout ? PLVQUADRANT_NONE : PLVQUADRANT_RIGHT_ABOVE;
        }
    } else if (horzOuter) {
        anchor.x = rect.left;
        if (childSide == PLVSIDE_UP) {
            anchor.y = rect.top;
            quadrant = centreCallout ? PLVQUADRANT_NONE : PLVQUADRANT_RIGHT_BELOW;
        } else if (vertChild) {
            anchor.y = vertChildY();
            quadrant = centreCallout ? PLVQUADRANT_NONE : PLVQUADRANT_RIGHT_BELOW;
        } else if (horzChild) {
            if (outerFamily == PLVGROWTH_TREE) {
                anchor.y = childFamily == PLVGROWTH_MAP && lower ? rect.bottom - childHeight : rect.top;
                quadrant = PLVQUADRANT_RIGHT_BELOW;
            } else {
                anchor.y = rect.top;
                quadrant = PLVQUADRANT_RIGHT_OF;
            }
        }
    }
    // Applied after the anchor is chosen, so the child's local offsets move it in every branch,
    // including those that leave the quadrant at none.
    if (addLocalOffsets)
        anchor.Offset(child->_GetHorzLocalOffset(), child->_GetVertLocalOffset());
    sub._SetShift(quadrant, &anchor);
    return quadrant != 0;
}

CPlvMappingTask CPlvFormatter::_MapSplitMapping(CPlvGrowthMappingCtx& ctx)
{
    // The pass object lives in this coroutine's frame. Awaiting here, rather than returning the
    // inner task, keeps it alive until the pass has finished; the five wrappers below rely on the
    // same thing.
    CPlvFamilyMapping pass(*this);
    co_await pass._MapSplitMapping(ctx);
}

CPlvMappingTask CPlvFormatter::_MapSideMapping(CPlvGrowthMappingCtx& ctx)
{
    CPlvFamilyMapping pass(*this);
    co_await pass._MapSideMapping(ctx);
}

CPlvMappingTask CPlvFormatter::_TreeMapping(CPlvGrowthMappingCtx& ctx)
{
    CPlvFamilyMapping pass(*this);
    co_await pass._TreeMapping(ctx);
}

CPlvMappingTask CPlvFormatter::_ClassMapping(CPlvGrowthMappingCtx& ctx)
{
    CPlvFamilyMapping pass(*this);
    co_await pass._ClassMapping(ctx);
}

CPlvMappingTask CPlvFormatter::_OrgChartSplitMapping(CPlvGrowthMappingCtx& ctx)
{
    CPlvFamilyMapping pass(*this);
    co_await pass._OrgChartSplitMapping(ctx);
}

CPlvMappingTask CPlvFormatter::_OrgChartMapping(CPlvGrowthMappingCtx& ctx)
{
    CPlvFamilyMapping pass(*this);
    co_await pass._OrgChartMapping(ctx);
}

void CPlvFormatter::_MapNeuronCallouts(CPlvNeuron* topic, int mode, const CKwzPoint* shift)
{
    // The temporary is destroyed when this statement ends, so nothing may keep a pointer to it.
    CPlvCalloutMapping(*this)._MapNeuronCallouts(topic, mode, shift);
}
