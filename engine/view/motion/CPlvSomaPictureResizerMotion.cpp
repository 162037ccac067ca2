/*
 * Scales a topic's picture by a drag on one of its border handles. The begin call stores the
 * picture, its topic and an id for both; the move, press and release events check these against
 * the map before they act on the status the handler reports. A press on a handle captures the
 * pointer and shows the moving box, and a release after a traced drag applies the factors. The
 * ways out go through OnFinish, which clears the stored pointers, so nothing may use the picture
 * once it has run.
 */
#include "engine/view/motion/CPlvSomaPictureResizerMotion.h"

#include <algorithm>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentGesture.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvMotionUndoGroup.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/motion/CPlvTopicResizerMotion.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The item property set a picture's size is applied with.
constexpr int32_t kUnscaled = 1000;
// _ApplyResize refuses a trace of any other kind, so a drag that did not scale leaves the picture
// as it is.
constexpr uint8_t kModifyScale = 1;
// The moving box of a picture being resized.
constexpr uint32_t kEtudeResize = 3;
// Every preview overlay of the canvas.
constexpr uint8_t kPreviewAll = 3;

// Takes the first diagram whatever the view's index is. A null picture gives null, but any other
// pointer is read, so it must be live.
IPresentObject* DiagramOf(CPlvSomaPicture* picture)
{
    return picture != nullptr ? picture->_GetDiagrams()->_GetDiagram(0) : nullptr;
}

}  // namespace

bool PlvBeginPictureResizer(CPlvView* view, const tagPOINT& point, CPlvCtrl* object)
{
    // The cast gives null for a null object or one of another kind, and the motion then keeps its
    // present state.
    auto* picture = dynamic_cast<CPlvSomaPicture*>(object);
    CPlvSomaPictureResizerMotion* motion = PlvGetSomaPictureResizerMotion();
    return picture != nullptr && motion != nullptr && motion->_BeginResize(view, point, picture);
}

bool CPlvSomaPictureResizerMotion::_BeginResize(CPlvView* view, const tagPOINT&, CPlvSomaPicture* picture)
{
    _SetPresentView(view);
    // The same motion object serves one resize after another. A flag left true by the last one
    // would make OnFinish skip the redraw of an abandoned resize.
    m_runResize = false;
    m_picture = picture;
    m_topic = picture != nullptr ? picture->_GetParentNeuron() : nullptr;
    // Both ids are copied while the objects are known to exist; later the pointers alone could not
    // show whether they still do.
    m_topicID = m_topic != nullptr ? m_topic->_GetInstUUID() : _GUID{};
    m_pictureID = picture != nullptr ? picture->GetInstID() : 0;
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (IPresentObject* diagram = DiagramOf(picture); canvas != nullptr && diagram != nullptr)
        canvas->SetHovered(diagram, true);
    _UpdateView(view);
    return true;
}

// The order of the tests matters: the id is read from the picture only once the topic is known to
// hold that pointer, and it then tells a new picture at an old address from the stored one. The
// topic must itself be live, so callers test _IsInMap first.
bool CPlvSomaPictureResizerMotion::_IsPictureAttached() const
{
    // Only an item the topic holds is read: the picture itself may have been freed.
    return m_topic != nullptr && m_picture != nullptr &&
           m_topic->_FindSomaComponentPos(static_cast<const CPlvSomaComponent*>(m_picture)) != -1 &&
           m_picture->GetInstID() == m_pictureID;
}

// A motion with no picture also counts as kept, so the methods that use m_picture still test it
// for null.
bool CPlvSomaPictureResizerMotion::_KeepsItsPicture()
{
    // An undo or a command between two events may have deleted the topic or the picture.
    if (m_picture == nullptr || (_IsInMap(m_topic, m_topicID) && _IsPictureAttached()))
        return true;
    // With both pointers null, the OnFinish inside _Leave skips its redraw and does just the rest
    // of the clean-up.
    m_topic = nullptr;
    m_picture = nullptr;
    _Leave();
    return false;
}

// Shrinks the picture's page rectangle on every side and tests the converted point. With an edge
// of 10, a box from 100 to 300 would count as inner from 110 to 290. A missing view, picture or
// box, or a failed conversion, answers false.
bool CPlvSomaPictureResizerMotion::_InnerRectHit(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    CKwzRect box;
    tagPOINT at = point;
    if (view == nullptr || m_picture == nullptr || !_GetSomaBox(m_picture, std::max(view->_GetViewIndex(), 0), box) ||
        !view->PixelToPagePos(at))
        return false;
    box.InflateRect(-PLVPICTURE_RESIZE_EDGE, -PLVPICTURE_RESIZE_EDGE);
    return _IsInBox(box, at);
}

int32_t CPlvSomaPictureResizerMotion::OnSetCursor(const tagPOINT&)
{
    int32_t cursor = 0;
    switch (_GetHandlerCursor()) {
        case PLVHANDLERCURSOR_RESIZING: cursor = PLVCURSOR_RESIZE_PLUS; break;
        case PLVHANDLERCURSOR_VERTICAL:
        case PLVHANDLERCURSOR_RISING_DIAGONAL: cursor = PLVCURSOR_RESIZE_NESW; break;
        case PLVHANDLERCURSOR_HORIZONTAL:
        case PLVHANDLERCURSOR_FALLING_DIAGONAL: cursor = PLVCURSOR_RESIZE_NWSE; break;
        // Leaves before the stored cursor, the shown cursor or the handled mark is touched.
        default: return 0;
    }
    m_cursorType = static_cast<uint32_t>(cursor);
    _UpdateCursor(cursor, nullptr);
    _SetHandled(true);
    return 1;
}

void CPlvSomaPictureResizerMotion::_Leave()
{
    OnFinish();
    _SetHandled(true);
}

void CPlvSomaPictureResizerMotion::OnCancel()
{
    _Leave();
}

void CPlvSomaPictureResizerMotion::OnAfterMouseMove(const tagPOINT& point)
{
    if (!_KeepsItsPicture())
        return;
    OnSetCursor(point);
    const bool inner = _InnerRectHit(point);
    switch (_GetHandlerStatus()) {
        case PLVHANDLER_LEAVE: _Leave(); break;
        case PLVHANDLER_TRACING:
            _UpdateView(_GetView());
            if (!inner)
                _Leave();
            break;
        default:
            if (inner)
                _Leave();
            break;
    }
}

void CPlvSomaPictureResizerMotion::OnAfterPressDown(const tagPOINT&)
{
    if (!_KeepsItsPicture())
        return;
    if (_GetHandlerStatus() == PLVHANDLER_ON_HANDLE) {
        // The capture keeps the drag's events coming to this view; OnFinish releases it.
        if (CPlvView* view = _GetView())
            view->_GetPlvViewHandle()->_SetCapture();
        _ShowResizeBox();
    } else {
        OnFinish();
    }
    _SetHandled(true);
}

void CPlvSomaPictureResizerMotion::OnAfterPressMove(const tagPOINT& point)
{
    if (!_KeepsItsPicture())
        return;
    switch (_GetHandlerStatus()) {
        case PLVHANDLER_LEAVE: _Leave(); break;
        // Unlike a plain move, a traced drag does not test the inner area: pulling a handle
        // inwards to shrink the picture must not end the resize.
        case PLVHANDLER_TRACING: _UpdateView(_GetView()); break;
        default:
            if (_InnerRectHit(point))
                _Leave();
            break;
    }
}

void CPlvSomaPictureResizerMotion::OnAfterPressUp(const tagPOINT&)
{
    if (!_KeepsItsPicture())
        return;
    // A press released without a traced drag changes nothing and just leaves.
    if (_GetHandlerStatus() == PLVHANDLER_TRACED) {
        _ApplyResize();
        m_runResize = true;
    }
    _Leave();
}

void CPlvSomaPictureResizerMotion::OnAfterRightClick(const tagPOINT&)
{
    // No check of the stored picture is needed first, since OnFinish makes its own before it
    // redraws.
    _Leave();
    if (CPlvDefaultMotion* fallback = PlvGetDefaultMotion())
        fallback->_Reset(false);
}

void CPlvSomaPictureResizerMotion::OnAfterRightDoubleClick(const tagPOINT& point)
{
    OnAfterRightClick(point);
}

void CPlvSomaPictureResizerMotion::_ShowResizeBox()
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    CKwzRect box;
    if (canvas == nullptr || m_picture == nullptr || !_GetSomaBox(m_picture, std::max(view->_GetViewIndex(), 0), box))
        return;
    EtudeInfo etude;
    etude.m_diagram = DiagramOf(m_picture);
    etude.m_x = static_cast<int32_t>(box.left);
    etude.m_y = static_cast<int32_t>(box.top);
    etude.m_option = kEtudeResize;
    canvas->AddEtude(&etude);
    _UpdateView(view);
}

bool CPlvSomaPictureResizerMotion::_ApplyResize()
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    PresentModify modify{0, kUnscaled, kUnscaled, 0, 0, 0};
    if (m_picture == nullptr || marker == nullptr || marker->_GetSheet() == nullptr || !_GetModify(&modify))
        return false;
    // Factors of 1000 and 1000 stop here as no change, 1500 and 1000 go on, and a zero or negative
    // factor is refused. The tests come before the undo group so that a refused trace opens no
    // step.
    if (modify.m_scaleX < 1 || modify.m_scaleY < 1 || modify.m_kind != kModifyScale ||
        (modify.m_scaleX == kUnscaled && modify.m_scaleY == kUnscaled))
        return false;
    CPlvMotionUndoGroup group(marker);
    if (!group._IsReady())
        return false;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PICTURE), false);
    PlvScaleSomaPicture(m_picture, set, marker, modify.m_scaleX, modify.m_scaleY);
    // The _Leave that follows then finds no picture to redraw.
    m_picture = nullptr;
    return true;
}

void CPlvSomaPictureResizerMotion::OnFinish()
{
    CPlvView* view = _GetView();
    if (view != nullptr) {
        view->_GetPlvViewHandle()->_ReleaseCapture();
        // An abandoned resize leaves the traced drawing: the picture draws itself again.
        if (m_picture != nullptr && !m_runResize && _IsInMap(m_topic, m_topicID) && _IsPictureAttached())
            m_picture->_UpdateDiagram(view->_GetPresentCanvas(), std::max(view->_GetViewIndex(), 0));
    }
    // Cleared only after the redraw above, which needs both pointers.
    m_topic = nullptr;
    m_picture = nullptr;
    _ResetPreview(view, kPreviewAll, true);
    m_cursorType = 0;
    _ResetViewMode(view);
    CPlvMotionHelper::_Get().Restore();
}
