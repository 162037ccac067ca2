// A gesture handler: what the library does between the engine motion's two looks at a
// pointer event. It hit-tests the event's canvas, may run a tracer while a knob is
// dragged, and leaves a status, a cursor, a modify record and the last hit-test result
// for the motion to read. The base does nothing on any event.
#pragma once

#include <cstdint>

#include "drawing/geometry/DiagramType.h"
#include "drawing/gesture/HitTestJudge.h"
#include "drawing/type/ClassTypeEnum.h"
#include "foundation/CKwzRect.h"

namespace Present::Util {
class View;
}
namespace Present::Drawing {
class Canvas;
class Diagram;
}  // namespace Present::Drawing

namespace Present::Gesture {

class Tracer;

enum HandlerTypeValue : uint8_t { kHandlerNone = 0, kHandlerGeneral = 1, kHandlerEditor = 2 };
using HandlerType = Type::ClassTypeEnum<uint8_t>;

// What the last event did.
enum HandlerStatusValue : uint8_t {
    kStatusNone = 0,
    kStatusNothingHit = 1,
    kStatusTraceBegun = 2,
    kStatusTracing = 3,
    kStatusTraceEnded = 4,
    kStatusOverPart = 5,
    kStatusAdjustPressed = 6,
    kStatusRotationPressed = 7,
};
using HandlerStatus = Type::ClassTypeEnum<uint8_t>;

// The pointer shape the engine is asked to show.
enum HandlerCursorValue : uint8_t {
    kCursorDefault = 0,
    kCursorResizing = 1,
    kCursorVertical = 2,
    kCursorRisingDiagonal = 3,
    kCursorHorizontal = 4,
    kCursorFallingDiagonal = 5,
    kCursorAdjust = 7,
    kCursorRotate = 8,
};
using HandlerCursor = Type::ClassTypeEnum<uint8_t>;

// What a tracer changed: a resize by factors, or an adjust handle moved (logical units).
struct Modify {
    enum Kind : uint8_t { kNone = 0, kResize = 1, kAdjust = 2 };

    void _Reset() { *this = Modify(); }

    uint8_t kind = kNone;
    float scaleX = 1;
    float scaleY = 1;
    int32_t index = 0;
    float dx = 0;
    float dy = 0;
};

class Handler {
public:
    Handler() = default;
    virtual ~Handler() = default;
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

    virtual void OnMouseMove(const tagPOINT&) {}
    virtual void OnClick(const tagPOINT&) {}
    virtual void OnDoubleClick(const tagPOINT&) {}
    virtual void OnDragBegin(const tagPOINT&) {}
    virtual void OnDragMove(const tagPOINT&) {}
    virtual void OnDragEnd(const tagPOINT&) {}
    virtual void OnRightClick(const tagPOINT&) {}
    virtual void OnRightDoubleClick(const tagPOINT&) {}
    virtual void OnRightDragBegin(const tagPOINT&) {}
    virtual void OnRightDragMove(const tagPOINT&) {}
    virtual void OnRightDragEnd(const tagPOINT&) {}
    virtual void OnEvent100B0(const tagPOINT&) {}
    virtual void OnEvent100B1(const tagPOINT&) {}
    virtual void OnEvent100B2(const tagPOINT*, int32_t) {}
    virtual void OnEvent100C0(const tagPOINT&) {}
    virtual void OnEvent100C1(const tagPOINT&) {}
    virtual void OnEvent100C2(const tagPOINT&) {}
    virtual void OnEvent100D2(const tagPOINT&) {}
    virtual void OnEvent100D1(const tagPOINT&) {}
    virtual void OnEvent100D0(const tagPOINT&) {}
    virtual void OnEvent100D3(const tagPOINT&) {}
    virtual void OnEvent100E0(const tagPOINT&) {}
    virtual void OnEvent100E1(const tagPOINT&) {}
    virtual void OnEvent100E2(const tagPOINT&) {}

    HandlerType GetType() const { return m_type; }
    void _SetType(const HandlerType& type) { m_type = type; }
    Drawing::Canvas* _GetCanvas() const { return m_canvas; }
    // The facade binds the event's canvas before every event.
    void _SetCanvas(Drawing::Canvas* canvas) { m_canvas = canvas; }
    // The canvas's host view; null without a canvas.
    Util::View* _GetView() const;
    HandlerStatus GetHandlerStatus() const { return m_status; }
    void _SetHandlerStatus(const HandlerStatus& status) { m_status = status; }
    HandlerCursor GetHandlerCursor() const { return m_cursor; }
    void _SetHandlerCursor(const HandlerCursor& cursor) { m_cursor = cursor; }
    bool _HasTracer() const { return m_tracer != nullptr; }
    Tracer* _GetTracer() const { return m_tracer; }
    // Takes the tracer onto the handler's canvas; null drops the current one.
    void _SetTracer(Tracer* tracer);
    const Modify& GetModify() const { return m_modify; }
    // Copies the record; null resets the handler's.
    void _SetModify(const Modify* modify) { m_modify = modify ? *modify : Modify(); }
    Drawing::DiagramType _GetHitTestDiagramType() const { return m_hitTestType; }
    void SetHitTestDiagramType(const Drawing::DiagramType& type) { m_hitTestType = type; }

    void SetHitTestResult(const Drawing::HitTestResult& result) { m_result = result; }
    // Forgets the last result.
    void InitResult() { m_result = Drawing::HitTestResult(); }
    const Drawing::HitTestResult& GetHitTestResult() const { return m_result; }

private:
    HandlerType m_type;
    Tracer* m_tracer = nullptr;
    Drawing::Canvas* m_canvas = nullptr;
    HandlerStatus m_status;
    HandlerCursor m_cursor;
    Modify m_modify;
    Drawing::DiagramType m_hitTestType;
    Drawing::HitTestResult m_result;
};

// The process-wide handler of the kind (general or editor), made on first use; null for
// any other kind.
Handler* _GetHandler(const HandlerType& type);

// The handlers and tracers outlive every canvas and diagram: before a diagram is deleted
// they drop a last hit on it and a drag of it, so that the motion's next look finds
// nothing instead of freed memory.
void _ForgetDiagram(const Drawing::Diagram* diagram);
// The same before a canvas is deleted: they drop the canvas, and when its store goes
// with it, every hit and drag of the store's diagrams.
void _ForgetCanvas(const Drawing::Canvas* canvas);

}  // namespace Present::Gesture
