// Line styles of the rendering backend: the dash tables by cap and width, widths below
// one, and the gaps a dashed stroke leaves; clips balanced even for no points.
#include "drawing/rendering/RenderState.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/rendering/RenderShapes.h"
#include "drawing/type/DrawingEnums.h"
#include "tests/drawing/support/PaintTestSupport.h"

using namespace Present::Rendering;
using plv_test::Pixel;
using Present::Drawing::CapType;
using Present::Drawing::DashType;

// The tests take line styles from numbers to pixels: first the dash lengths computed for a kind,
// cap and width, then strokes made with such a style, then the save and restore around a clip. The
// pixel tests set the state on the bitmap before they draw, since the stroke and fill calls take
// only geometry.
TEST(RenderState, DashPatternsByKindCapAndWidth)
{
    struct Case {
        const char* name;
        uint8_t dash, cap;
        float width;
        // Dash and gap lengths in turn, already multiplied by the width: a dash of 4 and 3 at
        // width 2 is 8 and 6. Widths under 1 count as 1, so 0.5 gives a long dash of 8 and 3.
        std::vector<double> lengths;
    } cases[] = {
        {"solid", DashType::Solid, CapType::Flat, 2, {}},
        {"round dot thin", DashType::RoundDot, CapType::Round, 0.4f, {1, 1}},
        {"round dot 1 uses the flat table", DashType::RoundDot, CapType::Round, 1, {1, 1}},
        {"round dot 2 round cap", DashType::RoundDot, CapType::Round, 2, {double(0.01f) * 2, 4}},
        {"square dot 2 flat", DashType::SquareDot, CapType::Flat, 2, {6, 2}},
        {"dash 1", DashType::Dash, CapType::Square, 1, {4, 3}},
        {"dash dot 2 round", DashType::DashDot, CapType::Round, 2, {6, 6, double(0.01f) * 2, 6}},
        {"dash dot 1 round", DashType::DashDot, CapType::Round, 1, {4, 3, 1, 3}},
        {"dash dot dot 2 flat", DashType::DashDotDot, CapType::Flat, 2, {8, 6, 2, 6, 2, 6}},
        {"long dash 0.5", DashType::LongDash, CapType::Round, 0.5f, {8, 3}},
        {"long dash dot 3 round", DashType::LongDashDot, CapType::Round, 3, {21, 9, double(0.01f) * 3, 9}},
        {"long dash dot dot 2 flat", DashType::LongDashDotDot, CapType::Flat, 2, {16, 6, 2, 6, 2, 6}},
        {"unknown", 9, CapType::Flat, 2, {}},
    };
    for (const Case& c : cases) {
        // Six entries hold the longest pattern, a dash and two dots with their gaps; the count
        // returned says how many were filled, 0 for a solid or unknown kind.
        double lengths[6] = {};
        const int count = _GetDashPattern(c.dash, c.cap, c.width, lengths);
        EXPECT_EQ(std::vector<double>(lengths, lengths + count), c.lengths) << c.name;
    }
}

TEST(RenderState, DashedStrokesLeaveTheirGapsAndThinLinesDrawOnePixel)
{
    auto bitmap = plv_test::FlippedBitmap(40, 10);
    _SetStrokeColor(bitmap.get(), 0xFF000000);
    _SetLineWidth(bitmap.get(), 2);
    // The pattern repeats every 14: ink from 0 to 8, a gap to 14, ink again to 22. Columns 4, 10
    // and 16 sample one of each.
    _SetLineStyle(bitmap.get(), DashType::Dash, CapType::Flat, 0, 2);  // 8 on, 6 off
    _StrokeLine(bitmap.get(), {0, 3}, {40, 3});
    EXPECT_EQ(Pixel(*bitmap, 4, 3), 0xFF000000u);
    EXPECT_EQ(Pixel(*bitmap, 10, 3), 0u);
    EXPECT_EQ(Pixel(*bitmap, 16, 3), 0xFF000000u);

    _SetSolidLine(bitmap.get(), 0.4f);
    _StrokeLine(bitmap.get(), {0, 7.5f}, {40, 7.5f});
    EXPECT_EQ(Pixel(*bitmap, 10, 7), 0xFF000000u) << "a width below 1 draws 1 wide";
    EXPECT_EQ(Pixel(*bitmap, 10, 6), 0u);
}

TEST(RenderState, PolygonClipsSaveOnceEvenWithoutPoints)
{
    auto bitmap = plv_test::FlippedBitmap(10, 10);
    _ClipPolygon(bitmap.get(), nullptr, 0);
    EXPECT_EQ(bitmap->SaveDepth(), 1);
    _SetFillColor(bitmap.get(), 0xFFFF0000);
    _FillRect(bitmap.get(), {0, 0, 10, 10});
    // The restore has to match the one save made by the clip, even though there was no path to
    // clip to.
    _RestoreGState(bitmap.get());
    EXPECT_EQ(bitmap->SaveDepth(), 0);
    EXPECT_EQ(Pixel(*bitmap, 5, 5), 0u) << "no points clip everything away";
}
