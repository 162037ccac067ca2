// The facade canvas: diagram states, removal through the facade, the preview boxes and
// their records, the empty rubber-band results, resets, the palette, clipping a path to a
// rectangle, and the canvas drawn onto a context over a bitmap.
#include "drawing/facade/PresentCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "drawing/PresentCanvasRecords.h"
#include "drawing/facade/PresentAttributeCache.h"
#include "drawing/facade/PresentDiagramUpdates.h"
#include "drawing/paint/Diagram.h"
#include "drawing/type/SchemePalette.h"
#include "tests/drawing/support/DiagramTestSupport.h"
#include "tests/drawing/support/TestPresentContext.h"

using namespace Present::Drawing;

namespace {

// 75 engine units are one pixel at 96 per inch.
constexpr int32_t kUnitsPerPx = 75;

// gtest builds a fresh fixture for each test, so no diagram or state passes from one test to the
// next. The member order matters: the canvas is constructed from the cache and destroyed first,
// before the cache it refers to and before the format whose shape Place hands out by address.
struct CanvasFixture : testing::Test {
    // A diagram of the catalogue created through the facade and placed at (x, y) px,
    // w × h px, painted in the fixture's format.
    IPresentObject* Place(uint32_t catalog, int32_t x, int32_t y, int32_t w, int32_t h,
                          const std::vector<tagPOINT>& points = {})
    {
        // Pixel arguments become engine units here, so a width of 40 px is 40 × 75 = 3000. The
        // points are borrowed from the caller's vector, and both records are locals, so their
        // pointers are good only for the calls made in this function.
        DiagramData data;
        data.m_width = w * kUnitsPerPx;
        data.m_height = h * kUnitsPerPx;
        data.m_points = points.data();
        data.m_count = int32_t(points.size());
        DiagramDesc desc;
        desc.m_catalog = catalog;
        desc.m_data = &data;
        desc.m_signType = kSignFrameMark | kSignStrokeMark;
        desc.m_owner = 500 + catalog;
        // The handle comes back in desc.m_diagram, so the shape and the sketch can only follow
        // this call. A gtest ASSERT needs a function returning void, which is why the checks here
        // are EXPECTs: a failure is recorded and the function runs on.
        EXPECT_TRUE(canvas.UpdateDiagram(&desc));
        _ToDiagram(desc.m_diagram)->SetShape(&format.shape);
        SketchInfo info;
        info.m_diagram = desc.m_diagram;
        info.m_x = x * kUnitsPerPx;
        info.m_y = y * kUnitsPerPx;
        info.m_data = &data;
        // Creating a diagram does not place it. This second step gives the canvas a sketch of it,
        // and the selection states depend on that sketch.
        EXPECT_TRUE(canvas.SketchDiagram(&info));
        return desc.m_diagram;
    }

    plv_test::SolidFormat format{0xFFFF0000, 0xFF000000, plv_test::kPx};
    PresentAttributeCache cache;
    PresentCanvas canvas{cache};
};

}  // namespace

TEST_F(CanvasFixture, StatesNeedASketchAndFocusCountsOnlyWhenSelected)
{
    IPresentObject* figure = Place(402, 0, 0, 40, 20);
    EXPECT_FALSE(canvas.IsSelected(nullptr));
    // The focus is set before the selection on purpose. It isn't reported yet, but it is
    // remembered: IsFocused turns true below after SetSelected alone, with no second SetFocused.
    canvas.SetFocused(figure, true);
    EXPECT_FALSE(canvas.IsFocused(figure));
    canvas.SetSelected(figure, true);
    EXPECT_TRUE(canvas.IsFocused(figure));
    EXPECT_TRUE(canvas.IsSelected(figure));
    // Both bits are cleared so that the hover below is the diagram's only state.
    canvas.SetSelected(figure, false);
    canvas.SetFocused(figure, false);

    // Clearing the last bit drops the diagram from the selection.
    canvas.SetHovered(figure, true);
    EXPECT_TRUE(canvas.IsHovered(figure));
    EXPECT_FALSE(canvas.IsSelected(figure));
    canvas.SetHovered(figure, false);
    EXPECT_FALSE(canvas.IsHovered(figure));
    // Hover, focus and selection share one entry per diagram in this collection, so it is empty
    // only once all three bits are off. IsSelected being false is not enough, as the hovered
    // diagram showed.
    EXPECT_TRUE(canvas.GetDrawingCanvas().GetSelection().IsEmpty());

    // A diagram never placed takes no state.
    DiagramDesc desc;
    // This diagram is created but gets no SketchDiagram call, so SetSelected has nothing to attach
    // to and is ignored. HasFigures stays true because of the first figure's sketch.
    desc.m_catalog = 402;
    ASSERT_TRUE(canvas.UpdateDiagram(&desc));
    canvas.SetSelected(desc.m_diagram, true);
    EXPECT_FALSE(canvas.IsSelected(desc.m_diagram));
    EXPECT_TRUE(canvas.HasFigures());
}

TEST_F(CanvasFixture, ARemovedDiagramLeavesSketchesSelectionAndPreview)
{
    // The figure is put in every place that can hold on to it: a sketch, the selection, the etudes
    // and the dropping box. One RemoveDiagram call must clear them all, or a later draw would
    // follow a dead pointer.
    IPresentObject* figure = Place(402, 10, 10, 40, 20);
    canvas.SetSelected(figure, true);
    EtudeInfo etude;
    etude.m_diagram = figure;
    ASSERT_TRUE(canvas.AddEtude(&etude));
    PresentDroppingDesc drop;
    drop.m_diagram = figure;
    canvas.SetDroppingBox(&drop);

    EXPECT_TRUE(canvas.RemoveDiagram(figure));
    // Only the first removal succeeds. The same handle again, or null, gives false and changes
    // nothing.
    EXPECT_FALSE(canvas.RemoveDiagram(figure));
    EXPECT_FALSE(canvas.RemoveDiagram(nullptr));
    EXPECT_FALSE(canvas.HasFigures());
    EXPECT_EQ(canvas.GetDrawingCanvas().GetEtudeCount(), 0);
    EXPECT_FALSE(canvas.GetDrawingCanvas().GetPreview().GetDroppingBox().IsShown());
    // The engine's stale handle is refused without being read.
    DiagramDesc stale;
    stale.m_diagram = figure;
    // The catalog is a valid one, so the old handle is the only ground for refusal. UpdateDiagram
    // must not take it for a request to create a new diagram either.
    stale.m_catalog = 402;
    EXPECT_FALSE(canvas.UpdateDiagram(&stale));
    // Drawing after the removal touches nothing freed.
    plv_test::TestPresentContext context(80, 80);
    EXPECT_TRUE(canvas.Draw(&context));
}

TEST_F(CanvasFixture, EditingOverlayTemplateAndMarksAreKeptByTheCanvas)
{
    std::vector<tagPOINT> tail{{100, 200}};
    DiagramData data;
    data.m_width = 3000;
    data.m_height = 1200;
    data.m_points = tail.data();
    data.m_count = 1;
    // The overlay record points at the data, and the data at the vector's storage. The test
    // overwrites that storage after the call to show that the canvas doesn't depend on it.
    PresentEditingDesc overlay{402, 7, &data};
    ASSERT_TRUE(canvas.SetEditingDiagram(&overlay));
    // The canvas keeps its own copy of the points.
    tail[0] = tagPOINT{0, 0};
    ASSERT_TRUE(canvas.GetEditingDiagram().has_value());
    EXPECT_EQ(canvas.GetEditingDiagram()->catalog, 402u);
    EXPECT_EQ(canvas.GetEditingDiagram()->shapeID, 7u);
    EXPECT_EQ(canvas.GetEditingDiagram()->width, 3000);
    ASSERT_EQ(canvas.GetEditingDiagram()->points.size(), 1u);
    EXPECT_EQ(canvas.GetEditingDiagram()->points[0].x, 100);
    // Null is a valid request here: it clears the overlay and reports success. SetTopicTemplate
    // below treats null as an error instead.
    EXPECT_TRUE(canvas.SetEditingDiagram(nullptr));
    EXPECT_FALSE(canvas.GetEditingDiagram().has_value());

    PresentTopicTemplate look;
    look.m_catalog = 400;
    look.m_width = 8000;
    // The path is filled to its last element with no terminator. The canvas has to cut its copy to
    // PRESENT_TEMPLATE_PATH_SIZE - 1 characters and end it with a zero, otherwise building the
    // wstring below would read past the array.
    std::fill(std::begin(look.m_path), std::end(look.m_path), L'x');
    EXPECT_FALSE(canvas.SetTopicTemplate(nullptr));
    ASSERT_TRUE(canvas.SetTopicTemplate(&look));
    EXPECT_EQ(canvas.GetTopicTemplate()->m_width, 8000);
    EXPECT_EQ(std::wstring(canvas.GetTopicTemplate()->m_path).size(), size_t(PRESENT_TEMPLATE_PATH_SIZE - 1));

    IPresentObject* figure = Place(402, 0, 0, 40, 20);
    EXPECT_FALSE(canvas.IsDiagramMarked(figure));
    canvas.SetDiagramMark(figure, true);
    EXPECT_TRUE(canvas.IsDiagramMarked(figure));
    canvas.SetDiagramMark(figure, false);
    EXPECT_FALSE(canvas.IsDiagramMarked(figure));
    // The mark is set once more so that the removal finds it on; the check after RemoveDiagram
    // then proves that removing a diagram drops its mark too.
    canvas.SetDiagramMark(figure, true);
    ASSERT_TRUE(canvas.RemoveDiagram(figure));
    EXPECT_FALSE(canvas.IsDiagramMarked(figure));
    EXPECT_EQ(canvas.Request(1, 2, 3, 4, 5), 0);
}

TEST_F(CanvasFixture, SharedCanvasesSeeTheSameDiagramsAndDropThemTogether)
{
    // The second canvas is given the first one and shares its diagrams, but it keeps sketches and
    // a selection of its own. That is why the figure must be sketched again through it before it
    // can be selected there.
    PresentCanvas other(cache, &canvas);
    IPresentObject* figure = Place(402, 0, 0, 40, 20);
    SketchInfo info;
    DiagramData data;
    data.m_width = 3000;
    data.m_height = 1500;
    info.m_diagram = figure;
    info.m_data = &data;
    ASSERT_TRUE(other.SketchDiagram(&info));
    other.SetSelected(figure, true);
    EXPECT_TRUE(other.IsSelected(figure));
    // The removal goes through the first canvas while the checks read the second, so it has to
    // reach each canvas that shares the diagram. Otherwise the second would keep a sketch of a
    // diagram that is gone.
    EXPECT_TRUE(canvas.RemoveDiagram(figure));
    EXPECT_FALSE(other.HasFigures());
    EXPECT_TRUE(other.GetDrawingCanvas().GetSelection().IsEmpty());
}

TEST_F(CanvasFixture, BlindAndFloatingBoxesTakeOnlyFigures)
{
    // The reference is taken once and read after each call, so the canvas has to update this box
    // in place.
    BlindBox& blind = canvas.GetDrawingCanvas().GetPreview().GetBlindBox();
    DiagramData data;
    data.m_width = 7200;
    data.m_height = 3600;
    PresentBlindDesc boundary{300, 0, &data};
    EXPECT_FALSE(canvas.SetBlindDiagram(&boundary));
    EXPECT_EQ(blind.diagram, nullptr);
    PresentBlindDesc figure{402, 0, &data};
    ASSERT_TRUE(canvas.SetBlindDiagram(&figure));
    ASSERT_NE(blind.diagram, nullptr);
    // The preview measures in finer units than the engine, 127 to one engine unit: 7200 × 127 =
    // 914400.
    EXPECT_FLOAT_EQ(blind.diagram->GetWidth(), 914400);
    // A refused catalog leaves the box as it was: empty after the first refusal, still holding the
    // 402 figure after this one.
    EXPECT_FALSE(canvas.SetBlindDiagram(&boundary));
    EXPECT_EQ(blind.diagram->GetOwnCatalog(), 402u);
    const tagPOINT at{7200, 0};
    EXPECT_TRUE(canvas.ShowBlindBox(&at));
    EXPECT_EQ(blind.offset, Point(914400, 0));
    EXPECT_FALSE(canvas.ShowBlindBox(nullptr));

    FloatingBox& floating = canvas.GetDrawingCanvas().GetPreview().GetFloatingBox();
    // The image path leads nowhere, yet the box is accepted and sized from the record alone: 3600
    // × 127 = 457200 wide and 7200 × 127 = 914400 high.
    PresentFloatingDesc icon{403, 0, L"/nowhere.png", 3600, 7200};
    ASSERT_TRUE(canvas.SetFloatingDiagram(&icon));
    EXPECT_FLOAT_EQ(floating.area.width, 457200);
    EXPECT_FLOAT_EQ(floating.diagram->GetHeight(), 914400);
    EXPECT_TRUE(canvas.ShowFloatingBox(&at));
    EXPECT_FLOAT_EQ(floating.area.left, 914400);
}

TEST_F(CanvasFixture, TheMovingBoxShowsOnlyWithItsPath)
{
    MovingBox& box = canvas.GetDrawingCanvas().GetPreview().GetMovingBox();
    PresentMovingDesc moving;
    moving.m_catalog = 101;
    moving.m_width = 7200;
    moving.m_itemCount = 3;
    // Setting the box stores its catalog, size and item count but leaves it hidden. It needs a
    // path before there is a line to show.
    ASSERT_TRUE(canvas.SetMovingBox(&moving));
    EXPECT_FALSE(box.IsShown());
    EXPECT_EQ(box.itemCount, 3);
    const tagPOINT path[4] = {{0, 0}, {3600, 0}, {3600, 3600}, {7200, 3600}};
    ASSERT_TRUE(canvas.SetMovingPath(path, 4, 4));
    EXPECT_TRUE(box.IsShown());
    // The last path point (7200, 3600) becomes (914400, 457200) at 127 to the unit.
    EXPECT_EQ(box.axiom.GetPoints()[3], Point(914400, 457200));
    EXPECT_NE(box.GetLineGeometry(), nullptr);
    // A null path returns false and also hides the box, even though the count passed is 4.
    EXPECT_FALSE(canvas.SetMovingPath(nullptr, 4, 0));
    EXPECT_FALSE(box.IsShown());
}

TEST_F(CanvasFixture, RelatingBoxCurvesOnlyTowardAnEndDiagram)
{
    IPresentObject* begin = Place(402, 0, 0, 40, 20);
    IPresentObject* end = Place(402, 100, 0, 40, 20);
    RelatingBox& box = canvas.GetDrawingCanvas().GetPreview().GetRelatingBox();
    // The four points lie on one line at different distances, so the x of the box's second point
    // tells which input point it was taken from.
    PresentRelatingDesc desc;
    desc.m_begin = begin;
    desc.m_catalog = 200;
    desc.m_points[0] = {0, 0};
    desc.m_points[1] = {3600, 0};
    desc.m_points[2] = {5400, 0};
    desc.m_points[3] = {7200, 0};
    desc.m_lineKind = PRESENT_RELATING_CURVED;
    // Without an end diagram: straight between the first two points.
    ASSERT_TRUE(canvas.SetRelatingBox(&desc));
    EXPECT_TRUE(box.IsShown());
    // The record asks for a curve, but with no end diagram the kind falls back to 4 and no
    // relation is built. The second point is m_points[1], 3600 × 127 = 457200.
    EXPECT_EQ(box.lineKind, 4);
    EXPECT_EQ(box.points[1], Point(457200, 0));
    EXPECT_EQ(box.relation, nullptr);

    desc.m_end = end;
    ASSERT_TRUE(canvas.SetRelatingBox(&desc));
    EXPECT_EQ(box.lineKind, 2);
    // With an end diagram the box's second point is the last of the four, 7200 × 127 = 914400. All
    // four points go to the relation that draws the curve.
    EXPECT_EQ(box.points[1], Point(914400, 0));
    ASSERT_NE(box.relation, nullptr);
    EXPECT_EQ(box.relation->GetAxiom().GetCount(), 4u);
    EXPECT_FALSE(box.showHandles);

    // Catalog 402 is a figure, not a connecting line. The call fails and also hides the box that
    // the previous call had shown.
    desc.m_catalog = 402;
    EXPECT_FALSE(canvas.SetRelatingBox(&desc));
    EXPECT_FALSE(box.IsShown());
    EXPECT_FALSE(canvas.SetRelatingBox(nullptr));
}

TEST_F(CanvasFixture, TheRubberBandHasNoResultsWhateverTheCursor)
{
    const tagPOINT corner{7200, 7200};
    EXPECT_TRUE(canvas.StartSelecting(&corner));
    SelectingBox& band = canvas.GetDrawingCanvas().GetPreview().GetSelectingBox();
    // Starting only records the corner. The band appears with the first TrackSelecting call, even
    // when the point has not moved.
    EXPECT_FALSE(band.IsShown());
    EXPECT_TRUE(canvas.TrackSelecting(&corner));
    EXPECT_TRUE(band.IsShown());
    EXPECT_FALSE(canvas.TrackSelecting(nullptr));
    EXPECT_FALSE(canvas.HasSelecting());
    EXPECT_EQ(canvas.GetSelectingCount(), 0);
    // Negative, zero and large cursors all come back as 0 with an empty result, so a caller
    // looping until the cursor is 0 stops after one step.
    for (int32_t start : {-5, 0, 1, 2, 1000}) {
        int32_t cursor = start;
        EXPECT_EQ(canvas.NextSelecting(&cursor), nullptr) << start;
        EXPECT_EQ(cursor, 0) << start;
        cursor = start;
        EXPECT_EQ(canvas.NextSelectingOwner(&cursor), 0) << start;
        EXPECT_EQ(cursor, 0) << start;
    }
}

TEST_F(CanvasFixture, ResetKinds)
{
    // Each row names what must survive a reset of that kind. Kind 0 drops sketches and preview, 3
    // only the preview and 4 only the selection; 1, 2 and the unlisted 9 drop none of the three.
    struct Row {
        uint8_t kind;
        bool sketchesKept;
        bool selectionKept;
        bool previewKept;
    };
    for (const Row& row : {Row{0, false, true, false}, Row{1, true, true, true}, Row{2, true, true, true},
                           Row{3, true, true, false}, Row{4, true, false, true}, Row{9, true, true, true}}) {
        // The kind is a uint8_t, which would print as a character in the trace, hence the cast to
        // int.
        SCOPED_TRACE(int(row.kind));
        IPresentObject* figure = Place(402, 0, 0, 40, 20);
        canvas.SetSelected(figure, true);
        const tagPOINT at{0, 0};
        // The blind box can be shown without a diagram set in it, which is enough to tell whether
        // the preview survived.
        canvas.ShowBlindBox(&at);
        canvas.Reset(row.kind);
        Canvas& drawing = canvas.GetDrawingCanvas();
        EXPECT_EQ(canvas.HasFigures(), row.sketchesKept);
        EXPECT_EQ(!drawing.GetSelection().IsEmpty(), row.selectionKept);
        EXPECT_EQ(drawing.GetPreview().GetBlindBox().IsShown(), row.previewKept);
        if (row.kind == 0) {
            // The selection entry outlives the sketch it was made for, but it must no longer count
            // as placed.
            EXPECT_FALSE(drawing.GetSelection().Get(0).placed);
        }
        // All rows share one canvas, and some resets leave everything behind. Kind 4 clears the
        // selection, kind 0 the sketches and the preview, and the removal takes the diagram
        // itself, so the next row starts empty.
        canvas.Reset(4);
        canvas.Reset(0);
        canvas.RemoveDiagram(figure);
    }
}

TEST_F(CanvasFixture, SchemeColorsTakeOnlyTheTwelveIndexes)
{
    // This is the canvas's own palette, held by reference so that the later calls can be observed
    // through it.
    Present::Type::SchemePalette& palette = *canvas.GetSchemePalette();
    canvas.SetSchemeColor(3, 0xFF112233);
    EXPECT_EQ(palette.GetPalette()[3].GetColor(), 0xFF112233u);
    EXPECT_NE(palette.GetPalette()[2].GetColor(), 0xFF112233u);
    // 12 is one past the last index. 256 and 259 would turn into 0 and 3 if the index were cut to
    // eight bits, and 0xFFFFFFFF would be -1 as a signed number, so the range check must come
    // before any narrowing.
    for (uint32_t index : {12u, 256u, 259u, 0xFFFFFFFFu})
        canvas.SetSchemeColor(index, 0xFF445566);
    for (int i = 0; i < Present::Type::SchemePalette::kColorCount; ++i)
        EXPECT_NE(palette.GetPalette()[i].GetColor(), 0xFF445566u) << i;

    Present::Type::SchemePalette other;
    other.SetColor(Present::Type::SchemeColorIndex(11), Present::Type::Color(0xFF0000FFu));
    // The colours are copied into the existing palette, since the reference taken at the start
    // sees them. The whole palette is replaced: index 3, set to 0xFF112233 above, takes the other
    // palette's value.
    canvas.SetSchemePalette(&other);
    EXPECT_EQ(palette.GetPalette()[11].GetColor(), 0xFF0000FFu);
    EXPECT_EQ(palette.GetPalette()[3].GetColor(), other.GetPalette()[3].GetColor());
}

TEST_F(CanvasFixture, ClipPathToRectFromEitherEnd)
{
    // A relation from (0, 0) to (300, 0) px. A rectangle holding the first point is left
    // where the path leaves it toward the end; any other is entered from the end.
    const std::vector<tagPOINT> line = {{0, 0}, {7500, 0}, {15000, 0}, {22500, 0}};
    IPresentObject* relation = Place(200, 0, 0, 0, 0, line);
    const PresentClipSize size{1500, 1500};
    // The rectangle starts at (-750, -750) and is 1500 units each way, so it spans -750 to 750 and
    // holds the path's first point. The path leaves it at x = 750. The call writes that point over
    // the m_x and m_y it was given.
    PresentClipDesc clip{-750, -750, &size, relation};
    ASSERT_TRUE(canvas.ClipPathToRect(&clip));
    EXPECT_NEAR(clip.m_x, 750, 1);
    EXPECT_EQ(clip.m_y, 0);
    // This one spans x from 10500 to 12000 and doesn't hold the first point. Coming from the end
    // at 22500, the path meets the right edge first, at 12000 and not 10500.
    PresentClipDesc middle{10500, -750, &size, relation};
    ASSERT_TRUE(canvas.ClipPathToRect(&middle));
    EXPECT_NEAR(middle.m_x, 12000, 1);
    // From y = 7500 down, the rectangle misses the path entirely. The call still succeeds; only a
    // missing record, size or diagram makes it fail.
    PresentClipDesc away{-750, 7500, &size, relation};
    EXPECT_TRUE(canvas.ClipPathToRect(&away));

    PresentClipDesc missing{0, 0, nullptr, relation};
    EXPECT_FALSE(canvas.ClipPathToRect(&missing));
    PresentClipDesc none{0, 0, &size, nullptr};
    EXPECT_FALSE(canvas.ClipPathToRect(&none));
    EXPECT_FALSE(canvas.ClipPathToRect(nullptr));
}

TEST_F(CanvasFixture, DrawRefusesAContextWithoutAGraphicsContext)
{
    // Built without a size, this test context has no graphics context behind it.
    plv_test::TestPresentContext invalid;
    EXPECT_FALSE(canvas.Draw(&invalid));
    EXPECT_FALSE(canvas.Draw(nullptr));
    // A refused draw attaches nothing, so there is nothing to hand back.
    EXPECT_EQ(canvas.DetachContext(), nullptr);
}

TEST_F(CanvasFixture, DrawPaintsFiguresSelectionMarksAndTheRubberBand)
{
    IPresentObject* figure = Place(402, 10, 10, 40, 40);
    canvas.SetSelected(figure, true);
    // The band runs from 70 to 110 px both ways, clear of the figure at 10 to 50 px, so each
    // sampled pixel belongs to one of them or to neither.
    const tagPOINT from{70 * kUnitsPerPx, 70 * kUnitsPerPx};
    const tagPOINT to{110 * kUnitsPerPx, 110 * kUnitsPerPx};
    canvas.StartSelecting(&from);
    canvas.TrackSelecting(&to);
    plv_test::TestPresentContext context(120, 120);
    ASSERT_TRUE(canvas.Draw(&context));
    // Draw leaves the context attached to the canvas. Detaching ends that before another context
    // is used.
    canvas.DetachContext();

    EXPECT_TRUE(plv_test::IsNear(context.At(30, 30), 0xFFFF0000)) << std::hex << context.At(30, 30);
    // The selection frame lies 3 px outside the figure; nothing else there.
    EXPECT_NE(context.At(30, 7), 0u);
    EXPECT_EQ(context.At(30, 3), 0u);
    // The band is a translucent blue.
    const uint32_t band = context.At(90, 90);
    EXPECT_NE(band, 0u);
    // The low byte is blue and bits 16 to 23 are red. Comparing the two checks the tint without
    // fixing an exact colour.
    EXPECT_GT(band & 0xFF, (band >> 16) & 0xFF);
    // x = 60 falls in the gap between the figure's right edge at 50 and the band's left edge at
    // 70.
    EXPECT_EQ(context.At(60, 90), 0u);

    // Unselected, the frame goes.
    canvas.SetSelected(figure, false);
    // A new bitmap is needed, because the first one still holds the frame's pixels.
    plv_test::TestPresentContext plain(120, 120);
    ASSERT_TRUE(canvas.Draw(&plain));
    EXPECT_EQ(plain.At(30, 7), 0u);
}

TEST_F(CanvasFixture, TheLayoutPlacesTheMapUnderTheView)
{
    PresentCanvasLayout layout;
    layout.m_viewX = 10 * kUnitsPerPx;
    layout.m_viewY = 20 * kUnitsPerPx;
    layout.m_viewWidth = 120 * kUnitsPerPx;
    layout.m_viewHeight = 120 * kUnitsPerPx;
    layout.m_paperA = 100;
    layout.m_paperWidth = 7200;
    layout.m_paperHeight = 3600;
    canvas.SetLayout(&layout);
    const CanvasLayout& kept = canvas.GetDrawingCanvas().GetLayout();
    // The paper is centred on the origin and then moved left by m_paperA: -(7200 / 2 + 100) =
    // -3700 across and -(3600 / 2) = -1800 down, each times 127.
    EXPECT_FLOAT_EQ(kept.paper.left, -3700 * 127);
    EXPECT_FLOAT_EQ(kept.paper.top, -1800 * 127);
    EXPECT_FLOAT_EQ(kept.view.width, 120 * plv_test::kPx);

    // A figure at (30, 30) px shows at (20, 10) of the view.
    Place(402, 30, 30, 20, 20);
    plv_test::TestPresentContext context(120, 120);
    ASSERT_TRUE(canvas.Draw(&context));
    // Shifted by the view origin (10, 20), the figure covers 20 to 40 px across and 10 to 30 px
    // down. (25, 15) is inside only with the shift, and (35, 35) only without it, so the two
    // checks together prove the offset.
    EXPECT_TRUE(plv_test::IsNear(context.At(25, 15), 0xFFFF0000)) << std::hex << context.At(25, 15);
    EXPECT_EQ(context.At(35, 35), 0u);
}

TEST_F(CanvasFixture, UpdatingWithoutAContextAndTheFixedAnswers)
{
    Place(402, 0, 0, 40, 20);
    PresentCanvasLayout layout;
    layout.m_viewWidth = 7200;
    layout.m_viewHeight = 7200;
    // Nothing to draw on until a context is attached, and none after it is detached.
    EXPECT_FALSE(canvas.SetLayoutAndUpdate(&layout));
    plv_test::TestPresentContext context(20, 20);
    ASSERT_TRUE(canvas.Draw(&context));
    // The earlier Draw left its context attached, and this call draws on it again without being
    // given one.
    EXPECT_TRUE(canvas.SetLayoutAndUpdate(&layout));
    canvas.DetachContext();
    EXPECT_FALSE(canvas.SetLayoutAndUpdate(&layout));
    // Unlike SetLayoutAndUpdate, plain Update reports success even with no context attached.
    EXPECT_TRUE(canvas.Update());
    EXPECT_EQ(canvas.ReservedA(), nullptr);
    EXPECT_EQ(canvas.ReservedD(nullptr), 0);
    // The pointer starts out non-null so that the check below proves the refused query clears it.
    void* object = &layout;
    EXPECT_EQ(canvas.QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // Both calls answer 1, so no references are counted. The canvas lives as long as its owner,
    // here the fixture, and Release does not destroy it.
    EXPECT_EQ(canvas.AddRef(), 1u);
    EXPECT_EQ(canvas.Release(), 1u);
}
