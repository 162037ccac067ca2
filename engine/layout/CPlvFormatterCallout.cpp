// Callout topics beside the topics they comment on: where a callout sits for the side
// its owner grows to, the room its owner makes for it, and the tail points that tie
// callouts to their owner's outline.
#include "engine/format/CPlvFormatter.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/layout/PlvCalloutTail.h"
#include "engine/model/neuron/CPlvNeuron.h"

namespace {

using node_type = CPlvFormatter::node_type;

}  // namespace

void CPlvFormatter::_PlaceCalloutNeuron(CPlvGrowthMappingCtx& ctx, CPlvNeuron* owner, uint32_t side,
                                        CPlvNeuron* callout, CKwzPoint* outShift)
{
    if (outShift != nullptr)
        *outShift = CKwzPoint(0, 0);
    if (callout == nullptr || owner == nullptr)
        return;
    const uint32_t family = PlvGrowthFamily(ctx.m_direction);
    const bool twoSided = PlvIsTwoSidedFamily(family);
    CKwzPoint localShift(0, 0);
    const bool atPlace = !ctx._IsPrepareMapType() || owner->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
    const CKwzPoint o = atPlace ? owner->_GetOffset(m_viewIndex) : owner->_GetMappingOffset(m_viewIndex);
    const CKwzRect ownerBox = owner->_GetNeuronBoundRect_Lock(0);
    const CKwzRect calloutBox = callout->_GetRect(0);
    const int64_t ow = ownerBox.Width();
    const int64_t oh = ownerBox.Height();
    const int64_t kw = calloutBox.Width();
    const int64_t kh = calloutBox.Height();
    // A callout above its owner takes the place the owner leaves by moving down, except
    // under two parents: one that stacks the owner upwards (an org chart growing up, or
    // the upper half of a split one) stacks its children by their bottoms, so the
    // callout goes above the owner there; and a two-sided one moved a one-sided owner so
    // in its prepare run, before its layout run places the callout again.
    const bool ownerStays =
        ctx.m_outerSide == PLVSIDE_UP ||
        (!twoSided && !ctx._IsPrepareMapType() && PlvIsTwoSidedFamily(PlvGrowthFamily(ctx.m_outerDirection)));
    int64_t x = 0;
    int64_t y = 0;
    if (side == PLVSIDE_SPLIT_HORZ || side == PLVSIDE_RIGHT) {
        x = o.x + (ow > kw ? (ow - kw) / 2 : 0);
    } else if (side == PLVSIDE_LEFT) {
        const int64_t right = o.x + ow;
        x = ow < kw ? right - kw : right - kw - (ow - kw) / 2;
    } else if (side <= PLVSIDE_DOWN) {
        x = o.x + ow + 1000;
    }
    if (side <= PLVSIDE_RIGHT) {
        if (o.y == 0 && !twoSided) {
            y = -1000 - kh;
        } else if (_IsHeadCallout(callout)) {
            y = o.y - 1000 - oh;
        } else if (_IsFloatingCallout(callout) || ownerStays) {
            y = o.y - 1000 - kh;
        } else {
            y = o.y;
            localShift = CKwzPoint(0, kh + 1000);
        }
    } else if (side == PLVSIDE_SPLIT_VERT || side == PLVSIDE_DOWN) {
        y = o.y + (oh > kh ? (oh - kh) / 2 : 0);
    } else if (side == PLVSIDE_UP) {
        const int64_t bottom = o.y + oh;
        y = oh < kh ? bottom - kh : bottom - kh - (oh - kh) / 2;
    }
    if (PLVMAPPINGDATANEURON* result = _GetResult(callout)) {
        result->SetHorzOffset(static_cast<int32_t>(x));
        result->SetVertOffset(static_cast<int32_t>(y));
        m_branchRects._Moved(callout);
    }
    const uint32_t ownerKind = owner->_GetKindNeuron();
    if ((localShift.x == 0 && localShift.y == 0) ||
        (ownerKind != PLVNEURON_KIND_TOPIC && ownerKind != PLVNEURON_KIND_CALLOUT))
        return;
    const PLVMAPPINGDATANEURON* ownerResult = _GetResult(owner);
    if (ctx._IsPrepareMapType() || (ownerResult != nullptr && ownerResult->GetVertOffset() != 0) || twoSided) {
        _MoveNeuron(owner, localShift);
        if (ctx.m_rect != nullptr)
            ctx.m_rect->OffsetRect(localShift);
    }
    if (outShift != nullptr)
        *outShift = localShift;
}

void CPlvFormatter::_CalcCalloutTailPt(CPlvNeuron* callout, CPlvNeuron* owner, node_type* sequence, bool prepare,
                                       const CKwzPoint* ownerShift)
{
    if (callout == nullptr || owner == nullptr)
        return;
    CKwzPoint tail(0, 0);
    _GetCalloutTailPoint(callout, owner, m_viewIndex, &tail, prepare, ownerShift, nullptr);
    if (PLVMAPPINGDATANEURON* result = _GetResult(callout))
        result->SetCalloutTailPt(tail);
    if (sequence == nullptr)
        return;
    for (std::size_t i = 0; i < sequence->size(); ++i) {
        CPlvNeuron* before = PlvNodeNeuron(sequence->child_at(i));
        if (before == callout)
            break;
        if (!PlvIsCallout(before))
            continue;
        if (PLVMAPPINGDATANEURON* result = _GetResult(before))
            result->SetCalloutTailPt(tail);
    }
}

void CPlvFormatter::_CalcLeadingCalloutTails(CPlvNeuron* owner, node_type* sequence, bool prepare,
                                             const CKwzPoint* ownerShift)
{
    if (sequence == nullptr)
        return;
    for (std::size_t i = 0; i < sequence->size(); ++i) {
        CPlvNeuron* child = PlvNodeNeuron(sequence->child_at(i));
        if (!PlvIsCallout(child))
            break;
        _CalcCalloutTailPt(child, owner, sequence, prepare, ownerShift);
    }
}

bool CPlvFormatter::_IsCalloutNarrower(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* owner, CPlvNeuron* callout,
                                       node_type* calloutNode)
{
    return PlvIsCallout(callout) && owner != nullptr && (calloutNode == nullptr || calloutNode->empty()) &&
           PlvGrowthFamily(ctx.m_outerDirection) == PLVGROWTH_MAP &&
           callout->_GetRect(0).Width() < owner->_GetRect(0).Width() && callout->_GetBoundaryType() == 0;
}

void CPlvFormatter::_AlignLeadingCallouts(const CPlvGrowthMappingCtx& ctx, node_type* node, const CKwzPoint& shift,
                                          bool keepAll)
{
    CPlvNeuron* owner = PlvNodeNeuron(node);
    if (owner == nullptr)
        return;
    // An org chart centres a child of a sideways family along its row after the child's
    // own branch placed the callouts above it: they go along, with their own branches.
    const bool sidewaysInOrgChart = PlvGrowthFamily(ctx.m_direction) == PLVGROWTH_ORGCHART &&
                                    !PlvIsTwoSidedFamily(PlvGrowthFamily(_GetChildGrowthDir(ctx, owner)));
    for (std::size_t i = 0; i < node->size(); ++i) {
        node_type* calloutNode = node->child_at(i);
        CPlvNeuron* callout = PlvNodeNeuron(calloutNode);
        if (!PlvIsCallout(callout))
            break;
        const bool hasBoundary = callout->_GetBoundaryType() != 0;
        if (!keepAll && (sidewaysInOrgChart || _IsCalloutNarrower(ctx, owner, callout, calloutNode))) {
            _ShiftNeuronBranch(shift, calloutNode, 0x07);
            if (hasBoundary) {
                _ShiftBoundaryPts(shift, callout);
                _MapNeuronCallouts(callout, 6, nullptr);
            }
        } else if (hasBoundary) {
            _MapNeuronCallouts(callout, 6, nullptr);
        }
    }
}
