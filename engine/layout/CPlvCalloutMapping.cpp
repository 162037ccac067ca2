/*
 * Moves callout topics, with their branches, to the boundary or relationship line they comment on,
 * and records the tail point that ties them to it. Work starts either from one topic's items or
 * from the final pass over the main branches, and both end in the same two placing methods. These
 * share the formatter's tree and results, and they act only on callouts found under the node in
 * m_mainBranches. The final pass finds a callout's item through its root callout link, so that
 * link must have been set by then.
 */
#include "engine/layout/CPlvCalloutMapping.h"

#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/PlvBoundaryOutline.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/layout/PlvCurveGeometry.h"
#include "engine/layout/PlvRelationshipLayout.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/model/soma/PLVMAPPINGDATABOUNDARY.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

using node_type = CPlvFormatter::node_type;

// Room left between the edge of the boundary and the facing side of the callout's box.
constexpr int64_t kCalloutGap = 1000;
// Shift flags: the branch with its fibre points and callouts, and for a boundary callout
// also its own leading callouts.
constexpr uint8_t kRelationshipShift = 7;
constexpr uint8_t kBoundaryShift = 135;
// Callouts placing their own callouts go no deeper: each level is a callout topic
// commenting on another one, which no map made by hand comes near.
constexpr int kMaxCalloutDepth = 256;

enum SummarySide { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

// Without the link flag an existing link stays as it is. _MapCalloutNeurons skips a callout topic
// whose link does not lead to a callout item.
void Link(CPlvNeuron* callout, CPlvSomaCallout* item, int flags)
{
    if ((flags & PLVCALLOUT_LINK) != 0)
        callout->_SetRootCalloutLink(item);
}

}  // namespace

CPlvCalloutMapping::node_type* CPlvCalloutMapping::_FindMainBranch(const CPlvNeuron* callout) const
{
    // The tree's index finds the callout's node; it is a main branch when the central
    // topic's node holds it (no walk over the main branches per callout).
    node_type* list = m_fmt.m_mainBranches;
    // With no main branches recorded nothing is found, and both placing methods then return
    // without placing or linking.
    node_type* node = list != nullptr && callout != nullptr ? m_fmt._FindNode(callout) : nullptr;
    return node != nullptr && node->parent() == list ? node : nullptr;
}

void CPlvCalloutMapping::_MapNeuronCallouts(CPlvNeuron* topic, int flags, const CKwzPoint* point)
{
    if (topic == nullptr || !topic->_SomaExist(PLVITEM_KIND_CALLOUT) || m_depth >= kMaxCalloutDepth)
        return;
    // Nothing returns between here and the decrement below, so sibling callouts all start from the
    // same depth.
    ++m_depth;
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_CALLOUT);
    while (CPlvSomaComponent* component = topic->_GetNextSoma(&cursor, PLVCTRLID_CALLOUT)) {
        auto* item = dynamic_cast<CPlvSomaCallout*>(component);
        if (item == nullptr)
            continue;
        if (item->_GetConnectType() == PLVCALLOUT_CONNECT_RELATIONSHIP) {
            if ((flags & PLVCALLOUT_SKIP_RELATIONSHIPS) == 0)
                _MapRelationshipCallout(item, topic, flags);
        } else if (item->_GetConnectType() == PLVCALLOUT_CONNECT_BOUNDARY) {
            _MapBoundaryCallout(item, topic, flags, point);
        }
    }
    --m_depth;
}

void CPlvCalloutMapping::_MapBoundaryCallout(CPlvSomaCallout* item, CPlvNeuron* owner, int flags,
                                             const CKwzPoint* point)
{
    CPlvNeuron* callout = item != nullptr ? item->_GetCalloutNeuron() : nullptr;
    node_type* node = _FindMainBranch(callout);
    if (node == nullptr)
        return;
    // Without the place flag the callout is at most linked and nothing moves.
    if ((flags & PLVCALLOUT_PLACE) == 0) {
        Link(callout, item, flags);
        return;
    }
    const int32_t view = m_fmt.m_viewIndex;
    const CKwzRect box = callout->_GetRect(0);
    CPlvSoma* boundary = PlvBoundaryItem(owner);
    const auto* result =
        boundary != nullptr ? dynamic_cast<const PLVMAPPINGDATABOUNDARY*>(boundary->_GetMappingData(view)) : nullptr;
    // The place is derived from the boundary's outline, so the boundary must have been mapped for
    // this view first; without outline points the callout stays where it is.
    if (result == nullptr || result->GetBoundaryPt().empty())
        return;
    const std::vector<CKwzPoint>& points = result->GetBoundaryPt();
    const int64_t halfLine = boundary->_GetOutlineWidth() / 2;
    // The box starts at the first point rather than at zero, since an outline lying away from the
    // origin would otherwise be stretched to reach it.
    CKwzRect bound(points.front().x, points.front().y, points.front().x, points.front().y);
    for (const CKwzPoint& p : points) {
        bound.left = std::min(bound.left, p.x);
        bound.top = std::min(bound.top, p.y);
        bound.right = std::max(bound.right, p.x);
        bound.bottom = std::max(bound.bottom, p.y);
    }
    const int side = result->GetSummarySide();
    const CKwzRect polygonEdge = owner->_GetBoundaryType() == PLVBOUNDARY_TYPE_POLYGON
                                     ? _GetSummaryEdgeRect(points, side)
                                     : CKwzRect(0, 0, 0, 0);
    // Half the line width is added so that the gap is counted from the outer side of the drawn
    // line, not from its middle.
    bound.InflateRect(halfLine, halfLine);
    const CKwzRect& edge = owner->_GetBoundaryType() == PLVBOUNDARY_TYPE_POLYGON ? polygonEdge : bound;
    CKwzPoint anchor(0, 0);
    CKwzPoint at(0, 0);
    PLVMAPPINGDATANEURON* calloutResult = m_fmt._GetResult(callout);
    // A given point is a distance to move, not a place to compute: the tail already recorded is
    // kept as the anchor and moved by the same distance further down.
    if (point != nullptr) {
        at = *point;
        anchor = calloutResult != nullptr ? calloutResult->GetCalloutTailPt() : CKwzPoint(0, 0);
    } else if (side == kRight) {
        // The callout is centred on the edge's height: an edge with right 5000, top 0 and height
        // 2000 gives the anchor (5000, 1000), and a box 600 high then goes to (6000, 700).
        anchor = CKwzPoint(edge.right, edge.top + edge.Height() / 2);
        at = CKwzPoint(anchor.x + kCalloutGap, anchor.y - box.Height() / 2);
    } else if (side == kTop) {
        anchor = CKwzPoint(edge.left + edge.Width() / 2, edge.top);
        at = CKwzPoint(anchor.x - box.Width() / 2, anchor.y - box.Height() - kCalloutGap);
    } else if (side == kBottom) {
        anchor = CKwzPoint(edge.left + edge.Width() / 2, edge.bottom);
        at = CKwzPoint(anchor.x - box.Width() / 2, anchor.y + kCalloutGap);
    } else {
        // Takes the left side and any side value not matched above.
        anchor = CKwzPoint(edge.left, edge.top + edge.Height() / 2);
        at = CKwzPoint(anchor.x - box.Width() - kCalloutGap, anchor.y - box.Height() / 2);
    }
    if (at.x != 0 || at.y != 0) {
        // The old offsets are cleared before the shift so that a callout placed earlier does not
        // have its new place added to the old one.
        if ((flags & PLVCALLOUT_RESET_OFFSETS) != 0 && calloutResult != nullptr) {
            calloutResult->SetHorzOffset(0);
            calloutResult->SetVertOffset(0);
            m_fmt.m_branchRects._Moved(callout);
        }
        // The computed place is applied as a shift, so it is reached only when the branch still
        // stands at its layout origin.
        m_fmt._ShiftNeuronBranch(at, node, kBoundaryShift);
        m_fmt._ShiftCollapsePts(node, at.x, at.y);
        if (calloutResult != nullptr)
            calloutResult->SetCalloutTailPt(anchor);
        // The line above wrote the old tail back unchanged in this case, so the move is applied to
        // it here once.
        if (point != nullptr)
            m_fmt._ShiftCalloutTailPt(callout, *point);
        if (callout->_SomaExist(PLVITEM_KIND_CALLOUT) || CPlvNeuron::_IsRelationshipCalloutOfMainBranch(item)) {
            // The callout's own boundary is mapped again after the move and before the nested
            // call, because callouts on that boundary take their place from its outline.
            if (callout->_GetBoundaryType() != 0 && (m_fmt.m_showHide & PLVSHOWHIDE_BOUNDARIES) == 0)
                m_fmt._MapBoundary(callout, node, callout->_GetMappingGrowthSide());
            // Passing no point makes each nested callout compute its place from the new outline.
            // The link flag is left out, so existing links stay, and m_depth ends a chain that
            // loops.
            _MapNeuronCallouts(callout, PLVCALLOUT_PLACE | PLVCALLOUT_SKIP_RELATIONSHIPS | PLVCALLOUT_RESET_OFFSETS,
                               nullptr);
        }
    }
    Link(callout, item, flags);
}

void CPlvCalloutMapping::_MapRelationshipCallout(CPlvSomaCallout* item, CPlvNeuron*, int flags)
{
    CPlvNeuron* callout = item != nullptr ? item->_GetCalloutNeuron() : nullptr;
    node_type* node = _FindMainBranch(callout);
    if (node == nullptr)
        return;
    if ((flags & PLVCALLOUT_PLACE) == 0) {
        Link(callout, item, flags);
        return;
    }
    CPlvSomaRelationship* relationship = item->_GetConnectSoma(callout->_GetParentNerve());
    CKwzPoint middle;
    // A line that gives no middle point leaves its callout unmoved and unlinked.
    if (!_GetRelationshipMidPoint(relationship, m_fmt.m_viewIndex, &middle))
        return;
    const CKwzRect box = callout->_GetRect(0);
    // The box is centred on the middle of the line: a middle of (3000, 2000) and a box of 800 by
    // 400 give (2600, 1800).
    const CKwzPoint at(middle.x - box.Width() / 2, middle.y - box.Height() / 2);
    m_fmt._ShiftNeuronBranch(at, node, kRelationshipShift);
    m_fmt._ShiftCollapsePts(node, at.x, at.y);
    if (PLVMAPPINGDATANEURON* calloutResult = m_fmt._GetResult(callout))
        calloutResult->SetCalloutTailPt(middle);
    Link(callout, item, flags);
}

void CPlvCalloutMapping::_MapCalloutNeurons()
{
    CPlvNeuron* head = m_fmt.m_nerve->_GetHeadNeuron();
    node_type* headNode = head != nullptr ? m_fmt._FindNode(head) : nullptr;
    // Recorded before any placing because _FindMainBranch reads it; a missing or childless central
    // node leaves it null and ends the pass.
    m_fmt.m_mainBranches = headNode != nullptr && !headNode->empty() ? headNode : nullptr;
    node_type* list = m_fmt.m_mainBranches;
    if (list == nullptr)
        return;
    // The test compares before it decrements, so the unsigned index visits 2, 1, 0 for three
    // branches and stops without wrapping.
    for (std::size_t i = list->size(); i-- > 0;) {
        node_type* node = list->child_at(i);
        CPlvNeuron* callout = PlvNodeNeuron(node);
        auto* item = PlvIsCallout(callout) ? dynamic_cast<CPlvSomaCallout*>(callout->_GetRootCalloutLink()) : nullptr;
        if (item == nullptr)
            continue;
        if (item->_GetConnectType() == PLVCALLOUT_CONNECT_RELATIONSHIP) {
            CPlvSomaRelationship* relationship = item->_GetConnectSoma(m_fmt.m_nerve);
            CPlvNeuron* end = relationship != nullptr ? relationship->_GetEndNeuron() : nullptr;
            PLVMAPPINGDATANEURON* result = m_fmt._GetResult(callout);
            PLVMAPPINGDATANEURON* endResult = end != nullptr ? m_fmt._GetResult(end) : nullptr;
            if (result != nullptr && result->IsShow() && endResult != nullptr && !endResult->IsShow()) {
                // A line to a hidden topic is not drawn: its callout goes with it.
                CPlvFamilyMapping(m_fmt)._HideNeuronBranch(callout, node, 2, 2);
                result->ShowDiagram(false);
            } else {
                _MapRelationshipCallout(item, item->_GetParentNeuron(), PLVCALLOUT_PLACE);
            }
        } else if (item->_GetConnectType() == PLVCALLOUT_CONNECT_BOUNDARY &&
                   CPlvNeuron::_IsRelationshipCalloutOfMainBranch(item)) {
            // Left to the second loop: the boundary it sits on belongs to another topic, whose
            // outline this loop may not have mapped yet.
            continue;
        }
        // Comes after the placing above, so that the outline is drawn round the callout where it
        // now stands.
        if (callout->_GetBoundaryType() != 0 && (m_fmt.m_showHide & PLVSHOWHIDE_BOUNDARIES) == 0)
            m_fmt._MapBoundary(callout, node, callout->_GetMappingGrowthSide());
    }
    // By now the first loop has placed the relationship callouts and mapped their boundaries, so
    // the outlines these remaining callouts depend on are ready.
    for (std::size_t i = list->size(); i-- > 0;) {
        CPlvNeuron* callout = PlvNodeNeuron(list->child_at(i));
        auto* item = PlvIsCallout(callout) ? dynamic_cast<CPlvSomaCallout*>(callout->_GetRootCalloutLink()) : nullptr;
        if (item != nullptr && item->_GetConnectType() == PLVCALLOUT_CONNECT_BOUNDARY &&
            CPlvNeuron::_IsRelationshipCalloutOfMainBranch(item))
            _MapBoundaryCallout(item, item->_GetParentNeuron(), PLVCALLOUT_PLACE, nullptr);
    }
}
