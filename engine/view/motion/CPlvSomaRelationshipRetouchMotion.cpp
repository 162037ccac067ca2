/*
 * Follows the pointer while a control point or an end of a relationship is dragged, previews the
 * result and hands the release to the methods that change the map. A press fixes which drag it is:
 * m_endDrag is false for a control point, whose move is m_currentPoint less m_pressPoint, and true
 * for an end, which is described by m_connectID, m_knob, m_current and m_sites. The move, press,
 * release and double-click handlers first call _LeaveIfGone, because a command between two events
 * may have deleted what the motion holds. OnFinish drops that state, so values needed later must
 * be copied before it.
 */
#include "engine/view/motion/CPlvSomaRelationshipRetouchMotion.h"

#include <unordered_set>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/PresentCanvasRecords.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvRelationshipLayout.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/styles/grid/CPlvGridInfo.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvRelationshipMotion.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/platform/CPlvViewiOS.h"

namespace {

// Editing handler statuses.
constexpr uint8_t kStatusNothing = 1;
// A press with this status starts a control-point drag and one with kStatusEnd starts an end drag;
// a press with another status ends the motion.
constexpr uint8_t kStatusControlPoint = 2;
constexpr uint8_t kStatusTracing = 3;
// The release applies a control-point move only with this status.
constexpr uint8_t kStatusTraced = 4;
constexpr uint8_t kStatusEnd = 6;
// The editing handler's cursor over a handle.
// The canvas previews of pointer work.
constexpr uint8_t kPreviewReset = 3;
constexpr uint32_t kEditNone = 0;
constexpr int32_t kRangeFocusLost = 1;
// The digit of the callout kind's bit in a topic's item mask ('#so>').
constexpr uint32_t kCalloutDigit = '>' - '0';

// A negative index falls back to 0, so -1 gives 0 and 2 stays 2.
int32_t ViewIndex(CPlvView* view)
{
    const int32_t index = view->_GetViewIndex();
    return index > 0 ? index : 0;
}

// The topic must not be null; callers check it first.
IPresentObject* Figure(CPlvNeuron* topic)
{
    return topic->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIGURE);
}

// Turns a point relative to a topic into a page point: (5, 8) on a topic at (100, 200) becomes
// (105, 208).
tagPOINT Placed(const CKwzPoint& point, const CKwzPoint& offset)
{
    return tagPOINT{point.x + offset.x, point.y + offset.y};
}

bool IsCallout(const CPlvNeuron* topic)
{
    return topic != nullptr && topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
}

// The relationship's control-point offsets: begin dx, dy, end dx, dy.
void AdjustOffsets(const CPlvSomaRelationship* relationship, int64_t offsets[4])
{
    // The order of the slots matters: _UpdatePreview finds a handle's pair by its trace index.
    CKwzPoint points[2];
    relationship->_GetAdjustHandlerPoint(points);
    offsets[0] = points[0].x;
    offsets[1] = points[0].y;
    offsets[2] = points[1].x;
    offsets[3] = points[1].y;
}

}  // namespace

bool PlvBeginRelationshipRetouch(CPlvView* view, const tagPOINT& point, CPlvCtrl* object)
{
    auto* relationship = dynamic_cast<CPlvSomaRelationship*>(object);
    CPlvSomaRelationshipRetouchMotion* motion = PlvGetSomaRelationshipRetouchMotion();
    return relationship != nullptr && motion != nullptr && motion->_Begin(view, point, relationship);
}

// Does nothing, not even a refresh, when the mark already has the wanted state. A diagram is found
// only when there is a canvas, so the one null test covers both.
void _MarkRelationshipHovered(CPlvView* view, CPlvSomaRelationship* relationship, bool on, bool refresh)
{
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    IPresentObject* diagram = canvas != nullptr && relationship != nullptr
                                  ? relationship->_GetDiagrams()->_GetDiagram(ViewIndex(view))
                                  : nullptr;
    if (diagram == nullptr || canvas->IsHovered(diagram) == on)
        return;
    canvas->SetHovered(diagram, on);
    if (refresh)
        CPlvMotion::_UpdateView(view);
}

// ---- What the motion holds -----------------------------------------------------------------------

void CPlvSomaRelationshipRetouchMotion::Kept::Set(CPlvNeuron* to)
{
    // The GUID is copied while the topic is known to exist, so that a later check does not have to
    // trust the pointer alone.
    topic = to;
    guid = to != nullptr ? to->_GetInstUUID() : _GUID{};
}

void CPlvSomaRelationshipRetouchMotion::_SetRelationship(CPlvSomaRelationship* relationship)
{
    m_relationship = relationship;
    m_relationshipID = relationship != nullptr ? relationship->GetInstID() : 0;
}

// An empty slot counts as kept, since nothing in it can have been deleted. That lets an end drag
// go on while no topic is under the pointer.
bool CPlvSomaRelationshipRetouchMotion::_IsKept(const Kept& kept) const
{
    return kept.topic == nullptr || _IsInMap(kept.topic, kept.guid);
}

// The stored relationship is only compared, not read, so the test holds up after it has been
// freed. The owner is confirmed in the map before it is asked for the id, and an id that now
// belongs to an item at another address counts as gone.
bool CPlvSomaRelationshipRetouchMotion::_IsRelationshipKept() const
{
    CPlvNeuron* owner = m_base.topic;
    int32_t position = -1;
    return m_relationship != nullptr && owner != nullptr && _IsKept(m_base) &&
           owner->_GetSomaWithInstID(m_relationshipID, &position) == m_relationship;
}

// True means the motion has already ended and the event is handled, so the caller must return at
// once.
bool CPlvSomaRelationshipRetouchMotion::_LeaveIfGone()
{
    if (_IsRelationshipKept() && _IsKept(m_knob) && _IsKept(m_current))
        return false;
    // The references are dropped first: leaving must not touch what a command deleted.
    _SetRelationship(nullptr);
    m_base.Set(nullptr);
    m_knob.Set(nullptr);
    m_current.Set(nullptr);
    OnFinish();
    _SetHandled(true);
    return true;
}

// ---- Events --------------------------------------------------------------------------------------

bool CPlvSomaRelationshipRetouchMotion::_Begin(CPlvView* view, const tagPOINT& point,
                                               CPlvSomaRelationship* relationship)
{
    _SetPresentView(view);
    m_trace = false;
    m_firstDraw = true;
    m_endDrag = false;
    _SetRelationship(relationship);
    m_base.Set(relationship != nullptr ? relationship->_GetParentNeuron() : nullptr);
    // Starts as the begin topic because _UpdatePreview draws nothing without a knob topic, and a
    // control-point press does not set one.
    m_knob = m_base;
    m_current.Set(nullptr);
    // Converted in place on a copy; with no view the pixel values are kept.
    tagPOINT at = point;
    if (view != nullptr)
        view->PixelToPagePos(at);
    m_pressPoint = CKwzPoint(at.x, at.y);
    m_currentPoint = m_pressPoint;
    _MarkRelationshipHovered(view, relationship, true, true);
    return true;
}

void CPlvSomaRelationshipRetouchMotion::OnCancel()
{
    OnFinish();
    _SetHandled(true);
}

void CPlvSomaRelationshipRetouchMotion::OnAfterMouseMove(const tagPOINT& point)
{
    if (_LeaveIfGone())
        return;
    // An end drag tracks the target, previews it and then goes on to the cursor below. A traced
    // control point returns after its preview and leaves the cursor alone.
    if (m_endDrag) {
        if (!m_trace)
            return;
        _TrackEnd(point);
        _UpdatePreview(point, false);
    } else {
        const uint8_t status = _GetHandlerStatus();
        if (status == kStatusNothing) {
            OnFinish();
            _SetHandled(true);
            return;
        }
        if (status == kStatusTracing && m_trace) {
            _UpdateCurrentPoint(point);
            _UpdatePreview(point, true);
            return;
        }
    }
    m_cursorType = _CalcCursorType(point);
    _UpdateCursor(m_cursorType, nullptr);
    _SetHandled(true);
}

CPlvCtrl* CPlvSomaRelationshipRetouchMotion::_GetHitCtrl() const
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    return marker != nullptr && _IsHit() ? marker->_FindCtrl(_GetHitCtrlID()) : nullptr;
}

// Both sides are compared as CPlvCtrl pointers, so the upcast has to come before the comparison.
// The control is not read, and null gives false.
bool CPlvSomaRelationshipRetouchMotion::_IsEditedRelationship(const CPlvCtrl* ctrl) const
{
    return m_relationship != nullptr && ctrl == static_cast<CPlvCtrl*>(static_cast<CPlvSomaComponent*>(m_relationship));
}

// Sorts a click three ways: on the edited relationship it selects it and stays, on another object
// it ends the motion and passes the click on, and on nothing it clears the selection, ends the
// editing and falls back to the default motion.
void CPlvSomaRelationshipRetouchMotion::_OnButtonUp(const tagPOINT& point, bool right)
{
    if (_LeaveIfGone())
        return;
    CPlvView* view = _GetView();
    CPlvRange* range = _GetRange();
    if (view == nullptr || range == nullptr)
        return;
    if (_IsHit()) {
        CPlvCtrl* ctrl = _GetHitCtrl();
        // A hit whose object can't be found leaves the motion current and the event not marked as
        // handled.
        if (ctrl == nullptr)
            return;
        if (_IsEditedRelationship(ctrl)) {
            range->_SelectRelationship(ctrl);
            _SetHandled(true);
            return;
        }
        // Finished before the hand-over, so that the default motion gets the click after this
        // motion's capture, previews and view mode are gone. The control was looked up beforehand
        // and does not depend on the state cleared here.
        OnFinish();
        // The selection is kept when the clicked object is another relationship.
        if (ctrl->_GetCtrlID() != PLVCTRLID_RELATIONSHIP)
            range->_CancelSelection(true);
        if (CPlvDefaultMotion* fallback = PlvGetDefaultMotion())
            fallback->_OnObjectClick(point, ctrl, right);
        return;
    }
    if (range->_GetSelectionMode() != 0)
        range->_CancelSelection(true);
    // The focus is reset and the mode cleared before the host is told, so a listener that asks for
    // the edit mode already finds none.
    if (view->_GetViewType() == 0 && range->_GetEditMode() != kEditNone) {
        range->_ResetFocus(view, true, false);
        range->_SetEditMode(kEditNone);
        FrameApiRangeNotify(kRangeFocusLost);
    }
    _SetHandled(true);
    OnFinish();
    if (CPlvDefaultMotion* fallback = PlvGetDefaultMotion())
        fallback->_Reset(false);
}

// The double click's first click reached this motion on its relationship, or began it
// there: a click anywhere else ended it. The handler runs no hit test of its own for a
// double click, and its last one may be another motion's, so none is asked for.
void CPlvSomaRelationshipRetouchMotion::OnAfterDoubleClick(const tagPOINT&)
{
    if (_LeaveIfGone())
        return;
    CPlvView* view = _GetView();
    // Copied because OnFinish sets the member to null before the title box is opened.
    CPlvSomaRelationship* relationship = m_relationship;
    if (view == nullptr || relationship == nullptr)
        return;
    OnFinish();
    if (CPlvDefaultMotion* fallback = PlvGetDefaultMotion())
        fallback->_ShowRelationshipTitleBox(view, relationship);
    _SetHandled(true);
}

void CPlvSomaRelationshipRetouchMotion::OnAfterPressDown(const tagPOINT& point)
{
    if (_LeaveIfGone())
        return;
    CPlvView* view = _GetView();
    CPlvViewiOS* platform = view != nullptr ? view->_GetPlvViewHandle() : nullptr;
    const uint8_t status = _GetHandlerStatus();
    if (status == kStatusControlPoint && platform != nullptr) {
        platform->_SetCapture();
        tagPOINT at = point;
        view->PixelToPagePos(at);
        // Replaces the point stored at the begin, which may lie elsewhere on the line. The drag's
        // offset has to count from the press, or the control point would jump on the first move.
        m_pressPoint = CKwzPoint(at.x, at.y);
        m_currentPoint = m_pressPoint;
        m_trace = true;
        m_endDrag = false;
        _ShowEtude();
    } else if (status == kStatusEnd && platform != nullptr) {
        m_endDrag = true;
        m_connectID = _GetKnobIndex() != 0 ? PLVRETOUCH_END_END : PLVRETOUCH_BEGIN_END;
        // The topic the dragged end sits on at the press; the release compares the target with it
        // to tell a change of site from a change of topic.
        m_knob.Set(m_connectID == PLVRETOUCH_END_END ? m_relationship->_GetEndNeuron() : m_base.topic);
        platform->_SetCapture();
        m_trace = true;
        // With the target starting as that same topic, a release without any move takes the
        // change-of-site path and not the one for a missing target.
        m_current = m_knob;
        // Both stored sites are read first and just the dragged end's is replaced, so the other
        // slot keeps the fixed end's site for the line preview.
        m_relationship->_GetConnectSite(m_sites);
        m_sites[_GetConnectSiteIndex()] = _GetNearestConnectSite(view, m_knob.topic, point);
        _UpdatePreview(point, false);
    } else {
        // A press off the handles drops the selection and ends the motion.
        if (CPlvRange* range = _GetRange())
            range->_CancelSelection(true);
        OnFinish();
    }
    _SetHandled(true);
}

void CPlvSomaRelationshipRetouchMotion::OnAfterPressMove(const tagPOINT& point)
{
    if (_LeaveIfGone())
        return;
    // The cursor is kept for the next plain move: the host's does not change while a
    // handle is dragged.
    if (const int32_t cursor = _CalcCursorType(point); cursor != 0)
        m_cursorType = cursor;
    // Tells the preview whether to add the pointer's movement to the control point or to follow
    // the dragged end.
    bool controlPointMode = false;
    if (m_endDrag) {
        if (!m_trace)
            return;
        // Has to run before the preview, which reads the target and the site it sets.
        _TrackEnd(point);
    } else {
        const uint8_t status = _GetHandlerStatus();
        if (status == kStatusNothing) {
            OnFinish();
            _SetHandled(true);
            return;
        }
        if (status != kStatusTracing || !m_trace)
            return;
        // The preview takes the movement from m_currentPoint, so the point is brought up to date
        // first.
        _UpdateCurrentPoint(point);
        controlPointMode = true;
    }
    _UpdatePreview(point, controlPointMode);
}

void CPlvSomaRelationshipRetouchMotion::OnAfterPressUp(const tagPOINT& point)
{
    if (_LeaveIfGone())
        return;
    if (!m_endDrag) {
        if (_GetHandlerStatus() == kStatusTraced)
            _ApplyControlPoint(point);
    } else if (CPlvNeuron* target = m_current.topic) {
        // An end dropped on a topic it must not connect to changes nothing. The topic it came from
        // gets a new site, and another topic gets the end itself.
        if (_IsInvalidTarget(target))
            _ClearPreview();
        else if (target == m_knob.topic)
            _ApplyConnectSite();
        else
            _ReattachEnd();
    } else {
        // With no topic under the pointer the end stays where it was.
        _HidePreview();
    }
    // Comes after the change because the apply methods need the relationship, the sites and the
    // topics that it clears.
    OnFinish();
    _SetHandled(true);
}

void CPlvSomaRelationshipRetouchMotion::OnAfterEvent100B1(const tagPOINT&)
{
    // Over a handle the event is left alone. Otherwise the motion ends, with no earlier check of
    // what it holds, since OnFinish makes its own before it touches the relationship.
    const uint8_t status = _GetHandlerStatus();
    if (status == kStatusControlPoint || status == kStatusEnd)
        return;
    if (CPlvRange* range = _GetRange())
        range->_CancelSelection(true);
    _SetHandled(true);
    OnFinish();
    if (CPlvDefaultMotion* fallback = PlvGetDefaultMotion())
        fallback->_Reset(false);
}

void CPlvSomaRelationshipRetouchMotion::OnFinish()
{
    CPlvView* view = _GetView();
    if (view != nullptr)
        view->_GetPlvViewHandle()->_ReleaseCapture();
    // The hover mark comes off while the relationship is still held, and only if it is still in
    // the map. After _LeaveIfGone the pointer is already null and this is skipped.
    if (view != nullptr && _IsRelationshipKept())
        _MarkRelationshipHovered(view, m_relationship, false, true);
    m_endDrag = false;
    _SetRelationship(nullptr);
    m_base.Set(nullptr);
    m_knob.Set(nullptr);
    m_current.Set(nullptr);
    m_trace = false;
    _HidePreview();
    m_cursorType = 0;
    _ResetViewMode(view);
    CPlvMotionHelper::_Get().Restore();
}

// ---- Hit tests and cursor ------------------------------------------------------------------------

bool CPlvSomaRelationshipRetouchMotion::_HitTestNeuron(const tagPOINT& point, CPlvTopicPos2* position)
{
    return CPlvMotionHelper::_HitTestDropTopic(_GetView(), point, position);
}

// Off every topic the target becomes null and the sites keep their last values, so users of the
// dragged end's site must look at m_current first.
void CPlvSomaRelationshipRetouchMotion::_TrackEnd(const tagPOINT& point)
{
    CPlvTopicPos2 position;
    m_current.Set(_HitTestNeuron(point, &position) ? position._GetNervePos()._GetNeuron() : nullptr);
    if (m_current.topic != nullptr)
        m_sites[_GetConnectSiteIndex()] = _GetNearestConnectSite(_GetView(), m_current.topic, point);
}

// An end may not go to the topic at the other end, nor into a callout that hangs off this very
// relationship. Dragging the end end onto the begin topic is refused, for example. Outside an end
// drag, or with no topic, nothing is invalid.
bool CPlvSomaRelationshipRetouchMotion::_IsInvalidTarget(CPlvNeuron* topic)
{
    if (!m_endDrag || topic == nullptr || m_relationship == nullptr)
        return false;
    CPlvNeuron* other = m_connectID == PLVRETOUCH_END_END ? m_base.topic : m_relationship->_GetEndNeuron();
    return topic == other || _IsInCalloutOfRelationship(topic);
}

bool CPlvSomaRelationshipRetouchMotion::_IsInCalloutOfRelationship(CPlvNeuron* topic)
{
    // Tests the topic itself and then each callout topic above it. The inner loop takes at least
    // one step up each time, so the climb ends at the top.
    for (CPlvNeuron* at = topic; at != nullptr;) {
        if (_IsCalloutOfRelationship(at))
            return true;
        do
            at = at->_GetParentNeuron();
        while (at != nullptr && !IsCallout(at));
    }
    return false;
}

bool CPlvSomaRelationshipRetouchMotion::_IsCalloutOfRelationship(CPlvNeuron* topic)
{
    CPlvNeuron* owner = m_base.topic;
    if (owner == nullptr || m_relationship == nullptr)
        return false;
    // Asked once up front: without callouts on the owner the item loop is skipped, though the
    // links are still followed.
    const bool hasCallouts = owner->_SomaExist(kCalloutDigit);
    // A callout topic comments on the relationship through a callout of the owner, or
    // hangs under a topic whose callout does: a work list with each topic taken once.
    std::vector<CPlvNeuron*> work{topic};
    std::unordered_set<const CPlvNeuron*> seen;
    // The work list is taken from its back; the order does not change the answer, since one match
    // anywhere is enough.
    while (!work.empty()) {
        CPlvNeuron* at = work.back();
        work.pop_back();
        // The insert reports false for a topic already taken, so callouts that lead back to each
        // other cannot loop for ever.
        if (!seen.insert(at).second || !IsCallout(at))
            continue;
        const CPlvNeuron* parent = at->_GetParentNeuron();
        if (parent == nullptr || parent->_GetNeuronID() != 0)
            continue;
        if (hasCallouts) {
            // The cursor is moved on by _GetNextSoma, so each topic starts again from the first
            // callout item.
            int32_t cursor = owner->_GetSomaIndex(PLVCTRLID_CALLOUT);
            while (CPlvSomaComponent* item = owner->_GetNextSoma(&cursor, PLVCTRLID_CALLOUT)) {
                auto* callout = dynamic_cast<CPlvSomaCallout*>(item);
                // All four must hold: the item is a callout, is tied to a relationship, names this
                // one by id and carries the topic being looked at.
                if (callout != nullptr && callout->_GetConnectType() == PLVCALLOUT_CONNECT_RELATIONSHIP &&
                    callout->_GetConnectSomaInstID() == m_relationshipID && callout->_GetCalloutNeuron() == at)
                    return true;
            }
        }
        // No direct match: the callout topics above the place this one is linked from are queued,
        // so a callout on a callout is traced back to the relationship.
        if (CPlvSoma* link = at->_GetRootCalloutLink()) {
            for (CPlvNeuron* up = link->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron())
                if (IsCallout(up))
                    work.push_back(up);
        }
    }
    return false;
}

// Zero means no cursor of this motion's own, as when the pointer is outside the client area.
// During an end drag the choice follows what a release would do: nothing, a new site on the same
// topic, or a new topic for the end.
int32_t CPlvSomaRelationshipRetouchMotion::_CalcCursorType(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    if (view == nullptr || !view->_GetPlvViewHandle()->_IsPointInClient(point))
        return 0;
    if (m_endDrag) {
        CPlvNeuron* target = m_current.topic;
        if (target == nullptr || _IsInvalidTarget(target))
            return PLVCURSOR_RELATIONSHIP_BEGIN_NONE;
        if (target == m_knob.topic)
            return PLVCURSOR_ADJUST_POINT;
        return m_connectID == PLVRETOUCH_END_END ? PLVCURSOR_RELATIONSHIP_END : PLVCURSOR_RELATIONSHIP_BEGIN;
    }
    return _GetHandlerCursor() == PLVHANDLERCURSOR_ADJUST ? PLVCURSOR_ADJUST_POINT : 0;
}

void CPlvSomaRelationshipRetouchMotion::_UpdateCurrentPoint(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    tagPOINT at = point;
    // On a failed conversion the last good point stays, so the preview and the release go on from
    // there.
    if (view == nullptr || !view->PixelToPagePos(at))
        return;
    CKwzPoint mapped(at.x, at.y);
    // The control point lands on the grid: mirroring it away from the grid line, as a
    // reflection about the snapped point would, misses the line it should meet.
    CPlvGridInfo* grid = view->_GetPlvViewHandle()->GetGridInfo();
    // Snapping applies only while the grid is shown and a snap method is set.
    if (grid != nullptr && grid->IsShown() && grid->_GetMethod() != PLVGRID_SNAP_NONE)
        grid->_SnapToGrid(view, mapped);
    m_currentPoint = mapped;
}

// ---- Previews ------------------------------------------------------------------------------------

void CPlvSomaRelationshipRetouchMotion::_UpdatePreview(const tagPOINT& point, bool controlPointMode)
{
    // Draws one of two previews: a curve between two topics for a control-point drag or an end
    // over a topic, or a straight line from the fixed end to the pointer when no topic is under
    // it.
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    CPlvSomaRelationship* relationship = m_relationship;
    if (canvas == nullptr || relationship == nullptr)
        return;
    CPlvNeuron* knob = m_knob.topic;
    CPlvNeuron* current = m_current.topic;
    CPlvNeuron* owner = m_base.topic;
    CPlvNeuron* end = relationship->_GetEndNeuron();
    if (knob == nullptr || owner == nullptr || end == nullptr) {
        _ClearPreview();
        return;
    }
    const int32_t index = ViewIndex(view);
    PresentRelatingDesc desc;
    desc.m_flag = 1;
    if (controlPointMode || current != nullptr) {
        // Starts from the present ends and swaps in the target for the dragged one; a
        // control-point drag keeps both.
        CPlvNeuron* from = owner;
        CPlvNeuron* to = end;
        if (!controlPointMode && m_connectID == PLVRETOUCH_END_END)
            to = current;
        else if (!controlPointMode)
            from = current;
        const CKwzPoint fromAt = from->_GetOffset(index);
        const CKwzPoint toAt = to->_GetOffset(index);
        int64_t offsets[4];
        // Over the topic it came from, the end gets default offsets for its curve. Over another
        // topic the relationship's own offsets are kept.
        if (!controlPointMode && current == knob) {
            _GetDefaultAdjustOffsets(from, to, offsets, index);
        } else {
            AdjustOffsets(relationship, offsets);
            PresentModify trace;
            if (controlPointMode && _GetModify(&trace) && (trace.m_index == 1 || trace.m_index == 2)) {
                // Index 1 gives slots 0 and 1, index 2 gives slots 2 and 3. With index 2, end
                // offsets of (40, 10) and a move of (5, -3) preview as (45, 7).
                const int first = (trace.m_index - 1) * 2;
                offsets[first] += m_currentPoint.x - m_pressPoint.x;
                offsets[first + 1] += m_currentPoint.y - m_pressPoint.y;
            }
        }
        CKwzPoint points[4];
        _GetRelationshipEndPoints(from, to, offsets, points);
        desc.m_begin = Figure(from);
        desc.m_beginX = static_cast<int32_t>(fromAt.x);
        desc.m_beginY = static_cast<int32_t>(fromAt.y);
        desc.m_end = Figure(to);
        desc.m_endX = static_cast<int32_t>(toAt.x);
        desc.m_endY = static_cast<int32_t>(toAt.y);
        desc.m_catalog = relationship->_GetCatalog() + PLVRELATIONSHIP_DIAGRAM_KIND;
        desc.m_shapeID = relationship->_GetPresentShapeID();
        // The first two points are relative to the begin topic and the last two to the end topic,
        // so each pair gets its own topic's offset.
        desc.m_points[0] = Placed(points[0], fromAt);
        desc.m_points[1] = Placed(points[1], fromAt);
        desc.m_points[2] = Placed(points[2], toAt);
        desc.m_points[3] = Placed(points[3], toAt);
        desc.m_lineKind = PRESENT_RELATING_CURVED;
    } else {
        const bool endEnd = m_connectID == PLVRETOUCH_END_END;
        // The line starts at the end that is not dragged: the begin topic with site slot 0 when
        // the end end moves, otherwise the end topic with slot 1.
        CPlvNeuron* fixed = endEnd ? owner : end;
        CKwzPoint site(0, 0);
        _GetConnectSitePoint(fixed, m_sites[endEnd ? 0 : 1], &site);
        const CKwzPoint fixedAt = fixed->_GetOffset(index);
        // The loose end follows the pointer itself, converted to page coordinates but not snapped
        // to the grid.
        tagPOINT at = point;
        view->PixelToPagePos(at);
        desc.m_begin = Figure(fixed);
        desc.m_beginX = static_cast<int32_t>(fixedAt.x);
        desc.m_beginY = static_cast<int32_t>(fixedAt.y);
        desc.m_points[0] = Placed(site, fixedAt);
        desc.m_points[1] = at;
        desc.m_lineKind = PRESENT_RELATING_LINE;
    }
    canvas->SetRelatingBox(&desc);
    _UpdateView(view);
}

// Called when a control point is pressed; with no canvas or relationship it shows nothing.
void CPlvSomaRelationshipRetouchMotion::_ShowEtude()
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (canvas == nullptr || m_relationship == nullptr)
        return;
    EtudeInfo etude;
    etude.m_diagram = m_relationship->_GetDiagrams()->_GetDiagram(ViewIndex(view));
    canvas->AddEtude(&etude);
    _UpdateView(view);
}

// Takes just the relating box away and refreshes the view, while the drag's state stays as it is.
void CPlvSomaRelationshipRetouchMotion::_ClearPreview()
{
    CPlvView* view = _GetView();
    if (IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr)
        canvas->SetRelatingBox(nullptr);
    _UpdateView(view);
}

// The fuller clean-up that OnFinish uses: after the relating box it resets the canvas's other
// pointer previews too. With no canvas there is nothing to hide.
void CPlvSomaRelationshipRetouchMotion::_HidePreview()
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    canvas->SetRelatingBox(nullptr);
    _ResetPreview(view, kPreviewReset, true);
}
