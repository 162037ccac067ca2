/*
 * Turns pointer events into a new relationship between two topics. _Begin resets the state and
 * binds the view; each move then hit-tests the topic under the pointer, chooses its nearest
 * connection site and redraws the preview. Begin mode is not a separate flag but the state of
 * having no begin topic, so the first click ends it by storing one, and OnFinish brings it back.
 * Topics are held as plain pointers beside a copy of their ids, and that pair has to be checked
 * against the map before a later event uses the pointer.
 */
#include "engine/view/motion/CPlvRelationshipMotion.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "drawing/IPresentCanvas.h"
#include "drawing/PresentCanvasRecords.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvRelationshipLayout.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Parameter type codes: unsigned and signed 32-bit.
constexpr uint16_t kTypeUInt = 6;
constexpr uint16_t kTypeInt = 4;
// Both ends on topics.
constexpr uint32_t kConnectTopics = 2;

CPlvMapMaster* MapMaster(CPlvView* view)
{
    // Each link of the chain may be null, so callers get null here and fall back to 0 for the
    // catalog or shape.
    CPlvRootNerve* root = view != nullptr ? view->_GetRootNerve() : nullptr;
    CPlvRootNerveCtx* ctx = root != nullptr ? root->_GetRootNerveCtx() : nullptr;
    auto* masters = ctx != nullptr ? dynamic_cast<CPlvMapMasterManager*>(ctx->_GetMapMasterManager()) : nullptr;
    return masters != nullptr ? &masters->_GetMapMaster() : nullptr;
}

IPresentObject* Figure(CPlvNeuron* topic)
{
    return topic->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIGURE);
}

int32_t ViewIndex(CPlvView* view)
{
    // A negative index becomes 0, so the result can be passed on as a view index: -1 gives 0, 2
    // stays 2.
    const int32_t index = view->_GetViewIndex();
    return index > 0 ? index : 0;
}

tagPOINT Placed(const CKwzPoint& point, const CKwzPoint& offset)
{
    // Topic geometry is relative to the topic, the preview is in page coordinates: (3, 4) on a
    // topic at (100, 50) becomes (103, 54).
    return tagPOINT{point.x + offset.x, point.y + offset.y};
}

}  // namespace

void PlvSetUpRelationship(CPlvView* view, int64_t catalog)
{
    // The command's catalog arrives as 64 bits and is cut to 32, so -1 becomes 0xFFFFFFFF, which
    // _Begin reads as the map's own catalog.
    if (CPlvRelationshipMotion* motion = PlvGetRelationshipMotion())
        motion->_Begin(view, static_cast<uint32_t>(catalog));
}

void CPlvRelationshipMotion::_SetBeginNeuron(CPlvNeuron* topic)
{
    m_beginNeuron = topic;
    // The id is copied while the topic is known to exist; reading it from the pointer later could
    // touch a deleted topic.
    m_beginUUID = topic != nullptr ? topic->_GetInstUUID() : _GUID{};
}

void CPlvRelationshipMotion::_SetCurrentNeuron(CPlvNeuron* topic)
{
    m_currentNeuron = topic;
    m_currentUUID = topic != nullptr ? topic->_GetInstUUID() : _GUID{};
}

bool CPlvRelationshipMotion::_AreTopicsKept() const
{
    // A null topic counts as kept, so a click over nothing passes this check and is judged by the
    // code that follows it.
    return (m_beginNeuron == nullptr || _IsInMap(m_beginNeuron, m_beginUUID)) &&
           (m_currentNeuron == nullptr || _IsInMap(m_currentNeuron, m_currentUUID));
}

bool CPlvRelationshipMotion::_Begin(CPlvView* view, uint32_t catalog)
{
    m_autoScrollStatus = 0;
    m_autoScrollDir = 0;
    m_cursorType = PLVCURSOR_RELATIONSHIP_BEGIN;
    _UpdateCursor(m_cursorType, view);
    m_endMode = false;
    _SetBeginNeuron(nullptr);
    _SetCurrentNeuron(nullptr);
    m_beginSite = 0;
    m_endSite = 0;
    // Resolved once at the start, so that m_catalog holds a real catalog when the preview adds the
    // diagram kind to it; without a map master it is 0.
    if (catalog == PLVRELATIONSHIP_CATALOG_MAP) {
        const CPlvMapMaster* master = MapMaster(view);
        catalog = master != nullptr ? master->_GetRelationshipCatalog() : 0;
    }
    m_catalog = catalog;
    _SetPresentView(view);
    return true;
}

void CPlvRelationshipMotion::OnCancel()
{
    OnFinish();
    _SetHandled(true);
}

void CPlvRelationshipMotion::OnAfterMouseMove(const tagPOINT& point)
{
    if (m_endMode)
        return;
    // The begin topic the user chose may have gone with a command since the last event;
    // the drawing ends rather than relate a topic that is no longer there.
    if (m_beginNeuron != nullptr && !_IsInMap(m_beginNeuron, m_beginUUID)) {
        OnFinish();
        return;
    }
    // Must come before the site is chosen, because it replaces m_currentNeuron.
    m_cursorType = _HitTestNeuron(point);
    _UpdateCursor(m_cursorType, nullptr);
    if (CPlvNeuron* current = m_currentNeuron) {
        // Until the first click the hovered topic is the future begin topic, so its site goes to
        // m_beginSite. After the click that site stays fixed and moves change m_endSite, which is
        // 0 over the begin topic itself.
        if (_IsBeginMode())
            m_beginSite = _GetNearestConnectSite(_GetView(), current, point);
        else
            m_endSite = current == m_beginNeuron ? 0 : _GetNearestConnectSite(_GetView(), current, point);
    }
    _UpdatePreview(point);
}

void CPlvRelationshipMotion::OnAfterClick(const tagPOINT& point)
{
    // Checked before anything else, since taking or inserting a topic reads its id through the
    // stored pointer.
    if (!_AreTopicsKept()) {
        OnFinish();
    } else if (_IsBeginMode()) {
        if (_TakeBeginNeuron()) {
            CPlvView* view = _GetView();
            FrameApiShowHint(view != nullptr ? view->_GetWndID() : 0, PLV_ONSCREEN_RELATIONSHIP_END);
        } else {
            OnFinish();
        }
    } else if (m_currentNeuron == m_beginNeuron) {
        // A second click on the begin topic is swallowed and the drawing goes on, waiting for
        // another topic.
        _SetHandled(true);
        return;
    } else {
        // A click over nothing also comes here: _InsertRelationship refuses the null topic, and
        // OnFinish ends the drawing either way.
        _InsertRelationship();
        OnFinish();
    }
    // After the first click this draws the line from the topic just taken. After OnFinish both
    // topics are null, so it does no more than hide the preview.
    _UpdatePreview(point);
    _SetHandled(true);
}

void CPlvRelationshipMotion::OnFinish()
{
    CPlvView* view = _GetView();
    m_autoScrollStatus = 0;
    m_autoScrollDir = 0;
    // Clearing the begin topic is also what puts the motion back into begin mode for the next
    // drawing.
    _SetBeginNeuron(nullptr);
    _SetCurrentNeuron(nullptr);
    m_cursorType = 0;
    m_endMode = false;
    // The prompt for the next click goes with the drawing, made or given up.
    FrameApiShowNextRelationshipMessage(false);
    _HidePreview();
    _ResetViewMode(view);
    CPlvMotionHelper::_Get().Restore();
}

int32_t CPlvRelationshipMotion::_HitTestNeuron(const tagPOINT&)
{
    const bool beginMode = _IsBeginMode();
    // In begin mode the cursor is the same with or without a topic; the two differ only once a
    // begin topic is taken.
    const int32_t none = beginMode ? PLVCURSOR_RELATIONSHIP_BEGIN : PLVCURSOR_RELATIONSHIP_END_NONE;
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    // A diagram whose control the map does not hold counts as no topic: keeping the
    // topic of an earlier move would relate a topic the pointer is not over.
    CPlvCtrl* ctrl = _IsHoverHit() && marker != nullptr ? marker->_FindCtrl(_GetHitCtrlID()) : nullptr;
    if (ctrl == nullptr) {
        _SetCurrentNeuron(nullptr);
        return none;
    }
    if (ctrl->_GetCtrlID() == PLVCTRLID_NEURON) {
        // A part other than 0 is not the topic's body, so it gives no topic even though the
        // control is one.
        if (_GetHitPart() != 0) {
            _SetCurrentNeuron(nullptr);
            return none;
        }
        _SetCurrentNeuron(dynamic_cast<CPlvNeuron*>(ctrl));
        if (m_currentNeuron != m_beginNeuron)
            return beginMode ? PLVCURSOR_RELATIONSHIP_BEGIN : PLVCURSOR_RELATIONSHIP_END;
        return none;
    }
    // Over an item the topic that owns it becomes current. Clicks look at m_currentNeuron and not
    // at the cursor, so such a topic can be taken or connected as well.
    _SetCurrentNeuron(ctrl->_GetOwnerNeuron());
    if (m_currentNeuron != m_beginNeuron)
        return beginMode ? PLVCURSOR_RELATIONSHIP_BEGIN : PLVCURSOR_RELATIONSHIP_END_NONE;
    return none;
}

int32_t _GetNearestConnectSite(CPlvView* view, CPlvNeuron* topic, const tagPOINT& point)
{
    // PixelToPagePos converts in place, so it works on a copy of the caller's point.
    tagPOINT at = point;
    if (topic == nullptr || view == nullptr || !view->PixelToPagePos(at))
        return 0;
    const CKwzPoint offset = topic->_GetOffset(ViewIndex(view));
    const std::vector<CKwzPoint> sites = _GetConnectSitePoints(topic);
    int32_t nearest = 0;
    int64_t smallest = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < sites.size(); ++i) {
        const double dx = static_cast<double>(at.x - (sites[i].x + offset.x));
        const double dy = static_cast<double>(at.y - (sites[i].y + offset.y));
        // Distances are rounded before the strict comparison, so near ties go to the earlier site:
        // 5.2 and 4.6 both round to 5, and site 1 is kept over site 2.
        const int64_t distance = std::llround(std::sqrt(dx * dx + dy * dy));
        if (distance < smallest) {
            smallest = distance;
            nearest = static_cast<int32_t>(i + 1);
        }
    }
    return nearest;
}

void CPlvRelationshipMotion::_UpdatePreview(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    CPlvNeuron* begin = m_beginNeuron;
    CPlvNeuron* current = m_currentNeuron;
    if (begin == nullptr && current == nullptr) {
        _HidePreview();
        return;
    }
    // In begin mode the hovered topic stands in for the begin topic, so the preview appears before
    // the first click.
    if (begin == nullptr)
        begin = current;
    const int32_t index = ViewIndex(view);
    const CKwzPoint beginAt = begin->_GetOffset(index);
    CKwzPoint endAt;
    if (current != nullptr) {
        endAt = current->_GetOffset(index);
    } else {
        tagPOINT at = point;
        // With the pointer off the page there is no end point; the preview drawn last stays as it
        // is.
        if (!view->PixelToPagePos(at))
            return;
        endAt = CKwzPoint(at.x, at.y);
    }
    const CPlvMapMaster* master = MapMaster(view);
    PresentRelatingDesc desc;
    desc.m_begin = Figure(begin);
    desc.m_beginX = static_cast<int32_t>(beginAt.x);
    desc.m_beginY = static_cast<int32_t>(beginAt.y);
    desc.m_catalog = m_catalog + PLVRELATIONSHIP_DIAGRAM_KIND;
    desc.m_shapeID = master != nullptr ? master->_GetRelationshipShapeID() : 0;
    desc.m_flag = 0;
    // The curve is used when there are two ends to join. With A taken, hovering B gives a curve,
    // while hovering A or nothing gives the straight line below. In begin mode begin and current
    // are the same topic, and the curve is computed from it to itself.
    if (current != nullptr && (_IsBeginMode() || current != begin)) {
        int64_t offsets[4];
        _GetDefaultAdjustOffsets(begin, current, offsets, index);
        CKwzPoint points[4];
        _GetRelationshipEndPoints(begin, current, offsets, points);
        desc.m_end = Figure(current);
        desc.m_endX = static_cast<int32_t>(endAt.x);
        desc.m_endY = static_cast<int32_t>(endAt.y);
        // The first two points are relative to the begin topic and the last two to the end topic,
        // so each pair is shifted by its own offset.
        desc.m_points[0] = Placed(points[0], beginAt);
        desc.m_points[1] = Placed(points[1], beginAt);
        desc.m_points[2] = Placed(points[2], endAt);
        desc.m_points[3] = Placed(points[3], endAt);
        desc.m_lineKind = PRESENT_RELATING_CURVED;
    } else {
        // Site 0 means none was found near the pointer; the line then starts on the side towards
        // which the topic grows.
        const int32_t site =
            m_beginSite != 0 ? m_beginSite : _GetSideConnectSite(begin, begin->_GetMappingGrowthSide());
        CKwzPoint onBegin(0, 0);
        _GetConnectSitePoint(begin, site, &onBegin);
        desc.m_points[0] = Placed(onBegin, beginAt);
        // Over the begin topic the line shrinks to a single point; otherwise it runs to the
        // pointer.
        desc.m_points[1] = current == begin ? desc.m_points[0] : tagPOINT{endAt.x, endAt.y};
        desc.m_lineKind = PRESENT_RELATING_LINE;
    }
    canvas->SetRelatingBox(&desc);
    _UpdateView(view);
}

bool CPlvRelationshipMotion::_TakeBeginNeuron()
{
    if (m_currentNeuron == nullptr)
        return false;
    _SetBeginNeuron(m_currentNeuron);
    return true;
}

bool CPlvRelationshipMotion::_InsertRelationship()
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    CPlvRange* range = _GetRange();
    if (m_currentNeuron == nullptr || m_beginNeuron == nullptr || marker == nullptr || range == nullptr ||
        !_AreTopicsKept())
        return false;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    if (set.IsEmpty())
        return false;
    // The set names only the end topic; the begin topic is conveyed by the caret placed below.
    set.SetGUID(PLVRELATIONSHIP_ITEM_END, m_currentNeuron->_GetInstUUID());
    set.SetUInt(PLVRELATIONSHIP_ITEM_CATALOG, kTypeUInt, m_catalog);
    set.SetUInt(PLVRELATIONSHIP_ITEM_ZORDER, kTypeUInt, kConnectTopics);
    // A site of 0 was not chosen, so the item is left out rather than written as 0.
    if (m_beginSite > 0)
        set.SetInt(PLVRELATIONSHIP_ITEM_BEGIN_SITE, kTypeInt, m_beginSite);
    if (m_endSite > 0)
        set.SetInt(PLVRELATIONSHIP_ITEM_END_SITE, kTypeInt, m_endSite);
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(m_beginNeuron->_GetParentNerve(), m_beginNeuron, 0);
    caret._SetCaretBeginList();
    range->_SetTopicPos(&caret, 1);
    // The same insertion is requested with 1 and then with 0; a refusal of the first request stops
    // before the second.
    if (!marker->_InsertSoma(1, PLVCTRLID_RELATIONSHIP, set.GetInterface(), 0) ||
        !marker->_InsertSoma(0, PLVCTRLID_RELATIONSHIP, set.GetInterface(), 0))
        return false;
    const CPlvNervePos& at = range->_GetTopicPos()->_GetNervePos();
    CPlvSomaComponent* item = at._GetNeuron() != nullptr ? at._GetNeuron()->_GetSomaAt(at._GetIndex()) : nullptr;
    // The caret is expected on the new item. If something else is there, the insertion still
    // counts as done but nothing is selected.
    if (item == nullptr || item->_GetCtrlID() != PLVCTRLID_RELATIONSHIP)
        return true;
    marker->_Paginate(1);
    const bool selected = range->_SelectRelationship(item);
    if (selected)
        m_endMode = true;
    return selected;
}

void CPlvRelationshipMotion::_HidePreview()
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    canvas->SetRelatingBox(nullptr);
    _UpdateView(view);
}
