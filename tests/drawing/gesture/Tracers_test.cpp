// The tracers: resize factors and anchors by knob with control, shift and picture
// frames, the etudes scaled while the drag runs and the final factors never below what
// they show, adjust handles displaced from their own position, and steps refused once
// a drag has ended.
#include "drawing/gesture/Tracers.h"

#include <gtest/gtest.h>

#include "drawing/geometry/Geometry.h"
#include "drawing/gesture/Keyboard.h"
#include "drawing/paint/Canvas.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Gesture;
using plv_test::kPx;
using Present::Drawing::Canvas;
using Present::Drawing::Diagram;

namespace {

struct TracerFixture : testing::Test {
    // The tracers and the keyboard bytes are process-wide.
    ~TracerFixture() override
    {
        // The shared instances must let go of the canvas here, while it still exists: it is a
        // member and is destroyed after this body has run.
        ResizeTracer::GetInstance().SetCanvas(nullptr);
        PositionAdjustTracer::GetInstance().SetCanvas(nullptr);
        Keyboard::_Set(false, false);
    }

    // A 100 × 100 px diagram of the catalogue in the canvas, with an etude.
    Diagram* Add(uint32_t catalog)
    {
        Diagram* diagram = canvas.GetStore().Add(plv_test::MakeDiagram(catalog, 100, 100, {}, &format.shape));
        // The empty easel puts the etude at the origin, so the positions expected later are plain
        // displacements.
        canvas.GetPreview().SetEtude(diagram, {}, Present::Drawing::EtudeOption(0));
        return diagram;
    }

    plv_test::SolidFormat format{0xFFFF0000};
    Canvas canvas;
};

Point Px(float x, float y)
{
    return Point(x * kPx, y * kPx);
}

}  // namespace

TEST_F(TracerFixture, ResizeFactorsByKnobAndKeys)
{
    struct Row {
        const char* name;
        uint32_t catalog;
        int32_t knob;
        float dx, dy;
        bool control, shift;
        float scaleX, scaleY;
        // Where the etude's top-left corner ends, px.
        float left, top;
    };
    // Control mirrors the drag: 50 px on each side makes 200 px, with the left edge at -50. Shift
    // on a corner ties both axes to one factor: 20 and 10 px would give 0.8 and 0.9, and 0.9 is
    // used for both, leaving the corner at (10, 10). Catalogue 401 does the same without shift. An
    // edge knob still scales its own axis alone, so the 30 px sideways are ignored.
    const Row rows[] = {
        {"right", 402, 6, 50, 0, false, false, 1.5f, 1, 0, 0},
        {"right symmetric", 402, 6, 50, 0, true, false, 2, 1, -50, 0},
        {"top-left", 402, 0, 20, 10, false, false, 0.8f, 0.9f, 20, 10},
        {"top-left proportional", 402, 0, 20, 10, false, true, 0.9f, 0.9f, 10, 10},
        {"picture frame", 401, 0, 20, 10, false, false, 0.9f, 0.9f, 10, 10},
        {"bottom edge with shift", 402, 7, 30, 20, false, true, 1, 1.2f, 0, 0},
        {"back where it began", 402, 2, 0, 0, false, false, 1, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptying the preview makes the new diagram's etude number 0 again in every round.
        canvas.GetPreview().Initialize();
        Diagram* diagram = Add(row.catalog);
        ResizeTracer& tracer = ResizeTracer::GetInstance();
        tracer.SetCanvas(&canvas);
        Keyboard::_Set(row.control, row.shift);
        // Starting exactly on the knob makes the drag equal to dx and dy, with no offset from an
        // imprecise press.
        const Point start = diagram->GetGeometry()->GetGuideline().GetPosition(unsigned(row.knob));
        const Point end = start + Px(row.dx, row.dy);
        ASSERT_EQ(tracer.Begin(diagram, start, row.knob), 0);
        EXPECT_EQ(tracer.GetModify().kind, Modify::kNone);
        EXPECT_EQ(tracer.Track(end), 0);
        const auto& etude = canvas.GetEtude(0);
        EXPECT_NEAR(etude.GetScaledSize().width, 100 * kPx * row.scaleX, 1);
        EXPECT_NEAR(etude.GetScaledSize().height, 100 * kPx * row.scaleY, 1);
        EXPECT_NEAR(etude.GetEasel().position.x, row.left * kPx, 1);
        EXPECT_NEAR(etude.GetEasel().position.y, row.top * kPx, 1);
        // The release is at the point of the last step, so the final factors have to agree with
        // the etude checked above.
        EXPECT_EQ(tracer.End(end), 0);
        const Modify& modify = tracer.GetModify();
        // A drag that returns to factor 1 on both axes is reported as no change, not as a resize
        // by 1.
        EXPECT_EQ(modify.kind, row.scaleX != 1 || row.scaleY != 1 ? Modify::kResize : Modify::kNone);
        EXPECT_FLOAT_EQ(modify.scaleX, row.scaleX);
        EXPECT_FLOAT_EQ(modify.scaleY, row.scaleY);
        canvas.GetStore().Remove(diagram);
    }
}

TEST_F(TracerFixture, TheFinalFactorsNeverGoBelowThePreview)
{
    Diagram* diagram = Add(402);
    ResizeTracer& tracer = ResizeTracer::GetInstance();
    tracer.SetCanvas(&canvas);
    const Point start = diagram->GetGeometry()->GetGuideline().GetPosition(6);
    // The right knob dragged 150 px left: past the left edge.
    tracer.Begin(diagram, start, 6);
    // 100 - 150 would be a width of -50 px. The preview stops at kMinSide, and the final factor
    // has to be kMinSide divided by the width, neither negative nor zero.
    tracer.Track(start - Px(150, 0));
    EXPECT_FLOAT_EQ(canvas.GetEtude(0).GetScaledSize().width, Present::Drawing::Etude::kMinSide);
    tracer.End(start - Px(150, 0));
    EXPECT_EQ(tracer.GetModify().kind, Modify::kResize);
    EXPECT_FLOAT_EQ(tracer.GetModify().scaleX * 100 * kPx, Present::Drawing::Etude::kMinSide);
    // The limit acts on the dragged axis; the height keeps the factor 1 exactly.
    EXPECT_FLOAT_EQ(tracer.GetModify().scaleY, 1);
}

TEST_F(TracerFixture, LinesAreNeverScaledAndStepsAfterTheEndAreRefused)
{
    Diagram* relation =
        canvas.GetStore().Add(plv_test::MakeDiagram(200, 0, 0, {{0, 0}, {30, 0}, {60, 0}, {90, 0}}, &format.shape));
    ResizeTracer& tracer = ResizeTracer::GetInstance();
    // With no canvas a step is refused, but the drag itself goes on: once the canvas is set, the
    // same step succeeds without a new Begin.
    tracer.SetCanvas(nullptr);
    tracer.Begin(relation, Px(0, 0), 2);
    EXPECT_EQ(tracer.Track(Px(10, 10)), Tracer::kInvalid);
    tracer.SetCanvas(&canvas);
    EXPECT_EQ(tracer.Track(Px(10, 10)), 0);
    tracer.End(Px(50, 50));
    // The pointer moved 50 px, yet a line yields neither a resize nor a factor other than 1.
    EXPECT_EQ(tracer.GetModify().kind, Modify::kNone);
    EXPECT_FLOAT_EQ(tracer.GetModify().scaleX, 1);
    EXPECT_EQ(tracer.Track(Px(70, 70)), Tracer::kInvalid);

    RotateTracer rotate;
    rotate.SetCanvas(&canvas);
    EXPECT_EQ(rotate.Begin(relation, Px(0, 0), 0), Tracer::kNotImplemented);
    EXPECT_EQ(CropTracer().End(Px(0, 0)), Tracer::kNotImplemented);
}

TEST_F(TracerFixture, AnAdjustHandleMovesFromItsOwnPosition)
{
    Diagram* diagram = Add(402);
    diagram->GetGeometry()->GetAdjustHandleList().Add(0, 1, 0, Px(10, 10));
    PositionAdjustTracer& tracer = PositionAdjustTracer::GetInstance();
    tracer.SetCanvas(&canvas);
    // The press is 2 px right of the handle. Measured from the handle, the step to x 20 gives 20 -
    // 10 = 10 px; measured from the press it would give 8.
    ASSERT_EQ(tracer.Begin(diagram, Px(12, 10), 0), 0);
    // An adjustment is recorded as such from the press on, unlike a resize, which stays at kNone
    // until there is something to report.
    EXPECT_EQ(tracer.GetModify().kind, Modify::kAdjust);
    EXPECT_EQ(tracer.GetModify().index, 0);
    tracer.Track(Px(20, 20));
    EXPECT_FLOAT_EQ(tracer.GetModify().dx, 10 * kPx);
    tracer.End(Px(30, 40));
    EXPECT_FLOAT_EQ(tracer.GetModify().dx, 20 * kPx);
    EXPECT_FLOAT_EQ(tracer.GetModify().dy, 30 * kPx);
    // A step after the end is refused and must also leave the finished result as it was, since the
    // caller may read it later.
    EXPECT_EQ(tracer.Track(Px(50, 50)), Tracer::kInvalid);
    EXPECT_FLOAT_EQ(tracer.GetModify().dx, 20 * kPx);
}
