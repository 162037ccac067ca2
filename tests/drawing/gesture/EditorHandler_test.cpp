// The editor handler over a hovered figure: knob cursors, the resize sequence with its
// statuses, cursors and modify records, grid-snapped drags whose result is the last
// preview, adjust handles of both knob types, the rotation knob, clicks over every
// sketch, and drags that begin on empty space.
#include "drawing/gesture/EditorHandler.h"

#include <gtest/gtest.h>

#include "drawing/geometry/Geometry.h"
#include "drawing/gesture/Keyboard.h"
#include "drawing/gesture/Tracers.h"
#include "drawing/paint/Canvas.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Gesture;
using plv_test::kPx;
using Present::Drawing::Canvas;
using Present::Drawing::Diagram;

namespace {

// Snaps to multiples of ten pixels.
class GridView final : public plv_test::QuietView {
public:
    // The rounding relies on integer division: 133 becomes 138 / 10 * 10 = 130, and 41 becomes 46
    // / 10 * 10 = 40.
    void SnapToGrid(Present::Util::ViewPoint& point) override
    {
        point.x = (point.x + 5) / 10 * 10;
        point.y = (point.y + 5) / 10 * 10;
    }
};

// A 100 × 60 px figure at (10, 10) px; pointer positions are pixels.
struct EditorFixture : testing::Test {
    EditorFixture()
    {
        figure = canvas.GetStore().Add(plv_test::MakeDiagram(402, 100, 60, {}, &format.shape));
        canvas.AddSketch(Present::Drawing::Sketch(figure, Point(10 * kPx, 10 * kPx)));
        // The hovered state is what lets moves and drags find the figure; a sketch that is merely
        // selected is passed over by them.
        canvas.SetSketchState(figure, Present::Drawing::kSketchHovered);
        handler._SetCanvas(&canvas);
    }
    // A drag left running leaves no tracer on this canvas.
    ~EditorFixture() override
    {
        // The destructor body runs before the members are destroyed, so the canvas still exists
        // while the handler lets go of its tracer.
        if (handler._HasTracer())
            handler._SetTracer(nullptr);
        // The key state outlives the fixture, so it is put back for the tests that follow.
        Keyboard::_Set(false, false);
    }

    uint8_t Status() const { return handler.GetHandlerStatus(); }
    uint8_t Cursor() const { return handler.GetHandlerCursor(); }

    // Declared before the canvas on purpose: members are destroyed in reverse order, and the
    // figure in the canvas's store was built with a pointer to this format's shape.
    plv_test::SolidFormat format{0xFFFF0000};
    Canvas canvas;
    Diagram* figure = nullptr;
    EditorHandler handler;
};

}  // namespace

TEST_F(EditorFixture, KnobCursorsByPositionAndEdgesAsTheirMiddleKnob)
{
    struct Row {
        const char* name;
        tagPOINT at;
        uint8_t cursor;
    };
    // The figure spans x 10 to 110 and y 10 to 70. Opposite corners share a diagonal cursor, and
    // (85, 70) lies on the bottom edge away from the knob at (60, 70) yet gives that knob's cursor
    // 2. Inside the figure the cursor is 0, though the status still reports a hit.
    for (const Row& row : {Row{"top-left", {10, 10}, 5}, Row{"top-right", {110, 10}, 3},
                           Row{"bottom-right", {110, 70}, 5}, Row{"bottom-left", {10, 70}, 3}, Row{"top", {60, 10}, 2},
                           Row{"left", {10, 40}, 4}, Row{"right", {110, 40}, 4}, Row{"bottom", {60, 70}, 2},
                           Row{"bottom edge", {85, 70}, 2}, Row{"inside", {40, 40}, 0}}) {
        handler.OnMouseMove(row.at);
        EXPECT_EQ(Status(), kStatusOverPart) << row.name;
        EXPECT_EQ(Cursor(), row.cursor) << row.name;
    }
    // A miss must also clear the former hit, or the result would go on naming the figure.
    handler.OnMouseMove({300, 300});
    EXPECT_EQ(Status(), kStatusNothingHit);
    EXPECT_EQ(handler.GetHitTestResult().diagram, nullptr);
}

TEST_F(EditorFixture, ASelectedButUnhoveredShapeIsFoundByNothing)
{
    // Setting a state adds its bit to those already there, so the hover bit has to be taken off
    // separately.
    canvas.SetSketchState(figure, Present::Drawing::kSketchSelected);
    canvas.ClearSketchState(figure, Present::Drawing::kSketchHovered);
    handler.OnMouseMove({10, 10});
    EXPECT_EQ(Status(), kStatusNothingHit);
    handler.OnDragBegin({10, 10});
    EXPECT_EQ(Status(), kStatusNothingHit);
    EXPECT_FALSE(handler._HasTracer());
    // A click tests every sketch and leaves status 0.
    handler.OnClick({10, 10});
    EXPECT_EQ(Status(), kStatusNone);
    EXPECT_EQ(handler.GetHitTestResult().diagram, figure);
    EXPECT_EQ(handler.GetHitTestResult().state.GetValue(), Present::Drawing::kSketchSelected);
}

TEST_F(EditorFixture, ResizeByTheTopLeftKnob)
{
    // The drag shows its progress on an etude, so one is put in the preview first, starting from
    // the easel of the figure's sketch.
    canvas.GetPreview().SetEtude(figure, canvas.GetSketchMap().FindSketch(figure)->GetEasel(),
                                 Present::Drawing::EtudeOption(0));
    handler.OnMouseMove({10, 10});
    EXPECT_EQ(Status(), kStatusOverPart);
    EXPECT_EQ(Cursor(), kCursorFallingDiagonal);

    handler.OnDragBegin({10, 10});
    EXPECT_EQ(Status(), kStatusTraceBegun);
    EXPECT_EQ(Cursor(), kCursorResizing);
    // A press alone changes nothing: the record starts at kNone with factor 1 until the drag gives
    // a result.
    EXPECT_EQ(handler.GetModify().kind, Modify::kNone);
    EXPECT_FLOAT_EQ(handler.GetModify().scaleX, 1);

    // 20 px right and 6 px down from the top-left knob take that much off the 100 × 60 figure. It
    // becomes 80 × 54, hence the factors 0.8 and 0.9 at the end.
    handler.OnDragMove({30, 16});
    EXPECT_EQ(Status(), kStatusTracing);
    EXPECT_NEAR(canvas.GetEtude(0).GetScaledSize().width, 80 * kPx, 1);

    handler.OnDragEnd({30, 16});
    EXPECT_EQ(Status(), kStatusTraceEnded);
    EXPECT_EQ(Cursor(), kCursorDefault);
    // The tracer is gone, but its result stays readable through the handler's own GetModify().
    EXPECT_FALSE(handler._HasTracer());
    EXPECT_EQ(handler.GetModify().kind, Modify::kResize);
    EXPECT_FLOAT_EQ(handler.GetModify().scaleX, 0.8f);
    EXPECT_FLOAT_EQ(handler.GetModify().scaleY, 0.9f);

    // Ending again without a tracer changes nothing but the status.
    handler.OnDragEnd({50, 50});
    EXPECT_EQ(Status(), kStatusNone);
    EXPECT_FLOAT_EQ(handler.GetModify().scaleX, 0.8f);
}

TEST_F(EditorFixture, OnTheGridTheReleaseGivesTheLastPreview)
{
    GridView grid;
    canvas.GetEasel().presentView = &grid;
    canvas.GetPreview().SetEtude(figure, canvas.GetSketchMap().FindSketch(figure)->GetEasel(),
                                 Present::Drawing::EtudeOption(0));
    // The right knob is already on the grid, so only the later positions are changed by snapping.
    // The pointer at 133 counts as 130, which makes the width 130 - 10 = 120 px and not 123.
    handler.OnDragBegin({110, 40});
    handler.OnDragMove({133, 41});
    const float previewed = canvas.GetEtude(0).GetScaledSize().width;
    EXPECT_NEAR(previewed, 120 * kPx, 1);
    handler.OnDragEnd({133, 41});
    // The release has to snap as the moves did. Taken raw, it would give the factor 1.23 and the
    // figure would jump from its 120 px preview.
    EXPECT_NEAR(handler.GetModify().scaleX * 100 * kPx, previewed, 1);
}

TEST_F(EditorFixture, AdjustHandlesByKnobTypeAndTheRotationKnob)
{
    canvas.SetSketchState(figure, Present::Drawing::kSketchSelected);
    auto& handles = figure->GetGeometry()->GetAdjustHandleList();
    // The second argument is the knob type, 5 here and 1 for the next handle. Positions are
    // relative to the figure at (10, 10), so the two handles are met at (30, 40) and (70, 40) on
    // the canvas.
    handles.Add(0, 5, 0, Point(20 * kPx, 30 * kPx));
    handles.Add(0, 1, 0, Point(60 * kPx, 30 * kPx));

    handler.OnMouseMove({30, 40});
    EXPECT_EQ(Cursor(), kCursorAdjust);
    // A handle with knob type 5 merely reports the press through the status. No tracer starts, so
    // the next press can follow without a release.
    handler.OnDragBegin({30, 40});
    EXPECT_EQ(Status(), kStatusAdjustPressed);
    EXPECT_EQ(Cursor(), kCursorAdjust);
    EXPECT_FALSE(handler._HasTracer());

    // Knob type 1 does start a tracer, and the record names the handle by its index in the list.
    handler.OnDragBegin({70, 40});
    EXPECT_EQ(Status(), kStatusTraceBegun);
    EXPECT_EQ(handler.GetModify().kind, Modify::kAdjust);
    EXPECT_EQ(handler.GetModify().index, 1);
    handler.OnDragMove({80, 50});
    handler.OnDragEnd({80, 50});
    EXPECT_EQ(Status(), kStatusTraceEnded);
    // From the handle's own position (diagram coordinates), not from the press.
    EXPECT_FLOAT_EQ(handler.GetModify().dx, 20 * kPx);
    EXPECT_FLOAT_EQ(handler.GetModify().dy, 20 * kPx);

    auto& guideline = figure->GetGeometry()->GetGuideline();
    // Growing down: the zone stands 13 pixels above its point, centred at (50, -20).
    guideline.SetType(1);
    guideline.SetMoveZone(Point(50 * kPx, -7 * kPx));
    // The guideline was changed directly, behind the figure's back, so the figure is told before
    // the next hit test.
    figure->_Moved();
    // The zone's centre (50, -20) plus the figure's offset (10, 10) gives (60, -10), a point
    // outside the figure's own box that must still hit.
    handler.OnMouseMove({60, -10});
    EXPECT_EQ(Cursor(), kCursorRotate);
    // Like the handle of knob type 5, the rotation knob reports its press and starts no tracer.
    handler.OnDragBegin({60, -10});
    EXPECT_EQ(Status(), kStatusRotationPressed);
    EXPECT_FALSE(handler._HasTracer());
}

TEST_F(EditorFixture, ADragFromEmptySpaceStartsNothing)
{
    handler.OnDragBegin({300, 300});
    EXPECT_EQ(Status(), kStatusNothingHit);
    // With no tracer running, a drag move acts as a plain hover. It finds the top-left knob here
    // but does not begin a resize, even though the button went down earlier.
    handler.OnDragMove({10, 10});
    EXPECT_EQ(Status(), kStatusOverPart);
    handler.OnDragMove({300, 10});
    EXPECT_EQ(Status(), kStatusNothingHit);
    handler.OnDragEnd({300, 10});
    EXPECT_EQ(Status(), kStatusNone);
    EXPECT_EQ(handler.GetModify().kind, Modify::kNone);
}

TEST(Handlers, OneOfEachKind)
{
    Handler* general = _GetHandler(HandlerType(kHandlerGeneral));
    Handler* editor = _GetHandler(HandlerType(kHandlerEditor));
    ASSERT_NE(general, nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(general->GetType(), kHandlerGeneral);
    EXPECT_EQ(editor->GetType(), kHandlerEditor);
    // A second request gives the same object, so state kept in a handler is shared by all who ask
    // for that type.
    EXPECT_EQ(_GetHandler(HandlerType(kHandlerEditor)), editor);
    // Types outside the two known ones yield null, not a default handler, so callers have to
    // check.
    EXPECT_EQ(_GetHandler(HandlerType(0)), nullptr);
    EXPECT_EQ(_GetHandler(HandlerType(3)), nullptr);
}
