/*
 * Runs a drag of topics in a mind map view. Each pointer move first checks that the topics still
 * belong to the map, then works out a point for each dragged topic, then finds the drop target,
 * its side, the preview and the cursor. A zero m_moveMode means that a new topic is being pulled
 * out, any other value that existing topics are moved or copied. The drop rules rest on the set of
 * dragged topics, which is kept in step with their list. Finishing, cancelling and a new press all
 * go through one reset, which also takes preview and marks off the canvas.
 */
#include "engine/view/motion/CPlvTopicDraggerMotion.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "drawing/IPresentCanvas.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvCalloutConnect.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/styles/grid/CPlvGridInfo.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/PlvDropHitTest.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "foundation/KwzCharClass.h"
#include "params/PlvHostIds.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kSelTopic = 6;
constexpr uint16_t kCollapseItem = 0x4012;

// The kind of selection sits in the low four bits of the mode, so a mode of 0x16 still counts as a
// topic selection. A topic mode with nothing selected does not.
bool HasTopicSelection(CPlvRange* range)
{
    return (range->_GetSelectionMode() & 0xF) == kSelTopic && range->_GetSelCount() > 0;
}

bool IsCallout(const CPlvNeuron* topic)
{
    return topic != nullptr && topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
}

// Whether a chain of callout links from the topic or its ancestors reaches one of the
// topics. A work list of topics whose ancestors are still to be walked, each taken once.
bool IsLinkedToAny(CPlvNeuron* topic, const std::unordered_set<const CPlvNeuron*>& topics)
{
    // This nerve serves every lookup below. A topic in no nerve has no links to follow.
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    if (nerve == nullptr || topics.empty())
        return false;
    // Most targets have no callout above them: one plain walk tells.
    bool callout = false;
    for (CPlvNeuron* at = topic; at != nullptr && !callout; at = at->_GetParentNeuron())
        callout = IsCallout(at);
    if (!callout)
        return false;
    // The seen set is what ends the search when callouts link round in a ring. Without it the same
    // topics would be queued again and again.
    std::vector<CPlvNeuron*> pending{topic};
    std::unordered_set<const CPlvNeuron*> seen{topic};
    // Returns true only when the linked topic is one of those searched for. Any other topic is
    // queued once for its own walk upwards, and null is ignored.
    const auto follow = [&](CPlvNeuron* linked) {
        if (linked != nullptr && topics.contains(linked))
            return true;
        if (linked != nullptr && seen.insert(linked).second)
            pending.push_back(linked);
        return false;
    };
    while (!pending.empty()) {
        CPlvNeuron* start = pending.back();
        pending.pop_back();
        // The walk starts at the topic itself, so a target that is a callout is examined too, not
        // just its ancestors.
        for (CPlvNeuron* at = start; at != nullptr; at = at->_GetParentNeuron()) {
            CPlvNeuron* parent = at->_GetParentNeuron();
            // Only a callout directly under a topic with ID 0 is looked up. Others are stepped
            // over, but the walk goes on above them.
            if (!IsCallout(at) || parent == nullptr || parent->_GetNeuronID() != 0)
                continue;
            CPlvSomaCallout* link = CPlvTopicDraggerMotion::_FindCalloutLink(nerve, at);
            if (link == nullptr)
                continue;
            // The link's topic is the one that holds the callout item.
            if (follow(link->_GetOwnerNeuron()))
                return true;
            // A callout tied to a relationship depends on both of its ends: the owner was followed
            // above, the end topic is followed here.
            if (link->_GetConnectType() == PLVCALLOUT_CONNECT_RELATIONSHIP)
                if (CPlvSomaRelationship* relationship = link->_GetConnectSoma(nerve))
                    if (follow(relationship->_GetEndNeuron()))
                        return true;
        }
    }
    return false;
}
// The topic's box in the view: its bound rectangle at its offset there.
CKwzRect BoxInView(CPlvNeuron* topic, int32_t view)
{
    CKwzRect box;
    topic->_GetNeuronBoundRect(&box, 0);
    // The bound rectangle is relative to the topic, so it must be shifted before it is compared
    // with a point in the view.
    box.OffsetRect(topic->_GetOffset(view));
    return box;
}

// All four edges count as inside. Where two areas share an edge, a point on it matches both, and
// the one tested first wins.
bool Within(const CKwzPoint& point, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

// How far a before or after area reaches beyond the edge of the target's box, in view units.
constexpr int64_t kDropBand = 200;
constexpr uint32_t kFamilyOrgChart = 4;

}  // namespace

// Matches by the callout's UUID and returns the first hit, or null. It scans every item of every
// topic in the nerve, which is why callers should first make sure that a callout is involved at
// all. Both pointers must be non-null.
CPlvSomaCallout* CPlvTopicDraggerMotion::_FindCalloutLink(CPlvNerve* nerve, const CPlvNeuron* callout)
{
    for (CPlvNeuron* topic : nerve->_Neurons()) {
        const int32_t count = topic->_GetSomaCount(0);
        for (int32_t index = 0; index < count; ++index) {
            auto* item = dynamic_cast<CPlvSomaCallout*>(topic->_GetSomaAt(index));
            if (item != nullptr && PlvIsEqualGUID(item->_GetCalloutUUID(), callout->_GetInstUUID()))
                return item;
        }
    }
    return nullptr;
}

void _ResetViewMode(CPlvView* view)
{
    // An empty set (not none) records that no special mode is active.
    CKwzParameterSet empty(KwzCreateParameterSet(0), false);
    if (view != nullptr && !empty.IsEmpty())
        view->_OnModeCommand(empty.GetInterface());
}

// The single-topic form of the link search. A null dragged topic gives false, and so does a null
// topic.
bool _IsLinkedToDragged(CPlvNeuron* topic, CPlvNeuron* dragged)
{
    return dragged != nullptr && IsLinkedToAny(topic, std::unordered_set<const CPlvNeuron*>{dragged});
}

// The answer is both returned and stored in m_invalidTarget, and some callers call this just for
// the stored flag. A null target counts as valid.
bool CPlvTopicDraggerMotion::_IsInvalidDropTarget(CPlvNeuron* target)
{
    // One walk up from the target against the set of the dragged topics, however many
    // are dragged.
    bool invalid = false;
    if (target != nullptr) {
        // The central topic is the one with no parent and ID 0. It refuses a drag that contains a
        // callout.
        const bool central = target->_GetParentNeuron() == nullptr && target->_GetNeuronID() == 0;
        invalid = m_dragSet.contains(target) || (central && m_dragCallout);
        // Dropping onto a descendant of a dragged topic would make that topic its own ancestor.
        // The loop begins at the parent because the target itself was tested just above.
        for (CPlvNeuron* at = target->_GetParentNeuron(); at != nullptr && !invalid; at = at->_GetParentNeuron())
            invalid = m_dragSet.contains(at);
        // The search along callout links costs most, so it runs only when the cheaper tests have
        // found nothing.
        invalid = invalid || IsLinkedToAny(target, m_dragSet);
    }
    m_invalidTarget = invalid ? 1 : 0;
    return invalid;
}

// The list, the set and the callout flag describe the same topics, so change them only through
// here. A drop test against a stale set would judge the wrong topics.
void CPlvTopicDraggerMotion::_SetDragTopics(std::vector<CPlvNeuron*> topics)
{
    m_dragTopics = std::move(topics);
    m_dragSet.clear();
    m_dragCallout = false;
    for (CPlvNeuron* topic : m_dragTopics) {
        m_dragSet.insert(topic);
        m_dragCallout = m_dragCallout || IsCallout(topic);
    }
}

void CPlvTopicDraggerMotion::OnCancel()
{
    OnFinish();
    _SetHandled(true);
}

void CPlvTopicDraggerMotion::OnAfterPressDown(const tagPOINT&)
{
    OnFinish();
    _SetHandled(true);
}

void CPlvTopicDraggerMotion::OnAfterPressMove(const tagPOINT& point)
{
    m_firstDraw = 0;
    // The drag holds plain pointers, and a topic may leave the map between two moves. This test
    // must come before the tracking calls, which dereference them.
    if (!_AreDragTopicsInMap()) {
        OnFinish();
        _SetHandled(true);
        return;
    }
    _TrackTopicPoints(point);
    _TrackDropTarget(point);
}

// Besides answering, this forgets a target or start target that has left the map. Both are looked
// at before returning, so neither stale pointer survives, and losing either one ends the drag even
// if the dragged topics are all still there.
bool CPlvTopicDraggerMotion::_AreDragTopicsInMap()
{
    bool inMap = true;
    if (m_target != nullptr && !_IsInMap(m_target)) {
        m_target = nullptr;
        inMap = false;
    }
    if (m_startTarget != nullptr && !_IsInMap(m_startTarget)) {
        m_startTarget = nullptr;
        inMap = false;
    }
    return inMap && std::all_of(m_dragTopics.begin(), m_dragTopics.end(),
                                [this](const CPlvNeuron* topic) { return _IsInMap(topic); });
}

// Brings the drag back to its idle state. It is also called when no drag is under way, on a press
// for instance, so each step must cope with null view, canvas and preview.
void CPlvTopicDraggerMotion::OnFinish()
{
    CPlvView* view = _GetView();
    if (view != nullptr)
        view->_GetPlvViewHandle()->_ReleaseCapture();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    // The new topic's box was made on this canvas for this drag only.
    m_previewTopic = nullptr;
    if (IPresentObject* preview = m_newTopicPreview._GetDiagram(0)) {
        // The box comes off the canvas before its reference is dropped; afterwards there would be
        // no pointer left to remove it by.
        if (canvas != nullptr)
            canvas->RemoveDiagram(preview);
        m_newTopicPreview._SetDiagram(nullptr, 0);
    }
    m_topicPoints.clear();
    _SetDragTopics({});
    // The mark is cleared before the view is updated, so that the repaint already shows the topic
    // without it.
    _ClearTargetMark(canvas);
    if (view != nullptr)
        _UpdateView(view);
    m_moveMode = 0;
    m_startTarget = nullptr;
    m_target = nullptr;
    m_dragSide = PLVDRAGSIDE_FREE;
    m_previewDiagram = nullptr;
    // While idle the target counts as invalid; the flag changes once tracking judges a target.
    m_invalidTarget = 1;
    _HideDropPreview();
    m_cursorType = 0;
    _ResetViewMode(view);
    CPlvMotionHelper::_Get().Restore();
    if (CPlvDefaultMotion* fallback = PlvGetDefaultMotion())
        fallback->_Reset(false);
}

// Fills m_topicPoints, which runs parallel to m_dragTopics. Each entry is the pointer position
// that topic should follow, bent by the grid and by alignment, not the topic's own corner.
void CPlvTopicDraggerMotion::_TrackTopicPoints(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    tagPOINT at = point;
    // The conversion to page coordinates is done in place. If it fails, the points of the previous
    // move stay as they were.
    if (view == nullptr || !view->PixelToPagePos(at))
        return;
    CPlvGridInfo* grid = view->_GetPlvViewHandle()->GetGridInfo();
    const bool snap = grid != nullptr && grid->IsShown() && grid->_GetMethod() != PLVGRID_SNAP_NONE;
    bool align = grid != nullptr && grid->_GetNeuronAlign() != 0;
    // Shift reverses the alignment setting while it is held. Together with Command it means
    // detaching instead, so then the setting stands.
    if (_IsShiftKey() && !_IsCommandKey())
        align = !align;
    const int32_t index = std::max(view->_GetViewIndex(), 0);
    m_topicPoints.resize(m_dragTopics.size(), m_pressPoint);
    for (size_t i = 0; i < m_dragTopics.size(); ++i) {
        CPlvNeuron* topic = m_dragTopics[i];
        const CKwzPoint offset = topic->_GetMappingOffset(index);
        CKwzPoint p(at.x, at.y);
        if (snap) {
            // The grid takes the topic's top-left as an absolute view offset.
            CKwzPoint corner(p.x - m_pressPoint.x + offset.x, p.y - m_pressPoint.y + offset.y);
            view->_ViewOffsetToAbsViewOffset(&corner.x, &corner.y);
            grid->_SnapToGrid(view, corner);
            view->_AbsViewOffsetToViewOffset(&corner.x, &corner.y);
            p = CKwzPoint(corner.x - offset.x + m_pressPoint.x, corner.y - offset.y + m_pressPoint.y);
        }
        // Only the topic the drag started on is aligned; the others keep the point found so far.
        if (align && topic == m_startTarget) {
            // The step from the press point to the corner being aligned. It is added before the
            // alignment and taken off again after it, so p stays a pointer position. For a new
            // topic it is zero, and the pointer itself is aligned.
            CKwzPoint d(0, 0);
            if (m_moveMode != 0) {
                CKwzPoint anchor = offset;
                CKwzRect box;
                topic->_GetNeuronBoundRect(&box, 0);
                const uint32_t growth = topic->_GetEffectiveGrowthSide();
                // A topic that lies above its parent is aligned by its bottom edge, and one to the
                // left by its right edge: in both cases the edge facing the parent.
                if (growth > 2 && topic->_GetMappingGrowthSide() == 4)
                    anchor.y += box.Height();
                if (growth <= 2 && topic->_GetMappingGrowthSide() == 1)
                    anchor.x += box.Width();
                d = CKwzPoint(anchor.x - m_pressPoint.x, anchor.y - m_pressPoint.y);
            }
            CKwzPoint aligned(p.x + d.x, p.y + d.y);
            // A new topic has no box of its own yet, so a fixed size stands in for it during
            // alignment. When moving, null is passed instead.
            const CKwzSize newTopicBox(5500, 1800);
            uint32_t kind = 0;
            const bool snapped = CPlvGridInfo::_AlignNeuron(view, topic, aligned, m_moveMode == 0,
                                                            m_moveMode == 0 ? &newTopicBox : nullptr, &kind);
            // Stored even when nothing snapped.
            m_touchSnapping = static_cast<int32_t>(kind);
            if (snapped)
                p = CKwzPoint(aligned.x - d.x, aligned.y - d.y);
        }
        m_topicPoints[i] = p;
    }
}

// Finds the child after which a drop at the point belongs. With children whose tops are at 0, 100
// and 200 in a layout growing sideways, a point at y 150 gives the second one. At y -10 the result
// is null and beforeFirst is set.
CPlvNeuron* CPlvTopicDraggerMotion::_FindChildAt(CPlvNeuron* topic, const CKwzPoint& point, bool* split,
                                                 bool skipDragged, bool* beforeFirst, bool* noChildren)
{
    // The flags are reset first, so that they hold a defined value on every early return.
    if (beforeFirst != nullptr)
        *beforeFirst = false;
    if (noChildren != nullptr)
        *noChildren = false;
    if (split != nullptr)
        *split = false;
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    if (nerve == nullptr)
        return nullptr;
    CPlvView* view = _GetView();
    const int32_t index = view != nullptr ? std::max(view->_GetViewIndex(), 0) : 0;
    if (split != nullptr)
        *split = _IsInFirstSplitHalf(topic, index, true, point);
    CPlvNeuron* child = nerve->_GetChildNeuron(topic, 0, 0);
    if (child == nullptr) {
        // Set only when there are no children of any sort. If all of them are skipped below, the
        // result is null but this flag stays false.
        if (noChildren != nullptr)
            *noChildren = true;
        return nullptr;
    }
    const CKwzPoint centre = topic->_GetCenterPoint(index);
    const uint32_t growth = topic->_GetEffectiveGrowthSide();
    CPlvNeuron* candidate = nullptr;
    // Set once a child on the far side of a split topic has been passed.
    bool passed = false;
    bool stopped = false;
    for (; child != nullptr && !stopped; child = nerve->_GetSiblingNextNeuron(child)) {
        // Only children of kind 0 are counted for the order. Dragged ones are left out on request,
        // since they will not keep their place.
        if (child->_GetKindNeuron() != 0 || (skipDragged && m_dragSet.contains(child)))
            continue;
        CKwzRect box;
        child->_GetNeuronBoundRect(&box, 0);
        box.OffsetRect(child->_GetMappingOffset(index));
        const uint32_t childGrowth = child->_GetEffectiveGrowthSide();
        switch (growth) {
            case PLVSIDE_LEFT:
            case PLVSIDE_RIGHT: stopped = point.y < box.top; break;
            case PLVSIDE_UP:
            case PLVSIDE_DOWN: stopped = point.x < box.left; break;
            case PLVSIDE_SPLIT_HORZ:
                // On the left half the loop never stops early. It keeps the last left child whose
                // top is at or above the point, or else the last right child listed before the
                // first left one. With R1, R2, L1 at 0 and L2 at 100, y 50 gives L1 and y -10
                // gives R2.
                if (point.x < centre.x) {
                    if (box.left <= centre.x && childGrowth != PLVSIDE_RIGHT) {
                        passed = true;
                        if (point.y >= box.top)
                            candidate = child;
                    } else if (!passed) {
                        candidate = child;
                    }
                    // Goes to the next child at once and so bypasses the common assignment after
                    // the switch, which would overwrite the candidate chosen here.
                    continue;
                }
                if (box.right < centre.x || childGrowth != PLVSIDE_RIGHT) {
                    passed = true;
                    continue;
                }
                stopped = point.y < box.top;
                break;
            case PLVSIDE_SPLIT_VERT:
                // The upper half follows the rule for the left half with the axes exchanged, so
                // the order is read from the left edges.
                if (point.y < centre.y) {
                    if (box.top < centre.y && childGrowth != PLVSIDE_DOWN) {
                        passed = true;
                        if (point.x >= box.left)
                            candidate = child;
                    } else if (!passed) {
                        candidate = child;
                    }
                    continue;
                }
                if (box.bottom < centre.y) {
                    passed = true;
                    continue;
                }
                stopped = point.x < box.left;
                break;
            default: continue;
        }
        if (!stopped)
            candidate = child;
    }
    // Stopping with no candidate means that the point lies ahead of the first child that counts.
    if (stopped && candidate == nullptr && beforeFirst != nullptr)
        *beforeFirst = true;
    return candidate;
}

int32_t CPlvTopicDraggerMotion::_HitPressedTopic(const CKwzPoint& point, CPlvNeuron* pressed, int32_t view)
{
    if (pressed == nullptr)
        return PLVDRAGSIDE_CHILD;
    const CKwzRect box = BoxInView(pressed, view);
    return Within(point, box.left, box.top, box.right, box.bottom) ? PLVDRAGSIDE_SELF : PLVDRAGSIDE_CHILD;
}

// In band mode the areas reach beyond the box and meet at its middle, and a miss is FREE.
// Otherwise only points inside the box count: just the outer edges give BEFORE or AFTER, the rest
// gives CHILD, and outside is SELF.
int32_t CPlvTopicDraggerMotion::_ClassifyDropZone(const CKwzPoint& point, CPlvNeuron* target, CPlvNeuron* parent,
                                                  int32_t view, bool bandMode)
{
    if (target == nullptr)
        return bandMode ? PLVDRAGSIDE_FREE : PLVDRAGSIDE_SELF;
    // Only an ordinary topic with a parent has a place among siblings. The rest can merely take a
    // child, except a floating topic under the topic with ID 0, which gives SELF.
    if (target->_GetKindNeuron() != 0 || parent == nullptr) {
        const bool floatingOfCentral =
            parent != nullptr && parent->_GetNeuronID() == 0 && target->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
        return floatingOfCentral ? PLVDRAGSIDE_SELF : PLVDRAGSIDE_CHILD;
    }
    const CKwzRect r = BoxInView(target, view);
    const bool inside = Within(point, r.left, r.top, r.right, r.bottom);
    if (bandMode || inside) {
        // The layout family is held above the low byte, so a direction of 0x0401 yields 4. In that
        // family siblings stand side by side, so the areas lie left and right of the box instead
        // of above and below.
        const bool orgChart = (target->_GetEffectiveGrowthDir(true) >> 8) == kFamilyOrgChart;
        if (orgChart) {
            const int64_t middle = (r.left + r.right) / 2;
            if (Within(point, r.left - kDropBand, r.top, bandMode ? middle : r.left, r.bottom))
                return PLVDRAGSIDE_BEFORE;
            if (Within(point, bandMode ? middle : r.right, r.top, r.right + kDropBand, r.bottom))
                return PLVDRAGSIDE_AFTER;
        } else {
            const int64_t middle = (r.top + r.bottom) / 2;
            // In band mode a box from 1000 to 1400 has its middle at 1200. A y from 800 to 1200 is
            // BEFORE, from there to 1600 is AFTER, and 1601 is FREE. The middle itself goes to
            // BEFORE because it is tested first.
            if (Within(point, r.left, r.top - kDropBand, r.right, bandMode ? middle : r.top))
                return PLVDRAGSIDE_BEFORE;
            if (Within(point, r.left, bandMode ? middle : r.bottom, r.right, r.bottom + kDropBand))
                return PLVDRAGSIDE_AFTER;
        }
        if (!bandMode)
            return PLVDRAGSIDE_CHILD;
    }
    return bandMode ? PLVDRAGSIDE_FREE : PLVDRAGSIDE_SELF;
}

// Picks the side of a split parent on which the topic ends up. When the side changes, the offset
// moves by the topic's own size. With the parent's centre at x 500, a point at 450 and side 2, the
// result is 1 and the offset loses one width.
uint32_t _ChooseSplitSide(int32_t view, CPlvNeuron* parent, CPlvNeuron* topic, uint32_t side, const CKwzPoint& point,
                          CKwzPoint* offset)
{
    if (parent == nullptr || topic == nullptr)
        return side;
    const CKwzRect centreBox = BoxInView(parent, view);
    const CKwzPoint centre((centreBox.left + centreBox.right) / 2, (centreBox.top + centreBox.bottom) / 2);
    CKwzRect own;
    topic->_GetNeuronBoundRect(&own, 0);
    const uint32_t split = parent->_GetEffectiveGrowthSide();
    if (split == 0) {
        // A side that already fits the point passes through with the offset untouched. A point
        // exactly on the centre belongs to the right, or to the lower side in a vertical split.
        if ((side == 0 || side == 2) && point.x < centre.x) {
            if (offset != nullptr)
                offset->x -= own.Width();
            return 1;
        }
        if ((side == 0 || side == 1) && point.x >= centre.x) {
            if (offset != nullptr)
                offset->x += own.Width();
            return 2;
        }
    } else if (split == 3) {
        if ((side == 3 || side == 5) && point.y < centre.y) {
            if (offset != nullptr)
                offset->y -= own.Height();
            return 4;
        }
        if ((side == 3 || side == 4) && point.y >= centre.y) {
            if (offset != nullptr)
                offset->y += own.Height();
            return 5;
        }
    }
    return side;
}

// With useTopic the topic is itself the split parent and the point is a view position. Without it
// the parent is taken from the topic, and the point is relative to the topic's fibre. A parent
// that does not split gives false.
bool CPlvTopicDraggerMotion::_IsInFirstSplitHalf(CPlvNeuron* topic, int32_t view, bool useTopic, const CKwzPoint& point)
{
    CPlvNeuron* parent = useTopic || topic == nullptr ? topic : topic->_GetParentNeuron();
    if (parent == nullptr)
        return false;
    const uint32_t split = parent->_GetEffectiveGrowthSide();
    if (split != 0 && split != 3)
        return false;
    CKwzPoint at = point;
    if (!useTopic) {
        const PLVMAPPINGDATANEURON* layout = topic->_GetMappingData(view);
        if (layout == nullptr)
            return false;
        const CKwzPoint end = layout->GetFiberPt(3);
        at = CKwzPoint(end.x + point.x, end.y + point.y);
    }
    const CKwzRect box = BoxInView(parent, view);
    // The comparison is strict, so a point on the centre line is in the second half.
    return split == 0 ? at.x < (box.left + box.right) / 2 : at.y < (box.top + box.bottom) / 2;
}

// Without an engine or a command manager nothing runs, and the caller gets AXON_RUN_FAILED.
int32_t CPlvTopicDraggerMotion::_RunAxon(IPlvMarker* marker, uint32_t axonID, IKwzParameterSet* set)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IKwzAxonManager* commands = engine != nullptr ? engine->GetAxonManager() : nullptr;
    if (commands == nullptr)
        return AXON_RUN_FAILED;
    const tagAxonCtx context{axonID, marker};
    return commands->ExecuteEx(&context, AXON_STEP_EXECUTE, set);
}

// Finds the sibling that a topic can be placed after once the dragged ones have left. In the order
// A, B, C, D with C and D dragged, D gives B, because C goes away too. If the first child is
// dragged, the result is null.
CPlvNeuron* CPlvTopicDraggerMotion::_GetPrevStaySibling(CPlvNeuron* topic)
{
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    CPlvNeuron* previous = nerve != nullptr ? nerve->_GetSiblingPrevNeuron(topic) : nullptr;
    if (previous == nullptr || topic->_GetParentNeuron() == nullptr)
        return nullptr;
    CPlvNeuron* stay = nullptr;
    for (CPlvNeuron* child = nerve->_GetChildNeuron(topic->_GetParentNeuron(), 0, 0); child != nullptr;
         child = nerve->_GetSiblingNextNeuron(child)) {
        if (m_dragSet.contains(child))
            return stay;
        if (child->_GetKindNeuron() == 0)
            stay = child;
    }
    // No sibling is dragged, so the direct predecessor stays where it is, whatever its kind.
    return previous;
}

CPlvNeuron* CPlvTopicDraggerMotion::_GetLastLooseChild(CPlvNeuron* topic, bool wantCallouts, bool wantFloating,
                                                       bool* notFound)
{
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    CPlvNeuron* last = nullptr;
    // The walk ends at the first child of kind 0. It relies on floating topics and callouts being
    // listed ahead of the ordinary children.
    for (CPlvNeuron* child = nerve != nullptr ? nerve->_GetChildNeuron(topic, 0, 0) : nullptr;
         child != nullptr && child->_GetKindNeuron() != 0; child = nerve->_GetSiblingNextNeuron(child)) {
        const uint32_t kind = child->_GetKindNeuron();
        if ((wantFloating && kind == PLVNEURON_KIND_FLOATING) || (wantCallouts && kind == PLVNEURON_KIND_CALLOUT))
            last = child;
    }
    if (notFound != nullptr)
        *notFound = last == nullptr;
    return last;
}

// Returns true on every path, also when there was nothing to expand or the set could not be
// filled, so a caller cannot tell from it whether the topic changed.
bool CPlvTopicDraggerMotion::_ExpandTarget(IPlvMarker* marker, CPlvNeuron* topic)
{
    if (marker == nullptr || topic == nullptr || !topic->_GetCollapse())
        return true;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    CKwzParam expanded(KWZ_PARAM_UINT8, uint32_t{0});
    if (!set.IsEmpty() && set.SetItemValue(kCollapseItem, expanded))
        marker->_SetCtrlProperty(false, topic, set.GetInterface());
    return true;
}

bool CPlvTopicDraggerMotion::_MoveCopiedFloatings(const CKwzPoint& point, IPlvMarker* marker,
                                                  const std::vector<CPlvNeuron*>& copied, int32_t view)
{
    for (CPlvNeuron* topic : copied) {
        if (topic == nullptr || topic->_GetKindNeuron() != PLVNEURON_KIND_FLOATING)
            continue;
        const CKwzPoint at = topic->_GetOffset(view);
        // The shift is the distance still to go: for a point of (900,300) and a topic at (700,350)
        // it is (200,-50).
        CKwzPoint shift(point.x - at.x, point.y - at.y);
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        topic->_MoveByParameterSet(set, marker, shift);
    }
    return true;
}

// Takes off half the distance between the two topics, then corrects each axis by a box size where
// they are further apart than that size. With t.x 1000, r.x 400 and an own width of 300, the
// offset gains 300 and then another 300.
void CPlvTopicDraggerMotion::_AdjustReorderOffset(CPlvNeuron* topic, CPlvNeuron* reference, int32_t view,
                                                  CKwzPoint& offset)
{
    if (topic == nullptr || reference == nullptr)
        return;
    const CKwzPoint t = topic->_GetMappingOffset(view);
    const CKwzPoint r = reference->_GetMappingOffset(view);
    offset.x -= (r.x - t.x) / 2;
    offset.y -= (r.y - t.y) / 2;
    CKwzRect own;
    CKwzRect other;
    topic->_GetNeuronBoundRect(&own, 0);
    reference->_GetNeuronBoundRect(&other, 0);
    if (t.x - r.x > own.Width())
        offset.x += own.Width();
    else if (r.x - t.x > other.Width())
        offset.x -= other.Width();
    if (t.y - r.y > own.Height())
        offset.y += own.Height();
    else if (r.y - t.y > other.Height())
        offset.y -= other.Height();
}

bool CPlvTopicDraggerMotion::_HitTestDropTarget(const tagPOINT& point, CPlvNeuron** topic, int32_t* side, bool start)
{
    *topic = nullptr;
    *side = PLVDRAGSIDE_FREE;
    PLVMOUSEINFO info;
    if (!PlvFillMouseInfo(_GetView(), point, info))
        return false;
    // At the start of a drag a target the dragged box only touches is taken; the moves
    // keep to topics the dragged topics may drop on. A floating topic looks only near
    // itself.
    uint32_t flags = PLVSCANF_MOTION | (start ? PLVSCANF_TOUCH_DRAG : PLVSCANF_VALIDATE_DRAG);
    if (m_startTarget != nullptr && m_startTarget->_GetKindNeuron() == PLVNEURON_KIND_FLOATING)
        flags |= PLVSCANF_VALID_SCOPE;
    CPlvTopicPos2 found;
    if (!PlvHitTestDropTopicEx(info, &found, side, flags, nullptr))
        return false;
    *topic = found._GetNervePos()._GetNeuron();
    // A hit that carries no topic counts as a miss, so a caller may dereference the topic whenever
    // this returns true.
    return *topic != nullptr;
}

// Chooses target, side and cursor by mode, shows the preview, then applies the cursor. Returns 0
// when the move changes nothing to be shown, otherwise 2.
int32_t CPlvTopicDraggerMotion::_TrackDropTarget(const tagPOINT& point)
{
    int32_t side = PLVDRAGSIDE_FREE;
    int32_t cursor = m_cursorType;
    if (m_moveMode == 0) {
        m_invalidTarget = 0;
        side = PLVDRAGSIDE_SELF;
        cursor = PLVCURSOR_NEW_TOPIC;
    } else if (_IsCommandKey() && _IsShiftKey()) {
        // Detaching: the topics become floating wherever the target is.
        m_startTarget = m_target;
        // Called for the flag it stores; the cursor shows a valid drag either way.
        _IsInvalidDropTarget(m_target);
        cursor = PLVCURSOR_DRAG_VALID;
    } else if (m_startTarget != nullptr && m_startTarget->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT) {
        // A drag that started on a callout stays on that callout, with the invalid cursor,
        // wherever the pointer goes.
        m_target = m_startTarget;
        m_invalidTarget = 1;
        side = PLVDRAGSIDE_SELF;
        cursor = PLVCURSOR_DRAG_INVALID;
    } else {
        CPlvNeuron* hit = nullptr;
        int32_t hitSide = PLVDRAGSIDE_FREE;
        if (_HitTestDropTarget(point, &hit, &hitSide, false)) {
            side = hitSide;
            m_target = hit;
            // A hit beside every drop area falls back to the start topic. As the side is then
            // SELF, none of the corrections below apply.
            if (side == PLVDRAGSIDE_FREE) {
                m_target = m_startTarget;
                side = PLVDRAGSIDE_SELF;
            }
            // Growth is read from the topic that was hit, because m_target may have just been set
            // back to the start topic.
            const uint32_t growth = hit->_GetEffectiveGrowthSide();
            const bool splitGrowth = growth == 0 || growth == 3;
            const bool parentOfStart = m_startTarget != nullptr && m_startTarget->_GetParentNeuron() == hit;
            if (side == PLVDRAGSIDE_BEFORE || side == PLVDRAGSIDE_AFTER) {
                // Before or after the start topic's own parent is treated as staying put when that
                // parent splits its children or is a callout. Before or after any other callout
                // becomes a drop into it.
                if (parentOfStart && (splitGrowth || IsCallout(hit))) {
                    m_target = m_startTarget;
                    side = PLVDRAGSIDE_SELF;
                } else if (!parentOfStart && IsCallout(hit)) {
                    side = PLVDRAGSIDE_CHILD;
                }
            } else if (side == PLVDRAGSIDE_CHILD && splitGrowth && parentOfStart) {
                m_target = m_startTarget;
                side = PLVDRAGSIDE_SELF;
            }
            // Judged after the corrections, on the final target. A start topic that is itself
            // dragged is in the set, so falling back to it brings up the invalid cursor.
            if (_IsInvalidDropTarget(m_target)) {
                side = PLVDRAGSIDE_SELF;
                cursor = PLVCURSOR_DRAG_INVALID;
            } else {
                cursor = PLVCURSOR_DRAG_VALID;
            }
        } else {
            // A miss keeps the last target. If there has been none yet, there is nothing to
            // preview and the cursor stays as it is.
            if (m_target == nullptr)
                return 0;
            m_invalidTarget = 0;
            side = PLVDRAGSIDE_SELF;
            cursor = PLVCURSOR_DRAG_INVALID;
        }
    }
    if (m_target != nullptr) {
        // The central topic dragged over itself has nowhere to go: nothing changes.
        if (m_moveMode != 0 && m_target == m_startTarget && m_target->_GetParentNeuron() == nullptr)
            return 0;
        m_dragSide = side;
        if (m_moveMode != 0) {
            _DragTopics(point, side, _IsCommandKey() && _IsShiftKey());
        } else {
            _DragNewTopic(point);
            // The member is read back here, not the local side, which is SELF in this mode. The
            // plain cursor therefore stays only if the preview step has set the member to FREE.
            if (m_dragSide != PLVDRAGSIDE_FREE)
                cursor = PLVCURSOR_NEW_TOPIC_SIDE;
        }
    }
    cursor = _GetDefaultCursor(point, cursor);
    if (cursor != m_cursorType) {
        // Must run with the old type still in m_cursorType, since it compares the two to decide
        // whether the mark goes on or comes off.
        _SetCursorType(cursor);
        _UpdateCursor(cursor, _GetView());
    }
    return 2;
}

int32_t CPlvTopicDraggerMotion::_GetDefaultCursor(const tagPOINT&, int32_t cursor)
{
    if (cursor == 0) {
        cursor = m_moveMode != 0 ? PLVCURSOR_DRAG_INVALID : PLVCURSOR_NEW_TOPIC;
        _IsInvalidDropTarget(m_target);
    }
    // While moving, Command shows the copy cursor over anything chosen before, the invalid one
    // included.
    return m_moveMode != 0 && _IsCommandKey() ? PLVCURSOR_DRAG_COPY : cursor;
}

void CPlvTopicDraggerMotion::_SetCursorType(int32_t type)
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    const bool toInvalid = type == PLVCURSOR_DRAG_INVALID && m_cursorType != PLVCURSOR_DRAG_INVALID;
    const bool fromInvalid = type != PLVCURSOR_DRAG_INVALID && m_cursorType == PLVCURSOR_DRAG_INVALID;
    // The mark comes off the topic it was put on: the target may have changed since.
    if (fromInvalid && _ClearTargetMark(canvas))
        _UpdateView(view);
    IPresentObject* diagram = m_target != nullptr ? m_target->_GetDiagrams()->_GetDiagram(0) : nullptr;
    if (toInvalid && canvas != nullptr && diagram != nullptr) {
        canvas->SetDiagramMark(diagram, true);
        // Remembered so that the mark can later be taken off this same topic.
        m_markedTopic = m_target;
        _UpdateView(view);
    }
    m_cursorType = type;
}

bool CPlvTopicDraggerMotion::_ClearTargetMark(IPresentCanvas* canvas)
{
    // The pointer is emptied at once, so a second call does nothing. The topic may have left the
    // map by now, so membership is tested before it is dereferenced.
    CPlvNeuron* marked = std::exchange(m_markedTopic, nullptr);
    IPresentObject* diagram = marked != nullptr && _IsInMap(marked) ? marked->_GetDiagrams()->_GetDiagram(0) : nullptr;
    if (canvas == nullptr || diagram == nullptr)
        return false;
    canvas->SetDiagramMark(diagram, false);
    return true;
}

// Works all or nothing: one position that fails validation empties the list and gives false.
// Entries that are not topics, and the central topic, are merely skipped, so true can come with an
// empty list.
bool CPlvTopicDraggerMotion::_CollectSelectedTopics(CPlvRange* range, IPlvMarker* marker,
                                                    std::vector<CPlvNeuron*>& list)
{
    for (int32_t index = 0; index < range->_GetSelCount(); ++index) {
        CPlvNeuron* topic = range->_GetSelectedNeuron(index);
        if (topic == nullptr || topic->_GetCtrlID() != PLVCTRLID_NEURON)
            continue;
        if (topic->_GetParentNeuron() == nullptr && topic->_GetNeuronID() == 0)
            continue;
        CPlvNervePos position;
        position._Set(topic->_GetParentNerve(), topic, 0);
        if (PlvNervePosValidate(position, marker) == nullptr) {
            list.clear();
            return false;
        }
        list.push_back(topic);
    }
    return true;
}

// Narrows the dragged topics to what a copy should take, and reports whether any are left. When it
// fails partway, the dragged topics and their points are unchanged.
bool CPlvTopicDraggerMotion::_PrepareCopySelection(IPlvMarker* marker)
{
    if (m_dragTopics.empty() || marker == nullptr)
        return false;
    auto* range = dynamic_cast<CPlvRange*>(marker->_GetRange());
    if (range == nullptr)
        return false;
    if (HasTopicSelection(range)) {
        // A copy of a topic and of its own descendant would paste the descendant twice.
        CPlvNeuronSelMan<6>* topics = range->_GetNeuronSelMan(false);
        if (topics == nullptr || !topics->_SelectDuplicateSpecimen())
            return false;
        std::vector<CPlvNeuron*> list;
        if (!_CollectSelectedTopics(range, marker, list))
            return false;
        // The topic points go with their topics; a topic new to the drag starts at the
        // press point.
        std::vector<CKwzPoint> points;
        points.reserve(list.size());
        for (CPlvNeuron* topic : list) {
            const auto at = std::find(m_dragTopics.begin(), m_dragTopics.end(), topic);
            // A topic not found gets an index equal to the size of the old list, which normally
            // lies past the points. From A, B and C reduced to A and C, the points at 0 and 2 are
            // kept.
            const auto index = static_cast<size_t>(at - m_dragTopics.begin());
            points.push_back(index < m_topicPoints.size() ? m_topicPoints[index] : m_pressPoint);
        }
        // Points and topics are replaced together, after the lookups in the old list are done, so
        // that both keep the same order.
        m_topicPoints = std::move(points);
        _SetDragTopics(std::move(list));
    }
    return !m_dragTopics.empty();
}

bool CPlvTopicDraggerMotion::_CollectDragTopics(CPlvRange* range, std::vector<CPlvNeuron*>& list)
{
    list.clear();
    if (range == nullptr)
        return false;
    // When a new topic is pulled out, the list holds just the topic it is pulled from.
    if (m_moveMode == 0) {
        if (m_target != nullptr)
            list.push_back(m_target);
        return !list.empty();
    }
    // With Command down the selection is dropped, and the drag takes the topic it started on
    // instead of the range's own.
    if (_IsCommandKey() && range->_GetSelectionMode() != 0)
        range->_CancelSelection(true);
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    if (HasTopicSelection(range)) {
        if (!_CollectSelectedTopics(range, marker, list))
            return false;
    } else if (CPlvNeuron* only = _IsCommandKey() ? m_startTarget : range->_GetNeuron()) {
        list.push_back(only);
    }
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    // Puts the caret on a target that is not selected. This comes after the list has been read
    // from the range, because it changes that range.
    if (m_target != nullptr && !m_target->_GetDiagrams()->_IsSelected(canvas, 0)) {
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(m_target->_GetParentNerve(), m_target, 0);
        caret._SetCaretBeginList();
        range->_SetTopicPos(&caret, 1);
    }
    return !list.empty();
}
