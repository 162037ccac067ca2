#include "engine/view/motion/CPlvSomaDraggerMotion.h"

#include <algorithm>

#include "drawing/IPresentCanvas.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/styles/CPlvGridInfo.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/CPlvTopicDraggerMotion.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/PlvDropHitTest.h"
#include "engine/view/platform/CPlvViewiOS.h"

namespace {

// The drop kinds of the scan, which are the drag sides.
constexpr uint32_t kSideNone = 0;
constexpr uint32_t kSideOnto = 1;
constexpr uint32_t kSideBefore = 2;
constexpr uint32_t kSideAfter = 3;
constexpr uint32_t kSideChild = 4;
// Growth families (effective growth direction / 256).
constexpr uint32_t kFamilyMap = 1;
constexpr uint32_t kFamilyClass = 3;
constexpr uint32_t kFamilyOrgChart = 4;
constexpr uint8_t kGrowLeft = 1;
// Every preview overlay of the canvas.
constexpr uint8_t kPreviewAll = 3;
constexpr uint8_t kPreviewLineStyle = 3;

// The topic's bound rectangle at its offset in the view.
CKwzRect BoxInView(CPlvNeuron* topic, int32_t view)
{
    CKwzRect box;
    topic->_GetNeuronBoundRect(&box, 0);
    box.OffsetRect(topic->_GetOffset(view));
    return box;
}

bool Within(int64_t x, int64_t y, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

bool IsCentral(CPlvNeuron* topic)
{
    return topic->_GetParentNeuron() == nullptr && topic->_GetNeuronID() == 0;
}

}  // namespace

bool PlvBeginSomaDrag(CPlvView* view, const tagPOINT& point, CPlvCtrl* object)
{
    auto* item = dynamic_cast<CPlvSoma*>(object);
    CPlvSomaDraggerMotion* motion = PlvGetSomaDraggerMotion();
    return item != nullptr && motion != nullptr && motion->_BeginDrag(view, point, item);
}

bool CPlvSomaDraggerMotion::_IsItemParent(CPlvNeuron* topic, CPlvSoma* item)
{
    return topic != nullptr && item != nullptr && item->_GetParentNeuron() == topic;
}

bool CPlvSomaDraggerMotion::_BeginDrag(CPlvView* view, const tagPOINT& point, CPlvSoma* item)
{
    m_previewDuplicateTarget = true;
    m_dragSide = kSideOnto;
    m_wrapSide = PLVPICTUREWRAP_NONE;
    m_previewDiagram = nullptr;
    _SetPresentView(view);
    m_item = item;
    m_itemID = item != nullptr ? item->GetInstID() : 0;
    m_source = item != nullptr ? item->_GetParentNeuron() : nullptr;
    m_target = m_source;
    m_sourceID = m_targetID = m_source != nullptr ? m_source->_GetInstUUID() : _GUID{};
    m_pictureDrag = item != nullptr && item->_GetCtrlID() == PLVCTRLID_PICTURE;
    m_firstDraw = true;
    m_cursorType = static_cast<uint32_t>(_CalcCursorType(point, 0));
    _UpdateCursor(static_cast<int32_t>(m_cursorType), view);
    tagPOINT at = point;
    m_startPoint = view != nullptr && view->PixelToPagePos(at) ? CKwzPoint(at.x, at.y) : CKwzPoint(0, 0);
    m_currentPoint = m_startPoint;
    if (view != nullptr) {
        view->_GetPlvViewHandle()->_SetAutoScrollMode(true);
        view->_GetPlvViewHandle()->_SetCapture();
    }
    return true;
}

int32_t CPlvSomaDraggerMotion::_CalcCursorType(const tagPOINT& point, int32_t hint)
{
    int32_t cursor = hint != 0 ? hint : PLVCURSOR_DRAG_VALID;
    CPlvView* view = _GetView();
    tagRECT client{0, 0, 0, 0};
    if (view == nullptr || !view->_GetPlvViewHandle()->GetClientRect(client))
        return PLVCURSOR_OUTSIDE_VIEW;
    tagPOINT topLeft{client.left, client.top};
    tagPOINT bottomRight{client.right, client.bottom};
    tagPOINT at = point;
    if (!view->PixelToPagePos(topLeft) || !view->PixelToPagePos(bottomRight) || !view->PixelToPagePos(at) ||
        !Within(at.x, at.y, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y))
        return PLVCURSOR_OUTSIDE_VIEW;
    if (hint == 0) {
        m_previewDuplicateTarget = _IsItemParent(m_target, m_item);
        if (m_previewDuplicateTarget)
            cursor = PLVCURSOR_DRAG_SELF;
    }
    if (_IsCommandKey() && (cursor == PLVCURSOR_DRAG_VALID || cursor == PLVCURSOR_DRAG_SELF) &&
        !_IsItemParent(m_target, m_item))
        cursor = PLVCURSOR_ARROW;
    return cursor;
}

bool CPlvSomaDraggerMotion::_KeepsItsTopics()
{
    // Only an item its topic holds is read: the item itself may have been freed.
    const bool kept = m_item == nullptr ||
                      (_IsInMap(m_source, m_sourceID) &&
                       m_source->_FindSomaComponentPos(static_cast<const CPlvSomaComponent*>(m_item)) != -1 &&
                       m_item->GetInstID() == m_itemID && (m_target == nullptr || _IsInMap(m_target, m_targetID)));
    if (kept)
        return true;
    m_item = nullptr;
    m_source = nullptr;
    m_target = nullptr;
    OnFinish();
    _SetHandled(true);
    return false;
}

void CPlvSomaDraggerMotion::OnCancel()
{
    OnFinish();
    _SetHandled(true);
}

void CPlvSomaDraggerMotion::OnAfterMouseMove(const tagPOINT& point)
{
    if (!_KeepsItsTopics())
        return;
    m_cursorType = static_cast<uint32_t>(_CalcCursorType(point, 0));
    _UpdateCursor(static_cast<int32_t>(m_cursorType), nullptr);
    _SetHandled(true);
}

void CPlvSomaDraggerMotion::OnAfterPressDown(const tagPOINT&)
{
    OnFinish();
    _SetHandled(true);
}

void CPlvSomaDraggerMotion::OnAfterRightClick(const tagPOINT&)
{
    _SetHandled(true);
    OnFinish();
    if (CPlvDefaultMotion* fallback = PlvGetDefaultMotion())
        fallback->_Reset(false);
}

void CPlvSomaDraggerMotion::OnAfterRightDoubleClick(const tagPOINT& point)
{
    OnAfterRightClick(point);
}

void CPlvSomaDraggerMotion::OnAfterPressMove(const tagPOINT& point)
{
    if (!_KeepsItsTopics())
        return;
    CPlvView* view = _GetView();
    tagPOINT at = point;
    if (view == nullptr || !view->PixelToPagePos(at))
        return;
    const int64_t dx = at.x - m_startPoint.x;
    const int64_t dy = at.y - m_startPoint.y;
    if (dx * dx + dy * dy < PLVSOMADRAG_THRESHOLD * PLVSOMADRAG_THRESHOLD)
        return;
    if (m_firstDraw) {
        m_cursorType = static_cast<uint32_t>(_CalcCursorType(point, 0));
        _UpdateCursor(static_cast<int32_t>(m_cursorType), nullptr);
        m_firstDraw = false;
    }
    _UpdateCurrentPoint(point);
    _UpdateTarget(point);
}

void CPlvSomaDraggerMotion::_UpdateCurrentPoint(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    tagPOINT at = point;
    if (view == nullptr || !view->PixelToPagePos(at))
        return;
    m_currentPoint = CKwzPoint(at.x, at.y);
    CPlvGridInfo* grid = view->_GetPlvViewHandle()->GetGridInfo();
    CKwzRect box;
    if (!m_pictureDrag || !_IsShiftKey() || grid == nullptr || grid->_GetShow() == 0 || grid->_GetMethod() == 0 ||
        !_GetSomaBox(m_item, std::max(view->_GetViewIndex(), 0), box))
        return;
    // The picture's top-left corner, moved with the pointer, lands on the grid.
    const CKwzPoint reference(box.left + at.x - m_startPoint.x, box.top + at.y - m_startPoint.y);
    CKwzPoint snapped = reference;
    view->_ViewOffsetToAbsViewOffset(&snapped.x, &snapped.y);
    grid->_SnapToGrid(view, snapped);
    view->_AbsViewOffsetToViewOffset(&snapped.x, &snapped.y);
    m_currentPoint = CKwzPoint(at.x + snapped.x - reference.x, at.y + snapped.y - reference.y);
}

bool CPlvSomaDraggerMotion::_HitTestDropTarget(const tagPOINT& point, CPlvNeuron** topic, int32_t* kind)
{
    *topic = nullptr;
    *kind = 0;
    PLVMOUSEINFO info;
    CPlvTopicPos2 position;
    const uint32_t flags = PLVSCANF_MOTION | (_IsShiftKey() ? PLVSCANF_VALID_SCOPE : 0);
    if (!PlvFillMouseInfo(_GetView(), point, info) || !PlvHitTestDropTopicEx(info, &position, kind, flags, nullptr))
        return false;
    *topic = position._GetNervePos()._GetNeuron();
    return *topic != nullptr;
}

void CPlvSomaDraggerMotion::_UpdateTarget(const tagPOINT& point)
{
    CPlvNeuron* hit = nullptr;
    int32_t kind = 0;
    if (_HitTestDropTarget(point, &hit, &kind)) {
        m_target = hit;
        m_targetID = hit->_GetInstUUID();
        m_previewDuplicateTarget = _IsItemParent(m_target, m_item);
        if (m_previewDuplicateTarget) {
            m_dragSide = kSideOnto;
            m_wrapSide = PLVPICTUREWRAP_NONE;
        }
    } else {
        kind = 0;
        m_previewDuplicateTarget = false;
        m_dragSide = kSideOnto;
        m_wrapSide = PLVPICTUREWRAP_NONE;
    }
    if (m_item != nullptr)
        _UpdatePreview(point, kind);
    const auto cursor = static_cast<uint32_t>(_CalcCursorType(point, 0));
    if (cursor != m_cursorType) {
        m_cursorType = cursor;
        _UpdateCursor(static_cast<int32_t>(cursor), nullptr);
    }
}

uint32_t CPlvSomaDraggerMotion::_GetPictureWrapZone(int64_t x, int64_t y, CPlvNeuron* topic, int32_t view)
{
    if (topic == nullptr)
        return PLVPICTUREWRAP_NONE;
    CKwzRect r = BoxInView(topic, view);
    r = CKwzRect(r.left + 600, r.top + 100, r.right - 600, r.bottom - 100);
    if (!Within(x, y, r.left, r.top, r.right, r.bottom))
        return PLVPICTUREWRAP_NONE;
    const int64_t w = r.Width() / 3;
    const int64_t h = r.Height() / 2;
    if (Within(x, y, r.left, r.top, r.left + w, r.bottom))
        return PLVPICTUREWRAP_LEFT;
    if (Within(x, y, r.left + w, r.top, r.left + 2 * w, r.top + h))
        return PLVPICTUREWRAP_ABOVE;
    if (Within(x, y, r.left + w, r.top + h, r.left + 2 * w, r.bottom))
        return PLVPICTUREWRAP_BELOW;
    if (Within(x, y, r.left + 2 * w, r.top, r.right, r.bottom))
        return PLVPICTUREWRAP_RIGHT;
    return PLVPICTUREWRAP_NONE;
}

int32_t CPlvSomaDraggerMotion::_RefineDropSide(int64_t x, int64_t y, CPlvNeuron* topic, CPlvNeuron* parent,
                                               int32_t view)
{
    const CKwzRect b = BoxInView(topic, view);
    const CKwzRect r1(b.left - 100, b.top - 100, b.right + 100, b.bottom + 100);
    const CKwzRect s(r1.left + 600, r1.top + 100, r1.right - 600, r1.bottom - 100);
    if (Within(x, y, s.left, s.top, s.right, s.bottom))
        return kSideOnto;
    if (!Within(x, y, r1.left, r1.top, r1.right, r1.bottom))
        return topic->_GetKindNeuron() != PLVNEURON_KIND_TOPIC || parent == nullptr ? kSideChild : kSideOnto;
    const CKwzRect r2(b.left - 200, b.top - 200, b.right + 200, b.bottom + 200);
    const int64_t half = r2.Height() / 2;
    const bool inTop = Within(x, y, s.left, r2.top, s.right, s.top);
    const bool inBottom = Within(x, y, s.left, s.bottom, s.right, r2.bottom);
    const bool inLeft = Within(x, y, r2.left, r2.top, s.left, r2.bottom);
    const bool inRight = Within(x, y, s.right, r2.top, r2.right, r2.bottom);
    const uint32_t family = topic->_GetEffectiveGrowthDir(true) >> 8;
    if (family >= kFamilyMap && family <= kFamilyClass) {
        // The margin facing the parent takes the before and after drops, the far one
        // the child drops.
        const bool growsLeft = topic->_GetMappingGrowthSide() == kGrowLeft;
        const bool inNear = growsLeft ? inRight : inLeft;
        const bool inFar = growsLeft ? inLeft : inRight;
        if ((inNear && y <= r2.top + half) || inTop)
            return kSideBefore;
        if ((inNear && y >= r2.top + half) || inBottom)
            return kSideAfter;
        return inFar ? kSideChild : kSideOnto;
    }
    if (family == kFamilyOrgChart) {
        if (inLeft)
            return kSideBefore;
        if (inRight)
            return kSideAfter;
        return inTop || inBottom ? kSideChild : kSideOnto;
    }
    return kSideOnto;
}

void CPlvSomaDraggerMotion::_UpdatePreview(const tagPOINT& point, int32_t kind)
{
    if (!m_pictureDrag) {
        m_dragSide = static_cast<uint32_t>(kind);
        return;
    }
    CPlvView* view = _GetView();
    const int32_t viewIndex = view != nullptr ? std::max(view->_GetViewIndex(), 0) : 0;
    tagPOINT at = point;
    if (view == nullptr || !view->PixelToPagePos(at))
        return;
    CPlvNeuron* target = m_target;
    const bool shift = _IsShiftKey();
    const uint32_t wrap = target != nullptr ? _GetPictureWrapZone(at.x, at.y, target, viewIndex) : PLVPICTUREWRAP_NONE;
    uint32_t side = kSideNone;
    const bool floating = target != nullptr && target->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
    if ((kind == 2 || kind == 3) && target != nullptr && (IsCentral(target) || floating)) {
        // Before or after the central topic or a floating topic: the new topic becomes
        // a child (before the central topic's first ordinary child for "before").
        side = shift ? kSideNone
                     : (kind == 2 && !floating && target->_GetChildNeuron(12) != nullptr ? kSideBefore : kSideChild);
    } else if (shift && kind != 1) {
        side = kSideNone;
    } else if (kind == 1 && floating && !_IsItemParent(target, m_item)) {
        side = kSideChild;
    } else {
        side = static_cast<uint32_t>(kind);
        if (kind == 1 && target != nullptr)
            side = static_cast<uint32_t>(_RefineDropSide(at.x, at.y, target, target->_GetParentNeuron(), viewIndex));
    }
    if (!shift && side == kSideOnto && wrap == PLVPICTUREWRAP_NONE)
        side = kSideNone;
    if (shift && side <= kSideOnto && wrap == PLVPICTUREWRAP_NONE && !_IsItemParent(target, m_item))
        side = kSideNone;
    m_dragSide = side;
    m_wrapSide = wrap;
    _UpdateView(view);
}

void CPlvSomaDraggerMotion::_ClearPreview()
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    if (m_pictureDrag && m_wrapSide != PLVPICTUREWRAP_NONE)
        canvas->SetDroppingBox(nullptr);
    canvas->SetMovingPath(nullptr, 0, kPreviewLineStyle);
    _ResetPreview(view, kPreviewAll, true);
}

void CPlvSomaDraggerMotion::OnFinish()
{
    CPlvView* view = _GetView();
    if (view != nullptr)
        view->_GetPlvViewHandle()->_ReleaseCapture();
    _ClearPreview();
    m_target = nullptr;
    m_source = nullptr;
    m_item = nullptr;
    m_dragSide = kSideNone;
    m_wrapSide = PLVPICTUREWRAP_NONE;
    m_previewDiagram = nullptr;
    m_previewDuplicateTarget = true;
    m_cursorType = 0;
    _ResetViewMode(view);
    CPlvMotionHelper::_Get().Restore();
}
