// The gesture facade: events routed through the current (or default) motion of the
// canvas's view with the engine motion's looks before and after the handler, the
// modifier bytes, codes outside the event table, motions without a handler, re-hovering
// after a scroll, and the modify record handed over in engine units.
#include "drawing/facade/PresentGesture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "drawing/facade/PresentAttributeCache.h"
#include "drawing/facade/PresentCanvas.h"
#include "drawing/facade/PresentDiagramUpdates.h"
#include "drawing/facade/Presentation.h"
#include "drawing/gesture/Handler.h"
#include "drawing/gesture/Keyboard.h"
#include "drawing/paint/Diagram.h"
#include "tests/drawing/support/DiagramTestSupport.h"
#include "tests/drawing/support/RecordingMotion.h"

using plv_test::RecordingMotion;
using Present::Gesture::Handler;
using Present::Gesture::Keyboard;
using Strings = std::vector<std::string>;

namespace {

// Scrolls when told to and reports a fixed pointer position.
class ScrollingView final : public plv_test::QuietView {
public:
    // Ignores its argument, so the flag below alone decides whether a scroll is reported.
    bool AutoScroll(bool) override { return scrolls; }
    int32_t GetMousePoint(Present::Util::ViewPoint& point) override
    {
        point = {5, 6};
        return 1;
    }
    bool scrolls = false;
};

// Wires one canvas, one view and one general motion together and lets a recording motion log what
// reaches the engine side. Events are dropped unless the motion and the canvas share the same
// view.
struct GestureFixture : testing::Test {
    GestureFixture()
    {
        canvas.SetPresentView(&view);
        // The link goes both ways: the recorder needs the facade to look at its results, and the
        // facade needs the recorder to call it.
        host.facade = motion;
        motion->SetHostMotion(&host);
        motion->SetView(&view);
        // The second argument makes the motion the default too, so it takes over again whenever no
        // other motion is current.
        gesture.SetCurrentMotion(motion, true);
    }
    // The handlers and the keyboard bytes are process-wide.
    ~GestureFixture() override
    {
        // Kinds 1 and 2 are the general and the editor handler. Whatever a test leaves in them,
        // such as a running tracer or a wanted diagram type, would otherwise carry over into the
        // next test, even when an assertion ended this one early.
        for (uint8_t kind : {1, 2})
            if (Handler* handler = Present::Gesture::_GetHandler(Present::Gesture::HandlerType(kind))) {
                if (handler->_HasTracer())
                    handler->_SetTracer(nullptr);
                handler->InitResult();
                handler->_SetModify(nullptr);
                handler->_SetCanvas(nullptr);
                handler->SetHitTestDiagramType(Present::Drawing::DiagramType());
                handler->_SetHandlerStatus(Present::Gesture::HandlerStatus());
                handler->_SetHandlerCursor(Present::Gesture::HandlerCursor());
            }
        Keyboard::_Set(false, false);
        // This runs before the members are destroyed, so the gesture that created the motion is
        // still there to free it.
        gesture.FreeMotion(motion);
    }

    // A 40 × 40 px figure at (10, 10) px, owned by serial 77 as a topic's box.
    IPresentObject* PlaceFigure() { return PlaceFigure(canvas); }
    // Takes the canvas as a parameter because the deletion test below works on canvases of its
    // own.
    IPresentObject* PlaceFigure(IPresentCanvas& on)
    {
        DiagramData data;
        // A pixel is 75 engine units here, so 40 pixels are 3000 units and the figure covers 10 to
        // 50 pixels both ways.
        data.m_width = data.m_height = 40 * 75;
        DiagramDesc desc;
        desc.m_catalog = 402;
        desc.m_data = &data;
        desc.m_zOrder = 0;
        desc.m_owner = 77;
        EXPECT_TRUE(on.UpdateDiagram(&desc));
        _ToDiagram(desc.m_diagram)->SetShape(&format.shape);
        SketchInfo info;
        info.m_diagram = desc.m_diagram;
        info.m_x = info.m_y = 10 * 75;
        info.m_data = &data;
        EXPECT_TRUE(on.SketchDiagram(&info));
        return desc.m_diagram;
    }

    // The default point (30, 30) is the middle of the placed figure, so an event without a point
    // hits it.
    bool Dispatch(uint32_t code, tagPOINT point = {30, 30}) { return gesture.DispatchEvent(&canvas, code, &point, 1); }

    // Placed figures keep the address of this shape. It is declared before the canvas and so
    // outlives the diagrams in it.
    plv_test::SolidFormat format{0xFFFF0000};
    PresentAttributeCache cache;
    PresentCanvas canvas{cache};
    ScrollingView view;
    PresentGesture gesture;
    // Has to follow the gesture, because members are initialized in the order of declaration and
    // this one calls it.
    IPresentMotion* motion = gesture.CreateMotion(1);
    RecordingMotion host;
};

}  // namespace

// Checks the order of one event: the engine motion's before-look, the handler with its hit test,
// then the after-look. The key bits arrive packed into the event code.
TEST_F(GestureFixture, APressMoveRunsBeforeHandlerAndAfterWithTheShiftByte)
{
    IPresentObject* figure = PlaceFigure();
    EXPECT_FALSE(Dispatch(PRESENT_EVENT_PRESS_MOVE | PRESENT_KEY_SHIFT));
    EXPECT_EQ(host.Names(), (Strings{"OnBeforePressMove", "OnAfterPressMove"}));
    EXPECT_EQ(host.log[0].point.x, 30);
    EXPECT_TRUE(motion->IsShift());
    EXPECT_FALSE(motion->IsControl());
    // The general handler's hover test found the figure before the after-operation.
    EXPECT_EQ(motion->GetHitDiagram(), figure);
    EXPECT_EQ(motion->GetHitDiagramType(), 256);
    EXPECT_EQ(motion->GetHitDiagramValue(), 0);
    // The owner serial given when the diagram was set up comes back with the hit, so the engine
    // can tell which topic it belongs to.
    EXPECT_EQ(motion->GetHitDiagramOwner(), 77);
    EXPECT_TRUE(motion->IsHitHovered());
    EXPECT_TRUE(motion->IsHitMarked());
    EXPECT_FALSE(motion->IsHitCollapse());

    // A press picks the figure as selected; empty space clears the result.
    Dispatch(PRESENT_EVENT_PRESS_DOWN);
    EXPECT_TRUE(motion->IsHitSelected());
    // The figure ends at 50 pixels, so this click lands on empty space and must not leave the
    // previous hit behind.
    Dispatch(PRESENT_EVENT_CLICK, {100, 100});
    EXPECT_EQ(motion->GetHitDiagram(), nullptr);
    EXPECT_EQ(motion->GetHitDiagramOwner(), 0);
}

// The return value reports whether the engine motion claimed the event. A figure under the pointer
// is not enough, as the first dispatch shows.
TEST_F(GestureFixture, OnlyTheEngineMotionMarksAnEventHandled)
{
    PlaceFigure();
    EXPECT_FALSE(Dispatch(PRESENT_EVENT_MOUSE_MOVE));
    host.handle = true;
    EXPECT_TRUE(Dispatch(PRESENT_EVENT_MOUSE_MOVE));
    EXPECT_TRUE(motion->IsHandled());
    // Cleared at the start of the next event.
    host.handle = false;
    EXPECT_FALSE(Dispatch(PRESENT_EVENT_MOUSE_MOVE));
}

TEST_F(GestureFixture, CodesOutsideTheTableCallNothing)
{
    // The last code directly follows 0x100B2, the points event checked below, so it tests the edge
    // of the table.
    for (uint32_t code : {0x10150u, 0x12150u, 0x10101u, 0u, 0x100B3u}) {
        EXPECT_FALSE(Dispatch(code)) << std::hex << code;
    }
    EXPECT_TRUE(host.log.empty());
    // A point array event hands on the array and its count.
    const tagPOINT points[3] = {};
    // For this event the last argument is the length of the array, and not the 1 that goes with a
    // single point.
    gesture.DispatchEvent(&canvas, PRESENT_EVENT_POINTS, points, 3);
    ASSERT_EQ(host.Names(), (Strings{"OnBeforeEvent100B2", "OnAfterEvent100B2"}));
    EXPECT_EQ(host.log[0].value, 3);
}

// Only the command bit sets the control byte. The physical control key and the option key leave
// both bytes clear, and no combination changes which operations are called.
TEST_F(GestureFixture, ModifierBits)
{
    struct Row {
        const char* name;
        uint32_t keys;
        bool control;
        bool shift;
    };
    for (const Row& row :
         {Row{"none", 0, false, false}, Row{"control key", PRESENT_KEY_CONTROL, false, false},
          Row{"command", PRESENT_KEY_COMMAND, true, false}, Row{"shift", PRESENT_KEY_SHIFT, false, true},
          Row{"option", PRESENT_KEY_OPTION, false, false}, Row{"all", PRESENT_KEY_MASK, true, true}}) {
        // The recorder is shared by all rows, so each one starts from an empty log.
        host.log.clear();
        Dispatch(PRESENT_EVENT_CLICK | row.keys);
        EXPECT_EQ(host.Names(), (Strings{"OnBeforeClick", "OnAfterClick"})) << row.name;
        EXPECT_EQ(motion->IsControl(), row.control) << row.name;
        EXPECT_EQ(motion->IsShift(), row.shift) << row.name;
    }
}

TEST_F(GestureFixture, TheDefaultMotionTakesEventsWhileNoneIsCurrent)
{
    IPresentMotion* other = gesture.CreateMotion(1);
    // Passing false changes the current motion only and keeps the default, which the restore call
    // then returns.
    EXPECT_EQ(gesture.SetCurrentMotion(other, false), other);
    EXPECT_EQ(gesture.GetCurrentMotion(), other);
    EXPECT_EQ(gesture.RestoreDefaultMotion(), motion);
    gesture.SetCurrentMotion(nullptr, false);
    EXPECT_EQ(gesture.GetCurrentMotion(), motion);
    Dispatch(PRESENT_EVENT_MOUSE_MOVE);
    EXPECT_EQ(host.Names(), (Strings{"OnBeforeMouseMove", "OnAfterMouseMove"}));
    EXPECT_TRUE(gesture.FreeMotion(other));
    EXPECT_TRUE(gesture.FreeMotion(nullptr));

    // Passing true with null clears the default as well, so no motion is left to fall back on and
    // events go nowhere.
    gesture.SetCurrentMotion(nullptr, true);
    EXPECT_EQ(gesture.GetCurrentMotion(), nullptr);
    EXPECT_FALSE(Dispatch(PRESENT_EVENT_MOUSE_MOVE));

    // A freed motion is neither current nor default any more.
    IPresentMotion* last = gesture.CreateMotion(1);
    last->SetView(&view);
    gesture.SetCurrentMotion(last, true);
    // The motion was both current and default. Freeing it has to clear both places, or the next
    // event would go to a deleted object.
    gesture.FreeMotion(last);
    EXPECT_EQ(gesture.GetCurrentMotion(), nullptr);
    EXPECT_FALSE(Dispatch(PRESENT_EVENT_MOUSE_MOVE));
}

TEST_F(GestureFixture, EventsOfAnotherViewOrACanvasWithoutViewAreDropped)
{
    ScrollingView other;
    motion->SetView(&other);
    // The recorder would now claim any preview it receives, so a false answer proves that the
    // event was dropped before reaching it.
    host.consume = true;
    EXPECT_FALSE(Dispatch(PRESENT_EVENT_MOUSE_MOVE));
    const tagPOINT point{};
    EXPECT_FALSE(gesture.PreviewEvent(&canvas, PRESENT_EVENT_MOUSE_MOVE, &point, 1));
    gesture.NotifyScroll(&canvas, 1, 1);
    EXPECT_TRUE(host.log.empty());

    motion->SetView(&view);
    EXPECT_TRUE(gesture.PreviewEvent(&canvas, PRESENT_EVENT_MOUSE_MOVE, &point, 1));
    canvas.SetPresentView(nullptr);
    EXPECT_FALSE(gesture.PreviewEvent(&canvas, PRESENT_EVENT_MOUSE_MOVE, &point, 1));
    EXPECT_FALSE(gesture.DispatchEvent(nullptr, PRESENT_EVENT_MOUSE_MOVE, &point, 1));
    // Of all the calls above, only the preview sent while both views matched got through.
    EXPECT_EQ(host.Names(), (Strings{"PreviewEvent"}));
}

// A motion of kind 0 has no handler, so its getters must answer with empty values while the engine
// motion still gets both of its calls.
TEST_F(GestureFixture, AHandlerlessMotionRunsTheEngineMotionAndAnswersEmpty)
{
    IPresentMotion* bare = gesture.CreateMotion(0);
    bare->SetHostMotion(&host);
    bare->SetView(&view);
    gesture.SetCurrentMotion(bare, false);
    Dispatch(PRESENT_EVENT_PRESS_DOWN | PRESENT_KEY_SHIFT);
    EXPECT_EQ(host.Names(), (Strings{"OnBeforePressDown", "OnAfterPressDown"}));
    EXPECT_EQ(bare->GetHitIndex(), -1);
    EXPECT_EQ(bare->GetHitPart(), 0);
    EXPECT_EQ(bare->GetHitDiagram(), nullptr);
    // The shift bit was sent with the press, but without a handler it is not reported.
    EXPECT_FALSE(bare->IsShift());
    EXPECT_EQ(bare->GetModifyKind(), 0);
    PresentModify untouched;
    // A marker that shows the record is left as it was when there is nothing to hand over.
    untouched.m_scaleX = 123;
    EXPECT_FALSE(bare->GetModify(&untouched));
    EXPECT_EQ(untouched.m_scaleX, 123);
    EXPECT_FALSE(motion->GetModify(nullptr));
    // Another motion is made current before this one is freed, so the gesture never holds a freed
    // pointer.
    gesture.SetCurrentMotion(motion, false);
    gesture.FreeMotion(bare);
}

// The extra mouse move needs both conditions: the caller asks for scrolling and the view did
// scroll. The three calls go through each one alone and then both together, and the engine's
// answer is returned every time.
TEST_F(GestureFixture, RehoverMovesToThePointerAfterAScroll)
{
    host.rehoverAnswer = 4;
    EXPECT_EQ(gesture.Rehover(&canvas, true), 4);
    EXPECT_EQ(host.Names(), (Strings{"OnRehover"}));
    host.log.clear();
    view.scrolls = true;
    EXPECT_EQ(gesture.Rehover(&canvas, false), 4);
    EXPECT_EQ(host.Names(), (Strings{"OnRehover"}));
    host.log.clear();
    EXPECT_EQ(gesture.Rehover(&canvas, true), 4);
    ASSERT_EQ(host.Names(), (Strings{"OnBeforeMouseMove", "OnAfterMouseMove", "OnRehover"}));
    // These are the coordinates reported by the view, since a rehover brings no point of its own.
    EXPECT_EQ(host.log[0].point.x, 5);
    EXPECT_EQ(host.log[0].point.y, 6);

    host.log.clear();
    gesture.NotifyScroll(&canvas, -3, 4);
    ASSERT_EQ(host.Names(), (Strings{"OnScroll"}));
    EXPECT_EQ(host.log[0].point.x, -3);
}

// Puts records straight into the general handler and reads them through the motion. Factors become
// thousandths in 32 bits, so 70 gives 70000, which 16 bits could not hold, and 1e9 is held at the
// largest value instead of wrapping.
TEST_F(GestureFixture, TheModifyRecordKeepsLargeFactorsWhole)
{
    Handler* handler = Present::Gesture::_GetHandler(Present::Gesture::HandlerType(1));
    struct Row {
        const char* name;
        float scale;
        int32_t thousandths;
    };
    for (const Row& row :
         {Row{"unchanged", 1.0f, 1000}, Row{"smaller", 0.25f, 250}, Row{"negative", -0.5f, -500},
          Row{"past 16 bits", 70.0f, 70000}, Row{"huge", 1e9f, INT32_MAX}, Row{"huge negative", -1e9f, INT32_MIN}}) {
        Present::Gesture::Modify modify;
        modify.kind = Present::Gesture::Modify::kResize;
        modify.scaleX = row.scale;
        modify.scaleY = 0.5f;
        modify.index = 3;
        // Distances go back to engine units by dividing by 127: 914400 gives 7200 and -95250 gives
        // -750.
        modify.dx = 914400;
        modify.dy = -95250;
        // The record lives for one pass of the loop, so it is read back before the pass ends.
        handler->_SetModify(&modify);
        PresentModify out;
        ASSERT_TRUE(motion->GetModify(&out)) << row.name;
        EXPECT_EQ(out.m_scaleX, row.thousandths) << row.name;
        EXPECT_EQ(out.m_scaleY, 500) << row.name;
        EXPECT_EQ(out.m_index, 3) << row.name;
        EXPECT_EQ(out.m_dx, 7200) << row.name;
        EXPECT_EQ(out.m_dy, -750) << row.name;
        EXPECT_EQ(motion->GetModifyKind(), 1) << row.name;
    }
}

// Runs a full resize through the editor motion and follows the handler status: 5 over the knob, 2
// once pressed and 4 after the release.
TEST_F(GestureFixture, AnEditorMotionReportsKnobsAndTheResizeOfItsTracer)
{
    IPresentObject* figure = PlaceFigure();
    canvas.SetHovered(figure, true);
    IPresentMotion* editor = gesture.CreateMotion(2);
    editor->SetHostMotion(&host);
    editor->SetView(&view);
    // The recorder reads its results from this facade, so it has to be switched together with the
    // motion under test.
    host.facade = editor;
    gesture.SetCurrentMotion(editor, false);

    // The bottom-right knob of the figure at (10, 10) px, 40 px wide.
    Dispatch(PRESENT_EVENT_MOUSE_MOVE, {50, 50});
    EXPECT_EQ(editor->GetHandlerStatus(), 5);
    EXPECT_EQ(editor->GetHandlerCursor(), 5);
    EXPECT_EQ(editor->GetHitPart(), 3);
    EXPECT_EQ(editor->GetHitIndex(), 2);
    EXPECT_TRUE(editor->IsHitSelected());
    Dispatch(PRESENT_EVENT_PRESS_DOWN, {50, 50});
    EXPECT_EQ(editor->GetHandlerStatus(), 2);
    // The corner moves 20 pixels right and 10 down from a 40 pixel box, so the factors are 60 / 40
    // = 1.5 and 50 / 40 = 1.25, reported as 1500 and 1250.
    Dispatch(PRESENT_EVENT_PRESS_MOVE, {70, 60});
    // The after-operation saw the tracer following.
    EXPECT_EQ(host.log.back().value, 3);
    Dispatch(PRESENT_EVENT_PRESS_UP, {70, 60});
    EXPECT_EQ(editor->GetHandlerStatus(), 4);
    PresentModify modify;
    ASSERT_TRUE(editor->GetModify(&modify));
    EXPECT_EQ(modify.m_kind, 1);
    EXPECT_EQ(modify.m_scaleX, 1500);
    EXPECT_EQ(modify.m_scaleY, 1250);
    host.facade = motion;
    gesture.SetCurrentMotion(motion, false);
    gesture.FreeMotion(editor);
}

TEST_F(GestureFixture, TheHoverTestLooksForTheWantedKindOnly)
{
    PlaceFigure();
    // The placed figure is of type 256, so a search for 768 passes over it although the pointer is
    // inside.
    motion->SetHitTestDiagramType(768);
    Dispatch(PRESENT_EVENT_MOUSE_MOVE);
    EXPECT_EQ(motion->GetHitDiagram(), nullptr);
    motion->SetHitTestDiagramType(256);
    Dispatch(PRESENT_EVENT_MOUSE_MOVE);
    EXPECT_NE(motion->GetHitDiagram(), nullptr);
}

// The handlers and tracers are process-wide and outlive the diagrams they found: deleting
// the hovered diagram under a running resize, or freeing its canvas, leaves the motions
// nothing to read instead of freed memory, and the release ends no drag.
TEST_F(GestureFixture, ADeletedDiagramIsForgottenByTheHandlersAndTheTracer)
{
    enum Way { kCanvasRemoves, kDesignerDisposes, kDesignerFreesTheCanvas };
    for (Way way : {kCanvasRemoves, kDesignerDisposes, kDesignerFreesTheCanvas}) {
        // Each pass has its own designer and canvas, so one way of deleting cannot influence the
        // next.
        Presentation designer;
        IPresentCanvas* shown = designer.CreateCanvas();
        shown->SetPresentView(&view);
        IPresentObject* figure = PlaceFigure(*shown);
        shown->SetHovered(figure, true);
        IPresentMotion* editor = gesture.CreateMotion(2);
        editor->SetHostMotion(&host);
        editor->SetView(&view);
        // Switches the recorder and the current motion together before each event and sends it to
        // this pass's canvas, not the fixture's. The point is passed by value, so its address
        // holds for the whole call.
        const auto send = [&](IPresentMotion* to, uint32_t code, tagPOINT point) {
            host.facade = to;
            gesture.SetCurrentMotion(to, false);
            gesture.DispatchEvent(shown, code, &point, 1);
        };
        // The general handler finds the figure first and the editor's press follows, so both
        // handlers remember the same diagram when it is deleted.
        send(motion, PRESENT_EVENT_MOUSE_MOVE, {30, 30});
        ASSERT_EQ(motion->GetHitDiagram(), figure) << way;
        // A drag of the bottom-right knob runs the resize tracer.
        send(editor, PRESENT_EVENT_PRESS_DOWN, {50, 50});
        ASSERT_EQ(editor->GetHandlerStatus(), 2) << way;
        send(editor, PRESENT_EVENT_PRESS_MOVE, {70, 60});

        switch (way) {
            case kCanvasRemoves: EXPECT_TRUE(shown->RemoveDiagram(figure)); break;
            case kDesignerDisposes: EXPECT_TRUE(designer.DisposeDiagram(figure)); break;
            // This also ends the canvas itself, so the pointer to it must not be used afterwards
            // and the release below is skipped.
            case kDesignerFreesTheCanvas: EXPECT_TRUE(designer.FreeCanvas(shown)); break;
        }
        for (IPresentMotion* looked : {motion, editor}) {
            EXPECT_EQ(looked->GetHitDiagram(), nullptr) << way;
            EXPECT_EQ(looked->GetHitDiagramType(), 0) << way;
            EXPECT_EQ(looked->GetHitDiagramOwner(), 0) << way;
        }
        if (way != kDesignerFreesTheCanvas) {
            send(editor, PRESENT_EVENT_PRESS_UP, {70, 60});
            // A completed drag ends with status 4 and kind 1, as in the resize test above. Here
            // both are 0, because the diagram being resized is gone.
            EXPECT_EQ(editor->GetHandlerStatus(), 0) << way;
            EXPECT_EQ(editor->GetModifyKind(), 0) << way;
        }
        // The fixture's motion is put back before the editor is freed, so the next pass and the
        // teardown start from a live one.
        host.facade = motion;
        gesture.SetCurrentMotion(motion, false);
        gesture.FreeMotion(editor);
    }
}
