/*
 * Checks how a text run, its underline and its strikeout are drawn, from small lookups up to the
 * calls that reach a canvas. The alignment, line style and line metrics functions are tested alone
 * first; the underline test then expects the same dashes, thicknesses and offsets in the lines it
 * draws. A RecordingCanvas keeps the lines, texts and fills it receives, so results can be
 * compared as plain numbers. The text tests also need the services of their fixture, whose
 * measurer can be told to fail.
 */
#include "engine/text/measure/PlvTextDraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/PresentTextRun.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/measure/CKwzCharShapeMeasure.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

CPlvCharShape PlainShape()
{
    CPlvCharShape shape;
    shape._Init(0);
    return shape;
}

TEST(PlvTextDrawTest, DrawAlignmentOfTextAlignment)
{
    const uint32_t expected[] = {24, 0, 6, 8, 24, 24};
    for (uint32_t alignment = 0; alignment < 6; ++alignment)
        EXPECT_EQ(PlvToDrawAlignment(alignment), expected[alignment]) << alignment;
    // A value far outside the table gets 24, the same result as alignments 0, 4 and 5.
    EXPECT_EQ(PlvToDrawAlignment(0xFFFFFFFFu), 24u);
}

TEST(PlvTextDrawTest, LineStyles)
{
    const uint32_t dashes[] = {0, 0, 0, 0, 1, 2, 3, 3, 6, 6, 4, 4, 5, 5, 0, 0, 0};
    for (uint32_t index = 0; index < 17; ++index) {
        // 99 is no valid dash and true is right for index 2 alone, so an output that the call
        // leaves unwritten shows up.
        uint32_t dash = 99;
        bool doubled = true;
        PlvGetLineStyle(index, dash, doubled);
        EXPECT_EQ(dash, dashes[index]) << index;
        EXPECT_EQ(doubled, index == 2) << index;
    }
}

TEST(PlvTextDrawTest, LineThicknessAndOffsetAtAHeight)
{
    // Thickness follows the scale: 39 at 1000 becomes 78 at 2000. Without the flag the offset is
    // half the thickness rounded down, 39 / 2 = 19. With the flag a thin line gets 94 instead,
    // while a thick one has 56 either way.
    const struct {
        uint32_t index;
        int32_t scale;
        bool offsetFlag;
        int32_t thickness, offset;
    } cases[] = {
        {1, 1000, true, 39, 94},  {2, 1000, true, 113, 56}, {0, 1000, false, 39, 19}, {13, 1000, false, 113, 56},
        {1, 2000, true, 78, 188}, {7, 500, true, 57, 28},   {4, 0, true, 0, 0},       {15, 1000, true, 39, 94},
    };
    for (const auto& c : cases) {
        int32_t offset = -1;
        EXPECT_EQ(PlvGetLineMetrics(c.index, c.scale, &offset, c.offsetFlag), c.thickness) << c.index;
        EXPECT_EQ(offset, c.offset) << c.index << " at " << c.scale;
    }
    // The offset pointer may be null when the caller needs just the thickness.
    EXPECT_EQ(PlvGetLineMetrics(3, 1000, nullptr, true), 113);
}

TEST(PlvTextDrawTest, UnderlineSitsOffsetFromThePointsInItsColour)
{
    // With the flag the metrics offset is subtracted from y: 500 - 94 = 406 for the thin line, 500
    // - 56 = 444 for the double one. Without it the offset is added: 500 + 19 = 519. In the last
    // row it is taken from x, so 0 and 900 become -94 and 806 while both y values stay.
    const struct {
        uint32_t shape;
        uint64_t color;
        bool offsetFlag;
        int64_t y0, y1;     // given
        tagPOINT from, to;  // drawn
        uint64_t drawn;
        uint32_t dash;
        bool doubled;
        int32_t thickness;
    } cases[] = {
        // Thin, automatic colour: the text colour; above the points with the offset flag.
        {1, PLV_CS_AUTO, true, 500, 500, {0, 406}, {900, 406}, 0x00FF0000FF000011ull, 0, false, 39},
        {2, 0x00FF0000FF0000AAull, true, 500, 500, {0, 444}, {900, 444}, 0x00FF0000FF0000AAull, 0, true, 113},
        // Without the flag half the thickness below.
        {4, 0x00FF0000FF0000AAull, false, 500, 500, {0, 519}, {900, 519}, 0x00FF0000FF0000AAull, 1, false, 39},
        // A line that is not horizontal moves sideways.
        {1, PLV_CS_AUTO, true, 0, 900, {-94, 0}, {806, 900}, 0x00FF0000FF000011ull, 0, false, 39},
    };
    for (const auto& c : cases) {
        CPlvCharShape shape = PlainShape();
        shape._SetUnderlineShape(c.shape);
        shape._SetUnderlineColor(c.color);
        shape._SetTextColor(0x00FF0000FF000011ull);
        RecordingCanvas canvas;
        PlvDrawUnderline(&canvas, 0, c.y0, 900, c.y1, shape, c.offsetFlag, 1000);
        ASSERT_EQ(canvas.lines.size(), 1u);
        const RecordingCanvas::Line& line = canvas.lines[0];
        EXPECT_EQ(line.from.x, c.from.x);
        EXPECT_EQ(line.from.y, c.from.y);
        EXPECT_EQ(line.to.x, c.to.x);
        EXPECT_EQ(line.to.y, c.to.y);
        EXPECT_EQ(line.color, c.drawn);
        EXPECT_EQ(line.dash, c.dash);
        EXPECT_EQ(line.doubled, c.doubled);
        EXPECT_EQ(line.thickness, c.thickness);
    }
}

TEST(PlvTextDrawTest, StrikeoutDrawsInTheTextColour)
{
    for (uint32_t type : {1u, 2u, 3u}) {
        CPlvCharShape shape = PlainShape();
        shape._SetStrikeoutType(type);
        // Differs from the text colour, so the colour check below shows that the drawn line
        // ignores it.
        shape._SetStrikeoutColor(0x00FF0000FF00FF00ull);
        shape._SetTextColor(0x00FF0000FF000011ull);
        RecordingCanvas canvas;
        PlvDrawStrikeout(&canvas, 10, 300, 800, 300, shape, 1000);
        ASSERT_EQ(canvas.lines.size(), 1u);
        EXPECT_EQ(canvas.lines[0].color, 0x00FF0000FF000011ull);
        // Unlike an underline, a strikeout stays on the points it is given; no metrics offset is
        // applied.
        EXPECT_EQ(canvas.lines[0].from.y, 300);
        EXPECT_EQ(canvas.lines[0].doubled, type == 2);
        EXPECT_EQ(canvas.lines[0].thickness, type == 2 ? 113 : 39);
    }
}

class PlvDrawTextTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without its services.
    void SetUp() override { ASSERT_TRUE(m_services._IsReady()); }

    // Must stay declared before m_services, which is built with its address and has to be
    // destroyed first.
    ScriptedDesigner m_designer;
    PresentServices m_services{&m_designer};
    RecordingCanvas m_canvas;
};

TEST_F(PlvDrawTextTest, BaselineMovesForSuperscriptAndSubscript)
{
    // From a baseline of 5000, superscript moves the text up by 300 to 4700 and subscript moves it
    // down by 100 to 5100. The x position is the same in all rows.
    const struct {
        bool superscript, subscript;
        int64_t y;
    } cases[] = {{false, false, 5000}, {true, false, 4700}, {false, true, 5100}};
    for (const auto& c : cases) {
        CPlvCharShape shape = PlainShape();
        shape._SetSuperscript(c.superscript);
        shape._SetSubscript(c.subscript);
        // The canvas belongs to the fixture and collects across calls, so it is emptied to keep
        // the size check at one text per row.
        m_canvas.texts.clear();
        PlvDrawText(&m_canvas, nullptr, 100, 5000, L"aW", 2, shape, 6, false, nullptr, 0, 0, nullptr);
        ASSERT_EQ(m_canvas.texts.size(), 1u);
        EXPECT_EQ(m_canvas.texts[0].x, 100);
        EXPECT_EQ(m_canvas.texts[0].y, c.y);
        EXPECT_EQ(m_canvas.texts[0].chars, L"aW");
        EXPECT_EQ(m_canvas.texts[0].attr.flags, 6u | PLV_TEXTATTR_BASE);
        EXPECT_TRUE(m_canvas.fills.empty());
    }
}

TEST_F(PlvDrawTextTest, AdvancesFromPositionsOrMeasured)
{
    CPlvCharShape shape = PlainShape();
    shape._SetSpacing(10);
    // These are end positions measured from the origin 1000 passed below, so the advances are the
    // differences 1150 - 1000 = 150, 1400 - 1150 = 250 and 1420 - 1400 = 20. The spacing of 10
    // plays no part in them.
    const int32_t positions[] = {1150, 1400, 1420};
    const tagRECT shade{1, 2, 3, 4};
    PlvDrawText(&m_canvas, nullptr, 0, 0, L"abc", 3, shape, 0, true, positions, 1000, 0, &shade);
    // Without positions the advances are measured: 100 for each character plus the spacing of 10,
    // except after the last one. The null shade adds no fill, which is why one fill is expected
    // for both calls.
    PlvDrawText(&m_canvas, nullptr, 0, 0, L"abc", 3, shape, 0, true, nullptr, 0, 1, nullptr);
    ASSERT_EQ(m_canvas.texts.size(), 2u);
    EXPECT_EQ(m_canvas.texts[0].advances, (std::vector<int32_t>{150, 250, 20}));
    ASSERT_EQ(m_canvas.fills.size(), 1u);
    EXPECT_EQ(m_canvas.fills[0].rect.right, 3);
    EXPECT_EQ(m_canvas.texts[1].advances, (std::vector<int32_t>{110, 110, 100}));
    EXPECT_EQ(m_canvas.texts[1].attr.flags, PLV_TEXTATTR_BASE | PRESENT_TEXT_VERTICAL);
}

TEST_F(PlvDrawTextTest, NothingIsDrawnWhenTextCannotBeSet)
{
    const CPlvCharShape shape = PlainShape();
    PlvDrawText(&m_canvas, nullptr, 0, 0, L"", 0, shape, 0, false, nullptr, 0, 0, nullptr);
    // No positions are passed in the next call, so it depends on the measurer; when measuring
    // fails, no text may reach the canvas.
    m_designer.measurer.fail = true;
    PlvDrawText(&m_canvas, nullptr, 0, 0, L"ab", 2, shape, 0, false, nullptr, 0, 0, nullptr);
    EXPECT_TRUE(m_canvas.texts.empty());
}

}  // namespace
