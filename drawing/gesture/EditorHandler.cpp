/*
 * Turns pointer motions into knob hits and drags. A press hit-tests first and, on a resize knob or
 * a draggable adjust handle, attaches a shared tracer. While one is attached, moves feed it
 * snapped positions instead of hit-testing, and the release ends it, passes on its modify record
 * and detaches it. Moves, presses and releases clear the status before they set a new one, so it
 * describes the latest motion.
 */
#include "drawing/gesture/EditorHandler.h"

#include "drawing/PresentUtilView.h"
#include "drawing/geometry/AdjustHandles.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/gesture/PleasedFocus.h"
#include "drawing/gesture/Tracers.h"
#include "drawing/paint/Canvas.h"
#include "drawing/paint/Diagram.h"

namespace Present::Gesture {

namespace {

// Resize cursors by knob position: the corners diagonal, top and bottom vertical, left
// and right horizontal.
constexpr uint8_t kResizeCursors[8] = {kCursorFallingDiagonal, kCursorRisingDiagonal, kCursorFallingDiagonal,
                                       kCursorRisingDiagonal,  kCursorVertical,       kCursorHorizontal,
                                       kCursorHorizontal,      kCursorVertical};

// Adjust handles that may be dragged, and those that are only pressed.
constexpr uint8_t kDraggedKnob = 1;
constexpr uint8_t kPressedKnob = 5;

}  // namespace

// The judge gets this handler, so callers read the part, index and diagram from GetHitTestResult
// once this returns true.
bool EditorHandler::_HitKnob(const tagPOINT& point, uint8_t selectStyle)
{
    KnobResult judge;
    judge.SetHandler(this);
    judge.SetSelectStyle(selectStyle);
    Drawing::Canvas* canvas = _GetCanvas();
    return canvas->HitTest(canvas->MouseToLogical(point), judge);
}

// Snapping works on view coordinates, so it comes before the conversion to logical units; without
// a view the pointer is converted as it is.
Type::Point EditorHandler::_SnappedLogical(const tagPOINT& point) const
{
    Util::ViewPoint snapped{point.x, point.y};
    if (Util::View* view = _GetView())
        view->SnapToGrid(snapped);
    return _GetCanvas()->MouseToLogical({snapped.x, snapped.y});
}

void EditorHandler::_Track(const tagPOINT& point)
{
    _SetHandlerStatus(HandlerStatus(kStatusNone));
    // An attached tracer takes the whole move: no hit test runs here, so a drag goes on when the
    // pointer leaves the knob.
    if (_HasTracer()) {
        _GetTracer()->Track(_SnappedLogical(point));
        _SetHandlerStatus(HandlerStatus(kStatusTracing));
        return;
    }
    if (!_HitKnob(point, Drawing::kSketchHovered)) {
        _SetHandlerStatus(HandlerStatus(kStatusNothingHit));
        return;
    }
    const uint8_t part = GetHitTestResult().part;
    if (part == Drawing::kHitKnob || part == Drawing::kHitSite || part == Drawing::kHitHandle ||
        part == Drawing::kHitMoveZone)
        _SetKnobCursor();
    else
        _SetHandlerCursor(HandlerCursor(kCursorDefault));
    _SetHandlerStatus(HandlerStatus(kStatusOverPart));
}

void EditorHandler::_SetKnobCursor()
{
    const Drawing::HitTestResult& result = GetHitTestResult();
    switch (result.part) {
        case Drawing::kHitMoveZone: _SetHandlerCursor(HandlerCursor(kCursorRotate)); break;
        case Drawing::kHitKnob: _SetResizeCursor(result.index); break;
        case Drawing::kHitHandle: _SetHandlerCursor(HandlerCursor(kCursorAdjust)); break;
        default: _SetHandlerCursor(HandlerCursor(kCursorDefault)); break;
    }
    _SetHandlerStatus(HandlerStatus(kStatusOverPart));
}

// Position 4 gives the vertical cursor and 5 the horizontal one; -1 or 8 lies outside the table
// and gives the default.
void EditorHandler::_SetResizeCursor(int32_t position)
{
    const bool known = position >= 0 && position < 8;
    _SetHandlerCursor(HandlerCursor(known ? kResizeCursors[position] : uint8_t(kCursorDefault)));
}

void EditorHandler::_Begin(const tagPOINT& point)
{
    _SetHandlerStatus(HandlerStatus(kStatusNone));
    // A tracer still attached here comes from a drag that never reached its end; it is detached
    // without a final step.
    if (_HasTracer())
        _SetTracer(nullptr);
    if (!_HitKnob(point, Drawing::kSketchHovered)) {
        _SetHandlerStatus(HandlerStatus(kStatusNothingHit));
        return;
    }
    const Drawing::HitTestResult& result = GetHitTestResult();
    const Type::Point at = _GetCanvas()->MouseToLogical(point);
    switch (result.part) {
        case Drawing::kHitKnob: {
            ResizeTracer& tracer = ResizeTracer::GetInstance();
            // Attaching hands the tracer this handler's canvas, so it comes before Begin.
            _SetTracer(&tracer);
            tracer.Begin(result.diagram, at, result.index);
            _SetModify(&tracer.GetModify());
            _SetHandlerCursor(HandlerCursor(kCursorResizing));
            _SetHandlerStatus(HandlerStatus(kStatusTraceBegun));
            break;
        }
        case Drawing::kHitHandle: _BeginAdjust(at); break;
        // No tracer is attached for a rotation, so later moves go on hit-testing.
        case Drawing::kHitMoveZone: _SetHandlerStatus(HandlerStatus(kStatusRotationPressed)); break;
        default: break;
    }
}

// Without a geometry, or a handle at the index, the knob type becomes 0 and matches neither
// branch: the cursor changes but no tracer starts.
void EditorHandler::_BeginAdjust(const Type::Point& at)
{
    _SetHandlerCursor(HandlerCursor(kCursorAdjust));
    const Drawing::HitTestResult& result = GetHitTestResult();
    const Drawing::Geometry* geometry = result.diagram->GetGeometry();
    const Drawing::AdjustHandle* handle = geometry ? geometry->GetAdjustHandleList().Get(result.index) : nullptr;
    const uint8_t knob = handle ? handle->GetKnobType() : 0;
    if (knob == kPressedKnob) {
        _SetHandlerStatus(HandlerStatus(kStatusAdjustPressed));
    } else if (knob == kDraggedKnob) {
        PositionAdjustTracer& tracer = PositionAdjustTracer::GetInstance();
        _SetTracer(&tracer);
        tracer.Begin(result.diagram, at, result.index);
        _SetModify(&tracer.GetModify());
        _SetHandlerStatus(HandlerStatus(kStatusTraceBegun));
    }
}

void EditorHandler::_End(const tagPOINT& point)
{
    _SetHandlerStatus(HandlerStatus(kStatusNone));
    if (!_HasTracer())
        return;
    // Snapped as the moves were, so that the result is the last preview.
    Tracer* tracer = _GetTracer();
    // The tracer ends while it still holds the canvas, which _Finish takes away by detaching it.
    tracer->End(_SnappedLogical(point));
    _SetModify(&tracer->GetModify());
    _Finish();
}

void EditorHandler::_Finish()
{
    if (_HasTracer())
        _SetTracer(nullptr);
    _SetHandlerCursor(HandlerCursor(kCursorDefault));
    _SetHandlerStatus(HandlerStatus(kStatusTraceEnded));
}

// Unlike moves and presses, this passes style 0 instead of the hovered bit, and it neither sets a
// cursor nor starts a tracer.
void EditorHandler::_TestKnob(const tagPOINT& point)
{
    _SetHandlerStatus(HandlerStatus(kStatusNone));
    _HitKnob(point, 0);
}

}  // namespace Present::Gesture
