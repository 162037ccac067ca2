// Grid settings: defaults, the parameter set, snapping by method, type and view line,
// and the grid lines handed to the host.
#include "engine/styles/grid/CPlvGridInfo.h"

#include <gtest/gtest.h>

#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/styles/support/GridDoubles.h"

namespace {

// The answer is true even when the point stays where it was, so callers have to compare the points
// to learn whether anything snapped.
CKwzPoint Snapped(CPlvGridInfo& grid, IPlvGridView& view, int64_t x, int64_t y)
{
    CKwzPoint point(x, y);
    EXPECT_TRUE(grid._SnapToGrid(&view, point));
    return point;
}

}  // namespace

TEST(CPlvGridInfo, DefaultsAndSetters)
{
    TestGridView view;
    CPlvGridInfo grid(&view);
    // This flag tells whether settings were given, not whether the grid is usable: a new grid
    // already has working spans and snaps, as the later tests show.
    EXPECT_EQ(grid._GetInitialized(), 0u);
    grid._SetDefault();
    EXPECT_EQ(grid._GetInitialized(), 1u);
    EXPECT_EQ(grid._GetMethod(), PLVGRID_SNAP_NEAREST);
    EXPECT_EQ(grid._GetNeuronAlign(), 1u);
    EXPECT_FALSE(grid.IsShown());
    EXPECT_EQ(grid._GetHorzSpan(), 1417);
    EXPECT_EQ(grid._GetVertRange(), 567);

    // Values outside the range still leave a valid setting: 6 reads back as method 2, and a show
    // value of 3 as 1.
    grid._SetMethod(6);
    EXPECT_EQ(grid._GetMethod(), 2u);
    grid._SetShow(3);
    EXPECT_EQ(grid._GetShow(), 1u);
    // Spans of 0 or less and the view line 3 are refused.
    grid._SetHorzSpan(0);
    grid._SetVertSpan(-5);
    // Setting 2 first makes the refusal of 3 visible: the old value has to stay, not fall back to
    // 0.
    grid._SetViewLine(2);
    grid._SetViewLine(3);
    EXPECT_EQ(grid._GetHorzSpan(), 1417);
    EXPECT_EQ(grid._GetVertSpan(), 1417);
    EXPECT_EQ(grid._GetViewLine(), 2u);
}

TEST(CPlvGridInfo, ParameterSetTakesOnlyAcceptedValues)
{
    TestGridView view;
    CPlvGridInfo grid(&view);
    CKwzParameterSet out(KwzCreateParameterSet(PLVSET_GRID), false);
    ASSERT_TRUE(grid._GetParameterSet(out));
    EXPECT_EQ(out.GetItemCount(), 12);
    EXPECT_EQ(out.GetType(PLVGRID_METHOD), KWZ_PARAM_UINT8);
    EXPECT_EQ(out.GetUInt(PLVGRID_METHOD), 2u);
    EXPECT_EQ(out.GetType(PLVGRID_HORZ_SPAN), KWZ_PARAM_LONG);
    EXPECT_EQ(out.GetInt(PLVGRID_HORZ_SPAN), 1417);

    CKwzParameterSet in(KwzCreateParameterSet(PLVSET_GRID), false);
    in.SetUInt(PLVGRID_METHOD, KWZ_PARAM_UINT8, 3);
    in.SetUInt(PLVGRID_VIEW_LINE, KWZ_PARAM_UINT8, 3);
    in.SetUInt(PLVGRID_SHOW, KWZ_PARAM_UINT8, 1);
    in.SetUInt(PLVGRID_TYPE, KWZ_PARAM_UINT8, 1);
    in.SetInt(PLVGRID_HORZ_SPAN, KWZ_PARAM_LONG, 0);
    in.SetInt(PLVGRID_VERT_SPAN, KWZ_PARAM_LONG, 2000);
    // Unlike a span, an alignment may be negative, because it only shifts the grid's origin.
    in.SetInt(PLVGRID_HORZ_ALIGN, KWZ_PARAM_LONG, -40);
    ASSERT_TRUE(grid.SetParameterSet(in.GetInterface()));
    EXPECT_EQ(grid._GetMethod(), 2u);
    EXPECT_EQ(grid._GetViewLine(), 0u);
    EXPECT_EQ(grid._GetShow(), 1u);
    EXPECT_EQ(grid._GetType(), 1u);
    EXPECT_EQ(grid._GetHorzSpan(), 1417);
    EXPECT_EQ(grid._GetVertSpan(), 2000);
    EXPECT_EQ(grid._GetHorzAlign(), -40);
    EXPECT_EQ(grid._GetInitialized(), 1u);
    // One call asks for one redraw, however many values it changes.
    EXPECT_EQ(view.invalidations, 1);
    EXPECT_FALSE(grid.SetParameterSet(nullptr));
}

// Lines lie 1417 apart, so the middle is at 708.5: 708 goes down to 0 and 709 up to 1417. On the
// second interval 2126 is 709 past 1417 and goes up to 2834. Below zero the nearest line still
// counts: -700 is 700 from 0 but 717 from -1417.
TEST(CPlvGridInfo, SnappingToTheNearestPoint)
{
    TestGridView view;
    CPlvGridInfo grid(&view);
    const struct {
        const char* name;
        int64_t x, y, snappedX, snappedY;
    } cases[] = {
        {"both down", 700, 2000, 0, 1417},
        {"both up", 709, 2126, 1417, 2834},
        {"exactly half keeps the lower line", 708, 708, 0, 0},
        {"negative coordinates", -700, -10, 0, 0},
        {"on a line", 2834, -1417, 2834, -1417},
    };
    for (const auto& row : cases)
        EXPECT_EQ(Snapped(grid, view, row.x, row.y), CKwzPoint(row.snappedX, row.snappedY)) << row.name;

    // The grid's origin and the page band's position take part.
    grid._SetHorzAlign(100);
    // Band position and alignment are taken off before snapping and put back after: x is 1800 -
    // 1100 = 700, which snaps to 0 and returns as 1100; y is 2050 - 50 = 2000, which snaps to 1417
    // and returns as 1467.
    view.bandOffset = CKwzPoint(1000, 50);
    EXPECT_EQ(Snapped(grid, view, 1000 + 800, 50 + 2000), CKwzPoint(1000 + 100, 50 + 1417));

    // Without a band, and with snapping off, points stay.
    view.hasBand = false;
    EXPECT_EQ(Snapped(grid, view, 1, 1), CKwzPoint(1, 1));
    view.hasBand = true;
    grid._SetMethod(PLVGRID_SNAP_NONE);
    EXPECT_EQ(Snapped(grid, view, 1, 1), CKwzPoint(1, 1));
}

// Each axis is judged alone, and a line catches points up to 567 away. 700 is 700 and 717 from its
// lines and stays; 800 is 800 and 617 away and stays too. 2317 lies 517 below 2834 and is caught
// by the upper line.
TEST(CPlvGridInfo, SnappingWithinTheCaptureRange)
{
    TestGridView view;
    CPlvGridInfo grid(&view);
    grid._SetMethod(PLVGRID_SNAP_RANGE);
    const struct {
        const char* name;
        int64_t x, y, snappedX, snappedY;
    } cases[] = {
        {"out of range of every line", 700, 800, 700, 800},
        {"near the lower and the upper line", 100, 1300, 0, 1417},
        {"out of range on one axis only", 700, 1417 + 100, 700, 1417},
        {"near the upper line on x", 1417 + 900, 300, 2834, 0},
    };
    for (const auto& row : cases)
        EXPECT_EQ(Snapped(grid, view, row.x, row.y), CKwzPoint(row.snappedX, row.snappedY)) << row.name;

    // A range as wide as the span snaps to the nearer line.
    grid._SetHorzRange(2000);
    EXPECT_EQ(Snapped(grid, view, 700, 100), CKwzPoint(0, 0));
    EXPECT_EQ(Snapped(grid, view, 709, 100), CKwzPoint(1417, 0));
}

TEST(CPlvGridInfo, ViewLineRestrictsSnappingOfAShownTypeOneGrid)
{
    TestGridView view;
    CPlvGridInfo grid(&view);
    grid._SetType(1);
    grid._SetViewLine(1);
    EXPECT_EQ(Snapped(grid, view, 700, 2000), CKwzPoint(0, 1417)) << "hidden grid";
    grid._SetShow(1);
    EXPECT_EQ(Snapped(grid, view, 700, 2000), CKwzPoint(700, 1417)) << "y only";
    grid._SetViewLine(2);
    EXPECT_EQ(Snapped(grid, view, 700, 2000), CKwzPoint(0, 2000)) << "x only";
    grid._SetViewLine(0);
    EXPECT_EQ(Snapped(grid, view, 700, 2000), CKwzPoint(0, 1417)) << "both";
}

TEST(CPlvGridInfo, GridLinesHandedToTheHost)
{
    // The host is handed to nobody here, yet it receives the draw calls, so it has to exist before
    // the first draw and outlive the last.
    RecordingGridHost host;
    TestGridView view;
    view.pageWidth = 72000;
    view.pageHeight = 36000;
    view.client = CKwzRect(0, 0, 800, 2000);
    CPlvGridInfo grid(&view);
    // The scale works like dots per inch over 7200 units: 1417 * 132 / 7200 is 25.98, which rounds
    // to 26 pixels.
    ScaledContext screen(132);
    EXPECT_TRUE(grid._DrawGridLines(&screen, &view, 0, 0));
    EXPECT_TRUE(host.Calls().empty()) << "hidden grid";

    grid._SetShow(1);
    grid._SetHorzAlign(-7200);
    ASSERT_TRUE(grid._DrawGridLines(&screen, &view, 1000, 0));
    ASSERT_EQ(host.Calls().size(), 1u);
    const RecordingGridHost::Call& call = host.Calls()[0];
    EXPECT_EQ(call.context, screen.GetNativeContext());
    // Spans of 1417: four steps of 1417 units (26 pixels) to a major line.
    EXPECT_EQ(call.xStep, 26);
    EXPECT_EQ(call.yStep, 26);
    EXPECT_EQ(call.major, 104);
    // The origin (1000 - 7200 units, -114 pixels) within one major interval.
    EXPECT_EQ(call.x, -114 + 208);
    EXPECT_EQ(call.y, 0);
    // The page, clipped to the client area.
    EXPECT_EQ(call.width, 800);
    EXPECT_EQ(call.height, 660);

    // Spans of 100: at most twenty steps of 283 units.
    ScaledContext actual(7200);
    grid._SetHorzSpan(100);
    grid._SetVertSpan(100);
    ASSERT_TRUE(grid._DrawGridLines(&actual, &view, 0, 0));
    ASSERT_EQ(host.Calls().size(), 2u);
    EXPECT_EQ(host.Calls()[1].xStep, 283);
    EXPECT_EQ(host.Calls()[1].major, 283 * 20);

    // Lines 3 device units apart are not drawn, nor a major interval below a pixel.
    grid._SetHorzSpan(1417);
    grid._SetVertSpan(1417);
    // 1417 * 15 / 7200 is 2.95, which rounds to the 3 device units that are too close to draw.
    ScaledContext far(15);
    EXPECT_TRUE(grid._DrawGridLines(&far, &view, 0, 0));
    grid._SetHorzSpan(400000);
    grid._SetVertSpan(400000);
    ScaledContext tiny(0.1);
    EXPECT_TRUE(grid._DrawGridLines(&tiny, &view, 0, 0));
    // Leaving lines out counts as success: the calls above answer true, and only the unchanged
    // count shows that nothing was drawn.
    EXPECT_EQ(host.Calls().size(), 2u);
}
