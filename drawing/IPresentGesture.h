// Pointer input as the engine hands it to the drawing library: the gesture keeps the
// current and the default motion and routes each event of a view's canvas through the
// current one; a motion pairs an engine motion with a gesture handler and answers the
// handler's findings. The declared order of the operations is part of the contract.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"
#include "foundation/IUnknown.h"

class IPresentCanvas;
class IPresentObject;

namespace Present::Util {
class Motion;
class View;
}  // namespace Present::Util

// Pointer event codes; bits 12 to 15 carry the modifier keys.
enum : uint32_t {
    PRESENT_EVENT_MOUSE_MOVE = 0x10100,
    PRESENT_EVENT_CLICK = 0x10110,
    PRESENT_EVENT_DOUBLE_CLICK = 0x10111,
    PRESENT_EVENT_PRESS_DOWN = 0x10120,
    PRESENT_EVENT_PRESS_MOVE = 0x10121,
    PRESENT_EVENT_PRESS_UP = 0x10122,
    PRESENT_EVENT_POINTS = 0x100B2,
    PRESENT_KEY_CONTROL = 0x1000,
    PRESENT_KEY_SHIFT = 0x2000,
    PRESENT_KEY_COMMAND = 0x4000,
    PRESENT_KEY_OPTION = 0x8000,
    PRESENT_KEY_MASK = 0xF000,
};

// What a tracer changed, in engine units: factors × 1000 and a handle's displacement.
struct PresentModify {
    uint8_t m_kind = 0;
    int32_t m_scaleX = 0;
    int32_t m_scaleY = 0;
    int32_t m_index = 0;
    int32_t m_dx = 0;
    int32_t m_dy = 0;
};

class IPresentMotion : public IUnknown {
public:
    virtual Present::Util::View* GetView() = 0;
    virtual void SetView(Present::Util::View* view) = 0;
    virtual uint8_t GetHandlerStatus() = 0;
    virtual uint8_t GetHandlerCursor() = 0;
    virtual bool IsControl() = 0;
    virtual bool IsShift() = 0;
    virtual void SetHitTestDiagramType(uint16_t type) = 0;
    virtual IPresentObject* GetHitDiagram() = 0;
    virtual uint16_t GetHitDiagramType() = 0;
    // The part of its owner the hit diagram draws, as its description gave it.
    virtual int32_t GetHitDiagramValue() = 0;
    // The owner serial of the hit diagram.
    virtual int64_t GetHitDiagramOwner() = 0;
    virtual uint8_t GetHitPart() = 0;
    virtual uint8_t GetHitState() = 0;
    // -1 without a handler.
    virtual int32_t GetHitIndex() = 0;
    virtual bool IsHitMarked() = 0;
    virtual bool IsHitHovered() = 0;
    virtual bool IsHitSelected() = 0;
    virtual bool IsHitCollapse() = 0;
    virtual uint8_t GetModifyKind() = 0;
    // False, the record untouched, without a handler or a record.
    virtual bool GetModify(PresentModify* modify) = 0;
    virtual bool IsHandled() = 0;
    virtual void SetHandled(bool handled) = 0;
    virtual Present::Util::Motion* GetHostMotion() = 0;
    virtual void SetHostMotion(Present::Util::Motion* motion) = 0;

protected:
    ~IPresentMotion() override = default;
};

class IPresentGesture : public IUnknown {
public:
    // The current motion, or the default one while none is current.
    virtual IPresentMotion* GetCurrentMotion() = 0;
    virtual IPresentMotion* SetCurrentMotion(IPresentMotion* motion, bool asDefault) = 0;
    virtual IPresentMotion* RestoreDefaultMotion() = 0;
    // A new motion with the handler of the kind: 1 general, 2 editor, others none.
    virtual IPresentMotion* CreateMotion(uint8_t handlerKind) = 0;
    virtual bool FreeMotion(IPresentMotion* motion) = 0;
    // The current motion's look at the raw event; false when the event is not for it.
    virtual bool PreviewEvent(IPresentCanvas* canvas, uint32_t code, const tagPOINT* points, int32_t count) = 0;
    // Routes the event; whether the engine motion handled it.
    virtual bool DispatchEvent(IPresentCanvas* canvas, uint32_t code, const tagPOINT* points, int32_t count) = 0;
    virtual int32_t ReservedA() = 0;
    // After an auto-scroll tick (flag set: one scroll step and a pointer move).
    virtual int32_t Rehover(IPresentCanvas* canvas, bool scroll) = 0;
    virtual void NotifyScroll(IPresentCanvas* canvas, int64_t dx, int64_t dy) = 0;

protected:
    ~IPresentGesture() override = default;
};
