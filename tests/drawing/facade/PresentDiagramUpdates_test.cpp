// The facade's diagram updates: control points from engine units (rebuilt only when
// they change), catalogue changes that the selection and the etudes follow, sketches
// placed with their extras, resize previews, and figures measured around their text.
#include "drawing/facade/PresentDiagramUpdates.h"

#include <gtest/gtest.h>

#include "drawing/facade/PresentAttributeCache.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/geometry/Testee.h"
#include "drawing/paint/Canvas.h"
#include "drawing/paint/Diagram.h"
#include "drawing/paint/DrawingEngine.h"
#include "drawing/type/Color.h"

using namespace Present::Drawing;

namespace {

// Shared setup for the tests that need a canvas. Sizes and positions go in as engine units and
// come out as logical units, one engine unit being 127 of them, so 7200 becomes 914400.
struct UpdateFixture : testing::Test {
    // Creates a diagram of the catalogue of the engine size in the canvas's store.
    Diagram* Create(uint32_t catalog, int32_t width = 7200, int32_t height = 3600)
    {
        // The descriptor only points at this record, so both have to live until the setup call
        // returns.
        DiagramData data;
        data.m_width = width;
        data.m_height = height;
        DiagramDesc desc;
        desc.m_catalog = catalog;
        desc.m_data = &data;
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value. After a failure the helper still returns what the descriptor
        // holds, so callers check for null where it matters.
        EXPECT_TRUE(_SetupCanvasDiagram(canvas, desc, cache));
        return _ToDiagram(desc.m_diagram);
    }

    // Declared before the canvas, so it is built first and destroyed after it.
    PresentAttributeCache cache;
    Canvas canvas;
};

}  // namespace

// Uses the host byte as a marker: it survives while the same geometry stays in place and reads 0
// once the control points have been built again.
TEST_F(UpdateFixture, TheSameDataTwiceRebuildsTheGeometryOnce)
{
    Diagram* diagram = Create(402);
    ASSERT_NE(diagram, nullptr);
    ASSERT_NE(diagram->GetGeometry(), nullptr);
    EXPECT_FLOAT_EQ(diagram->GetWidth(), 914400);
    EXPECT_FLOAT_EQ(diagram->GetHeight(), 457200);
    // A rebuilt geometry starts without the mark.
    diagram->GetGeometry()->SetHostByte(7);
    // A new record with equal values, so the match has to rest on the numbers and not on the
    // address of the record.
    DiagramData same;
    same.m_width = 7200;
    same.m_height = 3600;
    EXPECT_TRUE(_SetDiagramGeometry(*diagram, same));
    EXPECT_EQ(diagram->GetGeometry()->GetHostByte(), 7);
    // Angles are given in tenths of a degree, so 450 reads back as a rotation of 45. The changed
    // angle alone is enough to trigger the rebuild.
    same.m_angle = 450;
    EXPECT_TRUE(_SetDiagramGeometry(*diagram, same));
    EXPECT_EQ(diagram->GetGeometry()->GetHostByte(), 0);
    EXPECT_FLOAT_EQ(diagram->GetRotation(), 45);
}

// A line's shape comes from its adjust points, so the size and angle in the same record must leave
// no trace on the diagram.
TEST_F(UpdateFixture, LinesTakeOnlyTheAdjustPointsInLogicalUnits)
{
    const tagPOINT points[4] = {{0, 0}, {7200, 0}, {14400, 3600}, {21600, -7200}};
    DiagramData data;
    // Deliberately nonzero, so that the zeros checked below prove the values were ignored and not
    // just absent.
    data.m_width = 5000;
    data.m_height = 5000;
    data.m_angle = 900;
    data.m_points = points;
    data.m_count = 4;
    DiagramDesc desc;
    desc.m_catalog = 200;
    desc.m_data = &data;
    desc.m_signType = 0x100;
    // The z-order value ends up as the first owner and the owner serial as the second, which the
    // last two checks tell apart by using 1 and 77.
    desc.m_zOrder = 1;
    desc.m_owner = 77;
    ASSERT_TRUE(_SetupCanvasDiagram(canvas, desc, cache));
    const Diagram* relation = _ToDiagram(desc.m_diagram);
    EXPECT_TRUE(canvas.GetStore().Contains(relation));
    EXPECT_FLOAT_EQ(relation->GetWidth(), 0);
    EXPECT_FLOAT_EQ(relation->GetHeight(), 0);
    EXPECT_FLOAT_EQ(relation->GetRotation(), 0);
    ASSERT_EQ(relation->GetAxiom().GetCount(), 4u);
    EXPECT_FLOAT_EQ(relation->GetAxiom().GetPoints()[1].x, 914400);
    // The sign survives the conversion: -7200 × 127 = -914400.
    EXPECT_FLOAT_EQ(relation->GetAxiom().GetPoints()[3].y, -914400);
    EXPECT_EQ(relation->GetSignType(), 0x100u);
    EXPECT_EQ(relation->GetValues().firstOwner, 1u);
    EXPECT_EQ(relation->GetValues().secondOwner, 77u);
}

// Changing the catalogue from 402 to 401 needs a different kind of object, so the canvas has to
// swap the pointer wherever it is held: in the store, the selection, the sketch state and the
// preview's etudes.
TEST_F(UpdateFixture, ACatalogueOfAnotherKindReplacesTheDiagramAndEverythingFollows)
{
    Diagram* figure = Create(402);
    canvas.AddSketch(Sketch(figure, {}));
    canvas.SetSketchState(figure, kSketchSelected);
    canvas.GetPreview().SetEtude(figure, SketchEasel(), EtudeOption(0));

    DiagramDesc desc;
    // The descriptor works both ways: it names the diagram to update and receives the one that now
    // stands for it.
    desc.m_diagram = _ToPresentObject(figure);
    desc.m_catalog = 401;
    ASSERT_TRUE(_SetupCanvasDiagram(canvas, desc, cache));
    Diagram* frame = _ToDiagram(desc.m_diagram);
    // From here on the old pointer is only compared and never followed, since the replaced diagram
    // may no longer exist.
    ASSERT_NE(frame, figure);
    EXPECT_TRUE(frame->IsPicFrame());
    EXPECT_TRUE(canvas.GetStore().Contains(frame));
    EXPECT_EQ(canvas.GetSelection().Get(0).diagram, frame);
    EXPECT_TRUE(canvas.HasSketchState(frame, kSketchSelected));
    EXPECT_EQ(canvas.GetEtude(0).GetDiagram(), frame);

    // The same kind keeps the object; another family is refused.
    desc.m_catalog = 401;
    ASSERT_TRUE(_SetupCanvasDiagram(canvas, desc, cache));
    EXPECT_EQ(_ToDiagram(desc.m_diagram), frame);
    // A refused change must also leave the descriptor alone, so the caller still holds the working
    // frame and not null.
    desc.m_catalog = 100;
    EXPECT_FALSE(_SetupCanvasDiagram(canvas, desc, cache));
    EXPECT_EQ(_ToDiagram(desc.m_diagram), frame);
}

// Covers two refusals: an existing diagram that is marked as disposed, and a catalogue number that
// no diagram kind answers to.
TEST_F(UpdateFixture, DisposedAndUnknownDiagramsAreRefused)
{
    Diagram* figure = Create(402);
    Diagram* kept = Create(403);
    canvas.GetStore().Remove(figure);
    DiagramDesc stale;
    // This is the diagram's own catalogue, so the refusal cannot come from a change of kind. Only
    // the disposed mark is left to cause it.
    stale.m_catalog = 403;
    stale.m_diagram = _ToPresentObject(kept);
    kept->SetDisposed(true);
    EXPECT_FALSE(_SetupCanvasDiagram(canvas, stale, cache));
    DiagramDesc unknown;
    unknown.m_catalog = 999;
    EXPECT_FALSE(_SetupCanvasDiagram(canvas, unknown, cache));
    // With no diagram to start from, a failed creation must not leave a pointer behind in the
    // descriptor.
    EXPECT_EQ(unknown.m_diagram, nullptr);
}

// Follows each field of a sketch record to where it is stored: the position in the sketch map, the
// collapse state, flag and lengths in the geometry, and the extras in the diagram's values.
TEST_F(UpdateFixture, APlacedSketchCarriesItsExtrasCollapseMarkAndGeometryValues)
{
    Diagram* figure = Create(402);
    DiagramData data;
    data.m_width = 7200;
    data.m_height = 3600;
    // The first number is carried over unchanged as the first extra, while the other two are a
    // size and are converted: 720 × 127 = 91440 and 360 × 127 = 45720.
    const SketchGeometry inner{42, 720, 360};
    TextData text;
    text.m_x = 7200;
    text.m_y = 720;
    text.m_noteWidth = 3600;
    text.m_color = 0xFF336699;
    SketchInfo info;
    info.m_diagram = _ToPresentObject(figure);
    info.m_x = 14400;
    info.m_y = 7200;
    info.m_collapseState = kCollapseCollapsed;
    info.m_endX = 7200;
    info.m_endY = 3600;
    info.m_data = &data;
    info.m_geometry = &inner;
    info.m_text = &text;
    info.m_flag = 3;
    // The second length is read back under index 1, as 7200 × 127 = 914400.
    info.m_length2 = 7200;
    ASSERT_TRUE(_PlaceCanvasSketch(canvas, info));

    const Sketch* sketch = canvas.GetSketchMap().FindSketch(figure);
    ASSERT_NE(sketch, nullptr);
    EXPECT_EQ(sketch->GetPosition(), Point(1828800, 914400));
    const Geometry& geometry = *figure->GetGeometry();
    EXPECT_EQ(geometry.GetCollapse().GetState(), kCollapseCollapsed);
    EXPECT_EQ(geometry.GetCollapse().GetEndPosition(), Point(914400, 457200));
    EXPECT_EQ(geometry.GetSketchFlag(), 3);
    EXPECT_FLOAT_EQ(geometry.GetSketchLength(1), 914400);
    // A reference, so the checks after the second placement see the current values and not a copy
    // from the first.
    const DiagramValues& values = figure->GetValues();
    EXPECT_EQ(values.firstExtra, 42u);
    EXPECT_EQ(values.innerSize, Point(91440, 45720));
    EXPECT_EQ(values.appearancePoint, Point(914400, 91440));
    // The note width lands in the third appearance length: 3600 × 127 = 457200.
    EXPECT_FLOAT_EQ(values.appearanceLengths[2], 457200);
    ASSERT_NE(values.appearanceColor, nullptr);
    EXPECT_EQ(values.appearanceColor->GetColor(), 0xFF336699u);

    // Without parts the extra values go back to 0 and the rest stays.
    info.m_geometry = nullptr;
    info.m_text = nullptr;
    ASSERT_TRUE(_PlaceCanvasSketch(canvas, info));
    EXPECT_EQ(values.firstExtra, 0u);
    EXPECT_EQ(values.secondExtra, 0u);
    EXPECT_EQ(values.innerSize, Point(91440, 45720));

    // The size record is required, unlike the geometry and text parts, so a placement without it
    // is refused.
    info.m_data = nullptr;
    EXPECT_FALSE(_PlaceCanvasSketch(canvas, info));
}

// The sketch's flag and lengths make the frame's move zone, beside the point towards the
// parent: pressed there a topic moves, while a press on its edge resizes it. A central
// topic's sketch (flag 0) has none.
TEST_F(UpdateFixture, APlacedSketchGivesItsFrameTheMoveZone)
{
    Diagram* figure = Create(402);
    DiagramData data;
    data.m_width = 7200;
    data.m_height = 3600;
    SketchInfo info;
    info.m_diagram = _ToPresentObject(figure);
    info.m_data = &data;
    info.m_flag = 3;
    info.m_length1 = 0;
    // 1800 is half of the height of 3600, so the zone sits halfway down the left edge, at 1800 ×
    // 127 = 228600.
    info.m_length2 = 1800;
    ASSERT_TRUE(_PlaceCanvasSketch(canvas, info));

    // This reference is read again after the second placement, so the test relies on the geometry
    // object staying in place when the size is unchanged.
    const Geometry& geometry = *figure->GetGeometry();
    EXPECT_EQ(geometry.GetGuideline().GetType(), 3);
    EXPECT_EQ(geometry.GetGuideline().GetMoveZone(), Point(0, 228600));
    Testee testee;
    testee.m_sketchState = kSketchSelected;
    testee.m_framed = 1;
    // The point lies 100000 logical units to the left of the figure, outside its box, so only the
    // move zone can answer. On the edge itself the knob wins.
    EXPECT_EQ(geometry._HitTest(Point(-100000, 228600), testee), kHitMoveZone);
    EXPECT_EQ(geometry._HitTest(Point(0, 228600), testee), kHitKnob);

    // Placing the sketch again with flag 0 has to take the earlier guideline away, after which the
    // same outside point hits nothing.
    info.m_flag = 0;
    ASSERT_TRUE(_PlaceCanvasSketch(canvas, info));
    EXPECT_TRUE(geometry.GetGuideline().IsTypeNone());
    EXPECT_EQ(geometry._HitTest(Point(-100000, 228600), testee), kHitNone);
}

// An etude is a preview of a diagram, so it may refresh the inner size but must not overwrite the
// list value that the placed sketch owns.
TEST_F(UpdateFixture, EtudesNeedAValidDiagramAndUpdateOnlyItsInnerSize)
{
    // Created on its own, without a canvas or a size, so it is no valid target. The refusal must
    // not leave an empty etude behind.
    auto bare = _CreateDiagram(402);
    EtudeInfo etude;
    etude.m_diagram = _ToPresentObject(bare.get());
    EXPECT_FALSE(_SetPreviewEtude(canvas, etude));
    EXPECT_EQ(canvas.GetEtudeCount(), 0);

    Diagram* figure = Create(402);
    // A marker that differs from the 42 in the geometry below. It has to read 9 afterwards, which
    // shows that only the size part was taken over.
    figure->GetValues().firstExtra = 9;
    const SketchGeometry inner{42, 720, 360};
    etude.m_diagram = _ToPresentObject(figure);
    etude.m_x = 7200;
    etude.m_option = 2;
    etude.m_geometry = &inner;
    ASSERT_TRUE(_SetPreviewEtude(canvas, etude));
    ASSERT_EQ(canvas.GetEtudeCount(), 1);
    EXPECT_EQ(canvas.GetEtude(0).GetEasel().position, Point(914400, 0));
    EXPECT_EQ(figure->GetValues().firstExtra, 9u);
    EXPECT_EQ(figure->GetValues().innerSize, Point(91440, 45720));
}

// A preview diagram belongs to the caller's holder and not to the canvas, so it must never show up
// in the store.
TEST_F(UpdateFixture, PreviewDiagramsStayOutOfTheStore)
{
    std::unique_ptr<Diagram> holder;
    DiagramData data;
    data.m_width = 7200;
    data.m_height = 7200;
    EXPECT_EQ(_SetupPreviewDiagram(402, 0, nullptr, holder, cache), nullptr);
    Diagram* made = _SetupPreviewDiagram(402, 0, &data, holder, cache);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(holder.get(), made);
    EXPECT_FALSE(canvas.GetStore().Contains(made));
    // The holder keeps one diagram at a time. Once it has taken the frame, the earlier pointer
    // must be treated as gone.
    Diagram* frame = _SetupPreviewDiagram(401, 0, &data, holder, cache);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsPicFrame());
    // A line catalogue is refused here, and the refusal leaves the holder with the frame it
    // already had.
    EXPECT_EQ(_SetupPreviewDiagram(200, 0, &data, holder, cache), nullptr);
    EXPECT_EQ(holder.get(), frame);
}

TEST(MeasureFigure, GrowsTheFigureAroundTheWantedTextSize)
{
    // Every figure catalogue: the answer's text zone has the wanted size (to truncation)
    // and lies inside the figure; measuring that figure keeps its size and a zone inside.
    for (uint32_t catalog = 400; catalog < 412; ++catalog) {
        SCOPED_TRACE(catalog);
        DiagramData wanted;
        wanted.m_width = 14400;
        wanted.m_height = 7200;
        PresentFigureSize grown;
        // The request takes either a wanted text size, in second place, or a finished figure size,
        // in third place. This call asks for the figure that fits around the text.
        ASSERT_TRUE(_MeasureFigure({catalog, &wanted, nullptr}, grown));
        EXPECT_NEAR(grown.m_zoneWidth, 14400, 1);
        EXPECT_NEAR(grown.m_zoneHeight, 7200, 1);
        // The allowance of 1 covers the truncation of offset and size to whole engine units.
        EXPECT_GE(grown.m_width, grown.m_zoneX + grown.m_zoneWidth - 1);
        EXPECT_GE(grown.m_height, grown.m_zoneY + grown.m_zoneHeight - 1);

        DiagramData figure;
        // Feeds the computed size back in as a figure, so the two directions of the measurement
        // are checked against each other.
        figure.m_width = grown.m_width;
        figure.m_height = grown.m_height;
        PresentFigureSize measured;
        ASSERT_TRUE(_MeasureFigure({catalog, nullptr, &figure}, measured));
        EXPECT_EQ(measured.m_width, grown.m_width);
        EXPECT_EQ(measured.m_height, grown.m_height);
        EXPECT_LE(measured.m_zoneX + measured.m_zoneWidth, measured.m_width);
    }
}

// Catalogue 300 is a line and has no text zone, and a request without either size has nothing to
// measure. A wanted size of zero is still valid and gives an empty zone.
TEST(MeasureFigure, RefusesLinesAndEmptyRequestsAndSurvivesNoSize)
{
    DiagramData wanted;
    PresentFigureSize size;
    EXPECT_FALSE(_MeasureFigure({300, &wanted, nullptr}, size));
    EXPECT_FALSE(_MeasureFigure({402, nullptr, nullptr}, size));
    ASSERT_TRUE(_MeasureFigure({405, &wanted, nullptr}, size));
    EXPECT_EQ(size.m_zoneWidth, 0);
    // In logical units this would be 2000000000 × 127 = 254000000000, far beyond 32 bits. A width
    // above 0 shows that the result did not wrap to a negative number.
    wanted.m_width = 2000000000;
    wanted.m_height = 2000000000;
    ASSERT_TRUE(_MeasureFigure({405, &wanted, nullptr}, size));
    EXPECT_GT(size.m_width, 0);
}

// A figure paints its title and its shown note from its text blocks: the title where its
// text starts, the note under the rule that parts it from the title. A sketch without
// those parts paints neither.
TEST_F(UpdateFixture, APlacedSketchHandsItsTitleAndNoteToTheTextBlocks)
{
    Diagram* figure = Create(402);
    DiagramData data;
    data.m_width = 7200;
    data.m_height = 3600;
    // The lists are only carried, never read, by the drawing library.
    int64_t titleList = 0;
    int64_t noteList = 0;
    // The list address travels as a plain integer and has to come back as the same pointer in the
    // title block.
    const SketchGeometry title{reinterpret_cast<intptr_t>(&titleList), 720, 360};
    TextData note;
    note.m_list = reinterpret_cast<CPlvList*>(&noteList);
    note.m_x = 720;
    note.m_y = 2160;
    note.m_noteX = 0;
    // The rule and the note text have separate positions: the rule starts at 1800 × 127 = 228600
    // and the text below it at 2160 × 127 = 274320.
    note.m_noteY = 1800;
    note.m_noteWidth = 3600;
    note.m_color = 0xFF336699;
    SketchInfo info;
    info.m_diagram = _ToPresentObject(figure);
    info.m_data = &data;
    info.m_geometry = &title;
    info.m_text = &note;
    ASSERT_TRUE(_PlaceCanvasSketch(canvas, info));

    EXPECT_EQ(figure->GetFirstText().text, reinterpret_cast<CPlvList*>(&titleList));
    EXPECT_EQ(figure->GetFirstText().offset, Point(91440, 45720));
    const RuledTextBlock& ruled = figure->GetSecondText();
    EXPECT_EQ(ruled.text, note.m_list);
    EXPECT_EQ(ruled.offset, Point(91440, 274320));
    EXPECT_EQ(ruled.ruleStart, Point(0, 228600));
    EXPECT_FLOAT_EQ(ruled.ruleLength, 457200);
    ASSERT_NE(ruled.ruleColor, nullptr);
    EXPECT_EQ(ruled.ruleColor->GetColor(), 0xFF336699u);

    info.m_geometry = nullptr;
    info.m_text = nullptr;
    ASSERT_TRUE(_PlaceCanvasSketch(canvas, info));
    // The blocks must let go of the lists when the parts are missing, or the figure would go on
    // painting text that its sketch no longer has.
    EXPECT_EQ(figure->GetFirstText().text, nullptr);
    EXPECT_EQ(figure->GetSecondText().text, nullptr);
}
