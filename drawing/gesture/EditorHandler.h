// The handler of motions that reshape: the pointer grabs the knobs of hovered shapes.
// Moves report the knob under the pointer with its cursor; a press on a resize knob or a
// draggable adjust handle starts a tracer that follows the drag (on grid positions) and
// leaves its modify record at the release; other knobs only report their press.
#pragma once

#include "drawing/gesture/Handler.h"
#include "drawing/type/Point.h"

namespace Present::Gesture {

class EditorHandler final : public Handler {
public:
    EditorHandler() { _SetType(HandlerType(kHandlerEditor)); }

    void OnMouseMove(const tagPOINT& point) override { _Track(point); }
    void OnClick(const tagPOINT& point) override { OnEvent100B0(point); }
    void OnDragBegin(const tagPOINT& point) override { _Begin(point); }
    void OnDragMove(const tagPOINT& point) override { _Track(point); }
    void OnDragEnd(const tagPOINT& point) override { _End(point); }
    void OnRightClick(const tagPOINT& point) override { OnEvent100B0(point); }
    void OnRightDragBegin(const tagPOINT& point) override { _Begin(point); }
    void OnRightDragMove(const tagPOINT& point) override { _Track(point); }
    void OnRightDragEnd(const tagPOINT& point) override { _End(point); }
    void OnEvent100B0(const tagPOINT& point) override { _TestKnob(point); }
    void OnEvent100C0(const tagPOINT& point) override { _Begin(point); }
    void OnEvent100C1(const tagPOINT& point) override { _Track(point); }
    void OnEvent100C2(const tagPOINT& point) override { _End(point); }
    void OnEvent100E0(const tagPOINT& point) override { _Begin(point); }
    void OnEvent100E1(const tagPOINT& point) override { _Track(point); }
    void OnEvent100E2(const tagPOINT& point) override { _End(point); }

private:
    void _Track(const tagPOINT& point);
    void _Begin(const tagPOINT& point);
    void _End(const tagPOINT& point);
    void _Finish();
    void _TestKnob(const tagPOINT& point);
    // The knob of the last result: a resize knob by its position, an adjust handle, the
    // rotation knob; status 5.
    void _SetKnobCursor();
    void _SetResizeCursor(int32_t position);
    // A knob hit test of the sketches carrying the style; whether something was hit.
    bool _HitKnob(const tagPOINT& point, uint8_t selectStyle);
    // The pointer in logical units after the view's grid has had it.
    Type::Point _SnappedLogical(const tagPOINT& point) const;
    void _BeginAdjust(const Type::Point& at);
};

}  // namespace Present::Gesture
