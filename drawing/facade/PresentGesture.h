// The gesture facade and its motions: each pointer event of a view's canvas goes to the
// current motion (the default one while none is current), which must work in that view;
// the engine motion looks at it before and after the motion's gesture handler.
#pragma once

#include <cstdint>

#include "drawing/IPresentGesture.h"
#include "drawing/records/PresentUncounted.h"

namespace Present::Gesture {
class Handler;
}

class PresentMotion final : public PresentUncounted<IPresentMotion> {
public:
    explicit PresentMotion(Present::Gesture::Handler* handler) : m_handler(handler) {}

    Present::Gesture::Handler* GetHandler() const { return m_handler; }

    Present::Util::View* GetView() override { return m_view; }
    void SetView(Present::Util::View* view) override { m_view = view; }
    uint8_t GetHandlerStatus() override;
    uint8_t GetHandlerCursor() override;
    bool IsControl() override;
    bool IsShift() override;
    void SetHitTestDiagramType(uint16_t type) override;
    IPresentObject* GetHitDiagram() override;
    uint16_t GetHitDiagramType() override;
    int32_t GetHitDiagramValue() override;
    int64_t GetHitDiagramOwner() override;
    uint8_t GetHitPart() override;
    uint8_t GetHitState() override;
    int32_t GetHitIndex() override;
    bool IsHitMarked() override;
    bool IsHitHovered() override;
    bool IsHitSelected() override;
    bool IsHitCollapse() override;
    uint8_t GetModifyKind() override;
    bool GetModify(PresentModify* modify) override;
    bool IsHandled() override { return m_handled != 0; }
    void SetHandled(bool handled) override { m_handled = handled ? 1 : 0; }
    Present::Util::Motion* GetHostMotion() override { return m_host; }
    void SetHostMotion(Present::Util::Motion* motion) override { m_host = motion; }

private:
    Present::Util::View* m_view = nullptr;
    uint8_t m_handled = 0;
    Present::Util::Motion* m_host = nullptr;
    Present::Gesture::Handler* m_handler;
};

class PresentGesture final : public PresentUncounted<IPresentGesture> {
public:
    IPresentMotion* GetCurrentMotion() override;
    IPresentMotion* SetCurrentMotion(IPresentMotion* motion, bool asDefault) override;
    IPresentMotion* RestoreDefaultMotion() override;
    IPresentMotion* CreateMotion(uint8_t handlerKind) override;
    bool FreeMotion(IPresentMotion* motion) override;
    bool PreviewEvent(IPresentCanvas* canvas, uint32_t code, const tagPOINT* points, int32_t count) override;
    bool DispatchEvent(IPresentCanvas* canvas, uint32_t code, const tagPOINT* points, int32_t count) override;
    int32_t ReservedA() override { return 0; }
    int32_t Rehover(IPresentCanvas* canvas, bool scroll) override;
    void NotifyScroll(IPresentCanvas* canvas, int64_t dx, int64_t dy) override;

private:
    // The motion that takes an event of the canvas, its handler bound to the canvas;
    // null when the canvas has no view or the motion works in another view.
    PresentMotion* _Route(IPresentCanvas* canvas);

    PresentMotion* m_current = nullptr;
    PresentMotion* m_default = nullptr;
};
