// The drawing library's gesture as the engine asks it which view the user works in: its
// current motion is bound to the drawing view the test sets, or to none.
#pragma once

#include <utility>
#include <vector>

#include "drawing/IPresentGesture.h"
#include "drawing/records/PresentUncounted.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"

// A motion that works in a view or in none.
class ViewMotion : public PresentUncounted<IPresentMotion> {
public:
    Present::Util::View* GetView() override { return view; }
    void SetView(Present::Util::View* newView) override { view = newView; }
    uint8_t GetHandlerStatus() override { return 0; }
    uint8_t GetHandlerCursor() override { return 0; }
    bool IsControl() override { return false; }
    bool IsShift() override { return false; }
    void SetHitTestDiagramType(uint16_t) override {}
    IPresentObject* GetHitDiagram() override { return nullptr; }
    uint16_t GetHitDiagramType() override { return 0; }
    int32_t GetHitDiagramValue() override { return 0; }
    int64_t GetHitDiagramOwner() override { return 0; }
    uint8_t GetHitPart() override { return 0; }
    uint8_t GetHitState() override { return 0; }
    // Unlike the other hit answers, which are zero, false or null, this one is -1, because 0 could
    // be taken for the index of a first entry.
    int32_t GetHitIndex() override { return -1; }
    bool IsHitMarked() override { return false; }
    bool IsHitHovered() override { return false; }
    bool IsHitSelected() override { return false; }
    bool IsHitCollapse() override { return false; }
    uint8_t GetModifyKind() override { return 0; }
    // Returns false without writing to the PresentModify, so a caller's record keeps what it held
    // before.
    bool GetModify(PresentModify*) override { return false; }
    bool IsHandled() override { return false; }
    // The flag is dropped, so IsHandled still answers false after SetHandled(true).
    void SetHandled(bool) override {}
    Present::Util::Motion* GetHostMotion() override { return nullptr; }
    void SetHostMotion(Present::Util::Motion*) override {}

    // A plain pointer that is not owned: the view has to outlive its use through GetView. A
    // SetView call replaces whatever the test put here.
    Present::Util::View* view = nullptr;
};

// The motion is a member, so GetCurrentMotion gives the same non-null pointer for as long as the
// gesture lives; having no view shows as a null GetView, not as a null motion. Requests to set,
// create or free a motion change nothing.
class MotionGesture : public PresentUncounted<IPresentGesture> {
public:
    IPresentMotion* GetCurrentMotion() override { return &motion; }
    IPresentMotion* SetCurrentMotion(IPresentMotion*, bool) override { return nullptr; }
    IPresentMotion* RestoreDefaultMotion() override { return nullptr; }
    IPresentMotion* CreateMotion(uint8_t) override { return nullptr; }
    bool FreeMotion(IPresentMotion*) override { return false; }
    bool PreviewEvent(IPresentCanvas*, uint32_t, const tagPOINT*, int32_t) override { return false; }
    bool DispatchEvent(IPresentCanvas*, uint32_t, const tagPOINT*, int32_t) override { return false; }
    int32_t ReservedA() override { return 0; }
    // Records the timer steps: the canvas and whether it was a scroll step.
    int32_t Rehover(IPresentCanvas* canvas, bool scroll) override
    {
        // Steps are kept in call order, repeats included, so a test can check both their number
        // and their sequence.
        rehovered.push_back({canvas, scroll});
        return 0;
    }
    void NotifyScroll(IPresentCanvas*, int64_t, int64_t) override {}

    ViewMotion motion;
    std::vector<std::pair<IPresentCanvas*, bool>> rehovered;
};

// A caller gets from here to the view through GetGesture, GetCurrentMotion and GetView, so a test
// picks the view by setting gesture.motion.view.
class MotionDesigner : public DesignerDouble {
public:
    IPresentGesture* GetGesture() override { return &gesture; }
    MotionGesture gesture;
};
