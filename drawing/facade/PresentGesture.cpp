/*
 * Carries pointer events from a view's canvas to a motion and reports what the motion's handler
 * found. Events, rehovers and scrolls first pass through _Route, which picks the motion and binds
 * its handler to the canvas. A dispatched event then runs in three steps, host motion before,
 * handler, host motion after, and the answer is the motion's handled flag. Either the host or the
 * handler may be absent, and its steps are then skipped. The hit and modify getters read the
 * handler's latest results, converted to engine types, and give neutral values without a handler.
 */
#include "drawing/facade/PresentGesture.h"

#include <algorithm>
#include <cmath>

#include "drawing/PresentUtilMotion.h"
#include "drawing/PresentUtilView.h"
#include "drawing/facade/PresentCanvas.h"
#include "drawing/facade/PresentDiagramUpdates.h"
#include "drawing/geometry/DrawingUnits.h"
#include "drawing/gesture/Handler.h"
#include "drawing/gesture/Keyboard.h"
#include "drawing/paint/Diagram.h"

using Present::Gesture::Handler;
using Present::Gesture::Keyboard;
using Present::Util::Motion;

namespace {

// One routed event: the engine motion's look before, the handler's operation, the
// engine motion's look after.
struct EventRoute {
    // The event code without its key bits; DispatchEvent strips them before the lookup.
    uint32_t code;
    void (Motion::*before)(const tagPOINT&);
    void (Handler::*handle)(const tagPOINT&);
    void (Motion::*after)(const tagPOINT&);
};

// The codes are distinct, so the order of rows does not matter. The points event has no row,
// because its functions take an array and a count, which these single-point member pointers cannot
// hold.
constexpr EventRoute kRoutes[] = {
    {0x10100, &Motion::OnBeforeMouseMove, &Handler::OnMouseMove, &Motion::OnAfterMouseMove},
    {0x10110, &Motion::OnBeforeClick, &Handler::OnClick, &Motion::OnAfterClick},
    {0x10111, &Motion::OnBeforeDoubleClick, &Handler::OnDoubleClick, &Motion::OnAfterDoubleClick},
    {0x10120, &Motion::OnBeforePressDown, &Handler::OnDragBegin, &Motion::OnAfterPressDown},
    {0x10121, &Motion::OnBeforePressMove, &Handler::OnDragMove, &Motion::OnAfterPressMove},
    {0x10122, &Motion::OnBeforePressUp, &Handler::OnDragEnd, &Motion::OnAfterPressUp},
    {0x10130, &Motion::OnBeforeRightClick, &Handler::OnRightClick, &Motion::OnAfterRightClick},
    {0x10131, &Motion::OnBeforeRightDoubleClick, &Handler::OnRightDoubleClick, &Motion::OnAfterRightDoubleClick},
    {0x10140, &Motion::OnBeforeRightPressDown, &Handler::OnRightDragBegin, &Motion::OnAfterRightPressDown},
    {0x10141, &Motion::OnBeforeRightPressMove, &Handler::OnRightDragMove, &Motion::OnAfterRightPressMove},
    {0x10142, &Motion::OnBeforeRightPressUp, &Handler::OnRightDragEnd, &Motion::OnAfterRightPressUp},
    {0x100B0, &Motion::OnBeforeEvent100B0, &Handler::OnEvent100B0, &Motion::OnAfterEvent100B0},
    {0x100B1, &Motion::OnBeforeEvent100B1, &Handler::OnEvent100B1, &Motion::OnAfterEvent100B1},
    {0x100C0, &Motion::OnBeforeEvent100C0, &Handler::OnEvent100C0, &Motion::OnAfterEvent100C0},
    {0x100C1, &Motion::OnBeforeEvent100C1, &Handler::OnEvent100C1, &Motion::OnAfterEvent100C1},
    {0x100C2, &Motion::OnBeforeEvent100C2, &Handler::OnEvent100C2, &Motion::OnAfterEvent100C2},
    {0x100D2, &Motion::OnBeforeEvent100D2, &Handler::OnEvent100D2, &Motion::OnAfterEvent100D2},
    {0x100D1, &Motion::OnBeforeEvent100D1, &Handler::OnEvent100D1, &Motion::OnAfterEvent100D1},
    {0x100D0, &Motion::OnBeforeEvent100D0, &Handler::OnEvent100D0, &Motion::OnAfterEvent100D0},
    {0x100D3, &Motion::OnBeforeEvent100D3, &Handler::OnEvent100D3, &Motion::OnAfterEvent100D3},
    {0x100E0, &Motion::OnBeforeEvent100E0, &Handler::OnEvent100E0, &Motion::OnAfterEvent100E0},
    {0x100E1, &Motion::OnBeforeEvent100E1, &Handler::OnEvent100E1, &Motion::OnAfterEvent100E1},
    {0x100E2, &Motion::OnBeforeEvent100E2, &Handler::OnEvent100E2, &Motion::OnAfterEvent100E2},
};

const EventRoute* FindRoute(uint32_t event)
{
    for (const EventRoute& route : kRoutes)
        if (route.code == event)
            return &route;
    return nullptr;
}

// A factor × 1000, truncated and held to the 32-bit range.
int32_t Thousandths(float scale)
{
    // For example 1.2345 gives 1234. The work is done in double, which holds both 32-bit limits
    // exactly, so the clamped value can be cast; NaN is sorted out first because the clamp would
    // let it through.
    const double value = std::trunc(double(scale) * 1000.0);
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

// Same truncation, NaN and range rules as Thousandths, for a length: the fraction of a unit is
// dropped toward zero.
int32_t EngineUnits(float logical)
{
    const double value = std::trunc(double(Present::Drawing::_LogicalTo7200(logical)));
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

// ---- PresentMotion -------------------------------------------------------------------

uint8_t PresentMotion::GetHandlerStatus()
{
    return m_handler ? uint8_t(m_handler->GetHandlerStatus()) : 0;
}

uint8_t PresentMotion::GetHandlerCursor()
{
    return m_handler ? uint8_t(m_handler->GetHandlerCursor()) : 0;
}

bool PresentMotion::IsControl()
{
    // The key state is static, not kept per motion; DispatchEvent sets it from the event's code
    // before the callbacks run.
    return m_handler && Keyboard::IsControl();
}

bool PresentMotion::IsShift()
{
    return m_handler && Keyboard::IsShift();
}

void PresentMotion::SetHitTestDiagramType(uint16_t type)
{
    // Without a handler the type is dropped, not remembered for later.
    if (m_handler)
        m_handler->SetHitTestDiagramType(Present::Drawing::DiagramType(type));
}

IPresentObject* PresentMotion::GetHitDiagram()
{
    // Null both without a handler and when the last hit test met no diagram; the getters below
    // build on this and turn either case into 0.
    return m_handler ? _ToPresentObject(m_handler->GetHitTestResult().diagram) : nullptr;
}

uint16_t PresentMotion::GetHitDiagramType()
{
    const Present::Drawing::Diagram* diagram = _ToDiagram(GetHitDiagram());
    return diagram ? uint16_t(diagram->GetType()) : 0;
}

int32_t PresentMotion::GetHitDiagramValue()
{
    const Present::Drawing::Diagram* diagram = _ToDiagram(GetHitDiagram());
    // This is the z-order that _SetupCanvasDiagram stored, cut to 32 bits. A result of 0 can also
    // mean that nothing was hit.
    return diagram ? int32_t(diagram->GetValues().firstOwner) : 0;
}

int64_t PresentMotion::GetHitDiagramOwner()
{
    const Present::Drawing::Diagram* diagram = _ToDiagram(GetHitDiagram());
    return diagram ? int64_t(diagram->GetValues().secondOwner) : 0;
}

uint8_t PresentMotion::GetHitPart()
{
    return m_handler ? m_handler->GetHitTestResult().part : 0;
}

uint8_t PresentMotion::GetHitState()
{
    return m_handler ? m_handler->GetHitTestResult().state.GetValue() : 0;
}

int32_t PresentMotion::GetHitIndex()
{
    // Here the neutral value is -1, so that a missing handler is not taken for index 0.
    return m_handler ? m_handler->GetHitTestResult().index : -1;
}

bool PresentMotion::IsHitMarked()
{
    // True when any of the low four state bits is set: 0x12 & 0x0F is 2, so marked, while 0x10
    // alone is not.
    return (GetHitState() & 0x0F) != 0;
}

bool PresentMotion::IsHitHovered()
{
    return (GetHitState() & Present::Drawing::kSketchHovered) != 0;
}

bool PresentMotion::IsHitSelected()
{
    return (GetHitState() & Present::Drawing::kSketchSelected) != 0;
}

bool PresentMotion::IsHitCollapse()
{
    // Without a handler the part is 0, so this is false.
    return GetHitPart() == 8;
}

uint8_t PresentMotion::GetModifyKind()
{
    return m_handler ? m_handler->GetModify().kind : 0;
}

bool PresentMotion::GetModify(PresentModify* modify)
{
    if (!m_handler || !modify)
        return false;
    // Scale factors leave as thousandths (1.25 as 1250) and offsets as engine units, while kind
    // and index pass unchanged. The caller's record is written only when the result is true.
    const Present::Gesture::Modify& source = m_handler->GetModify();
    modify->m_kind = source.kind;
    modify->m_scaleX = Thousandths(source.scaleX);
    modify->m_scaleY = Thousandths(source.scaleY);
    modify->m_index = source.index;
    modify->m_dx = EngineUnits(source.dx);
    modify->m_dy = EngineUnits(source.dy);
    return true;
}

// ---- PresentGesture ------------------------------------------------------------------

IPresentMotion* PresentGesture::GetCurrentMotion()
{
    // Only looks: the default is not made current here, as _Route does when an event arrives.
    return m_current ? m_current : m_default;
}

IPresentMotion* PresentGesture::SetCurrentMotion(IPresentMotion* motion, bool asDefault)
{
    // A null pointer or a motion of another class makes the cast null, which clears the current
    // motion, and the default too when asDefault is set.
    m_current = dynamic_cast<PresentMotion*>(motion);
    if (asDefault)
        m_default = m_current;
    return m_current;
}

IPresentMotion* PresentGesture::RestoreDefaultMotion()
{
    m_current = m_default;
    return m_current;
}

IPresentMotion* PresentGesture::CreateMotion(uint8_t handlerKind)
{
    // The motion keeps only a plain pointer to the handler and does not delete it; the motion
    // itself is the caller's to give back through FreeMotion.
    return new PresentMotion(Present::Gesture::_GetHandler(Present::Gesture::HandlerType(handlerKind)));
}

bool PresentGesture::FreeMotion(IPresentMotion* motion)
{
    // When the cast gives null, the comparisons change nothing and deleting null does nothing, yet
    // the answer is still true.
    auto* freed = dynamic_cast<PresentMotion*>(motion);
    // A freed motion takes no further event.
    if (m_current == freed)
        m_current = nullptr;
    if (m_default == freed)
        m_default = nullptr;
    delete freed;
    return true;
}

PresentMotion* PresentGesture::_Route(IPresentCanvas* canvas)
{
    auto* facade = dynamic_cast<PresentCanvas*>(canvas);
    // Past this check the canvas has a view, which Rehover relies on when it uses the view without
    // testing it.
    if (facade == nullptr || facade->GetPresentView() == nullptr)
        return nullptr;
    // The default becomes current for good, even if the view check below then turns the event
    // away.
    if (m_current == nullptr)
        m_current = m_default;
    if (m_current == nullptr || m_current->GetView() != facade->GetPresentView())
        return nullptr;
    // Bound anew on each call, so the handler works on the canvas the event came from and not on
    // that of an earlier event.
    if (Handler* handler = m_current->GetHandler())
        handler->_SetCanvas(&facade->GetDrawingCanvas());
    return m_current;
}

bool PresentGesture::PreviewEvent(IPresentCanvas* canvas, uint32_t code, const tagPOINT* points, int32_t count)
{
    PresentMotion* motion = _Route(canvas);
    // A preview goes to the host motion alone. The code keeps its key bits, and neither the
    // keyboard state nor the handled flag is changed.
    Motion* host = motion ? motion->GetHostMotion() : nullptr;
    return host != nullptr && host->PreviewEvent(code, points, count);
}

bool PresentGesture::DispatchEvent(IPresentCanvas* canvas, uint32_t code, const tagPOINT* points, int32_t count)
{
    PresentMotion* motion = _Route(canvas);
    if (motion == nullptr)
        return false;
    const uint32_t event = code & ~uint32_t(PRESENT_KEY_MASK);
    // A null route has two causes: the points event, handled apart below, or an unknown code,
    // which the next check refuses. That check also refuses a single-point event without a point,
    // as the point is dereferenced later.
    const EventRoute* route = event == PRESENT_EVENT_POINTS ? nullptr : FindRoute(event);
    if (event != PRESENT_EVENT_POINTS && (route == nullptr || points == nullptr))
        return false;
    // Set before the first callback, so that IsControl and IsShift already answer for this event.
    Keyboard::_Set((code & PRESENT_KEY_COMMAND) != 0, (code & PRESENT_KEY_SHIFT) != 0);
    // Cleared so that the result tells of this event and not of the one before; the callbacks have
    // to set it again.
    motion->SetHandled(false);
    Motion* host = motion->GetHostMotion();
    Handler* handler = motion->GetHandler();
    if (route == nullptr) {
        // The array and count are passed on unchecked, so these callbacks may receive a null
        // pointer.
        if (host)
            host->OnBeforeEvent100B2(points, count);
        if (handler)
            handler->OnEvent100B2(points, count);
        if (host)
            host->OnAfterEvent100B2(points, count);
    } else {
        // A copy, so all three steps see the same point even if the caller's array changes
        // meanwhile.
        const tagPOINT point = *points;
        if (host)
            (host->*route->before)(point);
        if (handler)
            (handler->*route->handle)(point);
        if (host)
            (host->*route->after)(point);
    }
    return motion->IsHandled();
}

int32_t PresentGesture::Rehover(IPresentCanvas* canvas, bool scroll)
{
    PresentMotion* motion = _Route(canvas);
    if (motion == nullptr)
        return 0;
    Motion* host = motion->GetHostMotion();
    Present::Util::View* view = canvas->GetPresentView();
    // After an automatic scroll the content has moved under a resting mouse, so a mouse move is
    // replayed at the mouse's present place to renew the hover. It takes the same three steps as a
    // dispatched move but leaves the keyboard state and handled flag alone.
    if (scroll && view->AutoScroll(true)) {
        Present::Util::ViewPoint at;
        view->GetMousePoint(at);
        const tagPOINT point{at.x, at.y};
        if (host)
            host->OnBeforeMouseMove(point);
        if (Handler* handler = motion->GetHandler())
            handler->OnMouseMove(point);
        if (host)
            host->OnAfterMouseMove(point);
    }
    // The host is asked whether or not anything scrolled; without a host the answer is 0.
    return host ? host->OnRehover() : 0;
}

void PresentGesture::NotifyScroll(IPresentCanvas* canvas, int64_t dx, int64_t dy)
{
    // Only the host motion hears of a scroll, with the offsets as given. The handler is not
    // called, though _Route has bound it to this canvas.
    PresentMotion* motion = _Route(canvas);
    if (motion != nullptr && motion->GetHostMotion() != nullptr)
        motion->GetHostMotion()->OnScroll(dx, dy);
}
