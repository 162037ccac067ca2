/*
 * Checks text measuring, font metrics and drawing of calligraphies, each built on a typography, an
 * optional bitmap and a resolution. Measured positions are compared with advances summed from
 * catalogue faces, and drawn output is judged by scanning the bitmap for ink or sampling pixels.
 * The fixture's run points at its font record, so a test that edits the record changes what the
 * next call sees. Coordinates are in engine units of 1/7200 inch and become pixels through the
 * resolution; the pixel tests use 720 dots per inch to keep that conversion at ten to one.
 */
#include "drawing/facade/PresentCalligraphy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "drawing/PresentFontRecord.h"
#include "drawing/PresentTextRun.h"
#include "drawing/facade/PresentTypography.h"
#include "drawing/type/SchemePalette.h"
#include "platform/text/CFontCatalog.h"
#include "tests/drawing/support/PaintTestSupport.h"

namespace {

using plv_test::FlippedBitmap;
using plv_test::IsNear;
using plv_test::Pixel;

// Entry 0 serves the Latin group and entry 1 the Korean one. Both get the same height, whose sign
// does not matter to the font size.
PresentFontRecord Record(const wchar_t* latin, const wchar_t* korean, int64_t height)
{
    PresentFontRecord record;
    std::wcsncpy(record.entries[0].faceName, latin, PRESENT_FACE_NAME_LEN);
    std::wcsncpy(record.entries[1].faceName, korean, PRESENT_FACE_NAME_LEN);
    record.entries[0].height = record.entries[1].height = height;
    return record;
}

// The ink of a bitmap region: how many pixels are not transparent, and the bounds.
struct Ink {
    int count = 0;
    // The bounds start inverted so that the first inked pixel sets them. With no ink they stay
    // that way, so tests look at count before they trust a position.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// Scans x0 to x1 and y0 to y1 with the ends excluded, while the bounds it returns include the last
// inked column and row.
Ink InkIn(const CBitmapContext& bitmap, int x0, int y0, int x1, int y1)
{
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if ((Pixel(bitmap, x, y) >> 24) < 0x40)
                continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class PresentCalligraphyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(typography.GetCatalog(), nullptr); }

    // Positions measured at dpi, in engine units.
    std::vector<int32_t> Measure(const PresentTextRun& measured, const std::wstring& text, float dpi = 132,
                                 int64_t* size = nullptr)
    {
        PresentCalligraphy calligraphy(typography, nullptr, dpi, true);
        // -7 cannot be a position of these texts, so an entry that MeasureText leaves unwritten
        // shows up in the comparison.
        std::vector<int32_t> positions(text.size(), -7);
        EXPECT_TRUE(
            calligraphy.MeasureText(measured, text.data(), static_cast<int32_t>(text.size()), positions.data(), size));
        return positions;
    }
    // The rising positions of text set in one face at pixelSize, at dpi.
    std::vector<int32_t> Expected(const char* family, int pixelSize, const std::u32string& text, float dpi = 132)
    {
        const std::optional<CFontFace> face = typography.GetCatalog()->FindFont(family, pixelSize);
        std::vector<int32_t> positions;
        double x = 0;
        for (const char32_t c : text) {
            x += face->Advance(face->GlyphForChar(c)).value_or(0);
            // The sum runs in pixels, and each position is cut, not rounded, to whole engine
            // units; at 132 dots per inch a pixel is about 54.5 units.
            positions.push_back(static_cast<int32_t>(x * 7200 / dpi));
        }
        return positions;
    }

    PresentTypography typography;
    PresentFontRecord font = Record(L"DejaVu Sans", L"NanumGothic", -1024);
    // Holds the address of font, so font is declared first, and tests assign into that member to
    // change the run's font.
    PresentTextRun run{&font};
};

TEST_F(PresentCalligraphyTest, FontSizeFollowsHeightAndResolution)
{
    // (dpi, height, pixel size): 132 × 1024 / 7200 = 18.77 makes 18; never below 1.
    const struct {
        // The other rows: 96 × 1024 / 7200 = 13.65 gives 13, 264 × 1024 / 7200 = 37.55 gives 37
        // with a positive height, and 132 × 10 / 7200 = 0.18 is raised to 1.
        float dpi;
        int64_t height;
        int size;
    } cases[] = {{132, -1024, 18}, {96, -1024, 13}, {264, 1024, 37}, {132, -10, 1}};
    for (const auto& c : cases) {
        font.entries[0].height = c.height;
        EXPECT_EQ(Measure(run, L"Maps", c.dpi), Expected("DejaVu Sans", c.size, U"Maps", c.dpi))
            << c.dpi << " " << c.height;
    }
}

TEST_F(PresentCalligraphyTest, PositionsStartAtZeroAndMergeAcrossGroups)
{
    // The first position counts from 0, not one unit below.
    EXPECT_EQ(Measure(run, L"ab"), Expected("DejaVu Sans", 18, U"ab"));

    // Latin, Korean, Latin: each stretch continues from the previous character.
    const std::wstring text = L"ab\uAC00\uB098c";
    int64_t size[2] = {};
    const std::vector<int32_t> merged = Measure(run, text, 132, size);
    const std::vector<int32_t> latin = Expected("DejaVu Sans", 18, U"abc");
    // These positions start from 0 at the first syllable, so the expectations below add them to
    // latin[1], where the stretch before ended.
    const std::vector<int32_t> korean = Expected("NanumGothic", 18, U"\uAC00\uB098");
    EXPECT_EQ(merged[1], latin[1]);
    EXPECT_EQ(merged[2], latin[1] + korean[0]);
    EXPECT_EQ(merged[3], latin[1] + korean[1]);
    EXPECT_EQ(merged[4], latin[1] + korean[1] + (latin[2] - latin[1]));
    for (size_t i = 1; i < merged.size(); ++i)
        EXPECT_GT(merged[i], merged[i - 1]) << i;
    EXPECT_EQ(size[0], latin[2] + korean[1]);
}

TEST_F(PresentCalligraphyTest, CharactersAboveTheBasicPlaneAreSpaces)
{
    const std::vector<int32_t> spaced = Measure(run, L"a b");
    // The comparison relies on a four-byte wchar_t: the character is then one unit and the text
    // has three, as many as the spaced one.
    EXPECT_EQ(Measure(run, L"a\U0001F600b"), spaced);
    // As a surrogate pair the two units share the one space.
    const std::vector<int32_t> pair = Measure(run, std::wstring{L'a', wchar_t(0xD83D), wchar_t(0xDE00), L'b'});
    EXPECT_EQ(pair, (std::vector<int32_t>{spaced[0], spaced[1], spaced[1], spaced[2]}));
}

TEST_F(PresentCalligraphyTest, AGroupWithoutAFontFails)
{
    // An empty name leaves group 1 without a font, which matters only for text that has a
    // character of that group.
    font.entries[1].faceName[0] = L'\0';
    PresentCalligraphy calligraphy(typography, nullptr, 132, true);
    int32_t positions[2] = {};
    const int32_t advances[2] = {100, 100};
    EXPECT_TRUE(calligraphy.MeasureText(run, L"ab", 2, positions, nullptr)) << "group 1 does not occur";
    EXPECT_FALSE(calligraphy.MeasureText(run, L"a\uAC00", 2, positions, nullptr));
    EXPECT_FALSE(calligraphy.DrawText(run, L"a\uAC00", 2, advances));
    EXPECT_FALSE(calligraphy.MeasureText(PresentTextRun{}, L"ab", 2, positions, nullptr)) << "no font record";
    EXPECT_FALSE(calligraphy.MeasureText(run, nullptr, 2, positions, nullptr));
    EXPECT_FALSE(calligraphy.MeasureText(run, L"ab", -1, positions, nullptr));
    EXPECT_TRUE(calligraphy.MeasureText(run, L"", 0, nullptr, nullptr));
}

TEST_F(PresentCalligraphyTest, MetricsInEngineUnitsAtTheCalligraphysResolution)
{
    const std::optional<CFontFace> face18 = typography.GetCatalog()->FindFont("DejaVu Sans", 18);
    // Ascent and descent are cut to whole pixels first and then converted. The 66 is half of 132
    // and rounds to the nearest unit, so 18 pixels, 981.8 units, would give 982.
    const auto ascent = static_cast<int32_t>(face18->Metrics().ascent);
    const auto descent = static_cast<int32_t>(face18->Metrics().descent);
    PresentCalligraphy screen(typography, nullptr, 132, true);
    PresentFontMetrics metrics;
    ASSERT_TRUE(screen.GetFontMetrics(run, 0, &metrics));
    EXPECT_EQ(metrics.ascent, (ascent * 7200 + 66) / 132);
    EXPECT_EQ(metrics.descent, (descent * 7200 + 66) / 132);
    EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
    // At twice the resolution the font is made twice as large and converted back alike.
    PresentCalligraphy fine(typography, nullptr, 264, true);
    PresentFontMetrics fineMetrics;
    ASSERT_TRUE(fine.GetFontMetrics(run, 0, &fineMetrics));
    // Sizes are cut to whole pixels at each resolution, and a pixel at 132 dots per inch is 54.5
    // units, so the two results may differ by about that much.
    EXPECT_NEAR(fineMetrics.ascent, metrics.ascent, 60);
    EXPECT_FALSE(screen.GetFontMetrics(run, 0, nullptr));
    EXPECT_FALSE(screen.GetFontMetrics(PresentTextRun{}, 0, &metrics));
}

// At 720 dots per inch ten engine units are one pixel.
class CalligraphyPixelTest : public PresentCalligraphyTest {
protected:
    // Declared before calligraphy, which is given its raw pointer.
    std::unique_ptr<CBitmapContext> bitmap = FlippedBitmap(400, 120);
    PresentCalligraphy calligraphy{typography, bitmap.get(), 720, false};
};

TEST_F(CalligraphyPixelTest, GlyphsLandAtTheirRunPositionsInBothGroups)
{
    font = Record(L"DejaVu Sans", L"NanumGothic", -600);  // 60 pixels
    run.x = 200;
    run.y = 800;
    const int32_t advances[3] = {1200, 1000, 1000};
    ASSERT_TRUE(calligraphy.DrawText(run, L"I\uAC00I", 3, advances));
    // 'I' at pixel 20, the syllable at 140, the second 'I' at 240: each in its own column.
    const Ink first = InkIn(*bitmap, 0, 0, 130, 120);
    const Ink syllable = InkIn(*bitmap, 130, 0, 235, 120);
    const Ink last = InkIn(*bitmap, 235, 0, 400, 120);
    ASSERT_GT(first.count, 0);
    ASSERT_GT(syllable.count, 0);
    ASSERT_GT(last.count, 0);
    EXPECT_NEAR(first.left, 20 + 5, 6);
    EXPECT_NEAR(syllable.left, 140 + 3, 6);
    EXPECT_NEAR(last.left, 240 + 5, 6);
    EXPECT_LE(first.bottom, 80) << "on the baseline";
    EXPECT_GT(first.bottom, 70);
}

TEST_F(CalligraphyPixelTest, ItalicLeansRightAndBoldIsHeavier)
{
    font = Record(L"DejaVu Sans", L"NanumGothic", -800);
    const int32_t advance[1] = {0};
    auto drawn = [&](uint8_t italic, uint8_t bold) {
        // Each style gets a bitmap of its own, so ink from one cannot be counted for another.
        std::unique_ptr<CBitmapContext> target = FlippedBitmap(200, 120);
        PresentCalligraphy own(typography, target.get(), 720, false);
        PresentTextRun styled = run;
        styled.x = 500;
        styled.y = 1000;
        styled.italic = italic;
        styled.bold = bold;
        EXPECT_TRUE(own.DrawText(styled, L"l", 1, advance));
        // The top and the bottom rows of the stem.
        const Ink all = InkIn(*target, 0, 0, 200, 120);
        const Ink top = InkIn(*target, 0, all.top, 200, all.top + 3);
        // InkIn excludes its end row, so this takes the last three inked rows, as many as top
        // does.
        const Ink bottom = InkIn(*target, 0, all.bottom - 2, 200, all.bottom + 1);
        return std::tuple{all.count, top.left - bottom.left};
    };
    const auto [plain, plainLean] = drawn(0, 0);
    const auto [italic, italicLean] = drawn(1, 0);
    const auto [bold, boldLean] = drawn(0, 1);
    EXPECT_NEAR(plainLean, 0, 1);
    EXPECT_GT(italicLean, 15) << "the top lies to the right of the foot";
    EXPECT_NEAR(boldLean, 0, 2);
    // Slanting moves ink without adding much, so italic stays within a fifth of plain, while bold
    // must exceed plain by more than a fifth.
    EXPECT_GT(bold, plain + plain / 5);
    EXPECT_NEAR(italic, plain, plain / 5);
}

TEST_F(CalligraphyPixelTest, ColoursResolveByKindAndRecordsAreNotBlack)
{
    font = Record(L"DejaVu Sans", L"NanumGothic", -800);
    const int32_t advances[1] = {0};
    // A red that names colour record 5 draws red (its alpha forced opaque).
    run.textColor = 0x0000000500FF0000ull;
    run.x = 500;
    run.y = 1000;
    // The full block is a solid glyph, so its centre is covered completely and shows the text
    // colour without antialiasing.
    ASSERT_TRUE(calligraphy.DrawText(run, L"\u2588", 1, advances));
    const Ink block = InkIn(*bitmap, 0, 0, 400, 120);
    ASSERT_GT(block.count, 0);
    const int cx = (block.left + block.right) / 2, cy = (block.top + block.bottom) / 2;
    EXPECT_TRUE(IsNear(Pixel(*bitmap, cx, cy), 0xFFFF0000)) << std::hex << Pixel(*bitmap, cx, cy);

    // A scheme colour takes the palette's entry; without a palette it is black.
    Present::Type::SchemePalette palette;
    palette.SetColor(Present::Type::SchemeColorIndex(4), Present::Type::Color(0xFF0000FFu));
    run.textColor = 0x05FF000000000004ull;
    run.x = 2500;
    calligraphy.SetPalette(&palette);
    ASSERT_TRUE(calligraphy.DrawText(run, L"\u2588", 1, advances));
    run.x = 3200;
    // Also drops the pointer to the local palette, which goes out of scope before the calligraphy
    // does.
    calligraphy.SetPalette(nullptr);
    ASSERT_TRUE(calligraphy.DrawText(run, L"\u2588", 1, advances));
    // The runs moved from x 500 to 2500 and 3200, so their blocks lie 200 and 270 pixels right of
    // the first.
    EXPECT_TRUE(IsNear(Pixel(*bitmap, cx + 200, cy), 0xFF0000FF)) << std::hex << Pixel(*bitmap, cx + 200, cy);
    EXPECT_TRUE(IsNear(Pixel(*bitmap, cx + 270, cy), 0xFF000000)) << std::hex << Pixel(*bitmap, cx + 270, cy);
}

// Without a palette only a scheme colour has nothing to resolve against: it draws black,
// while direct, CMYK, HSL and system colours keep their own colour.
TEST_F(CalligraphyPixelTest, WithoutAPaletteOnlySchemeColoursDrawBlack)
{
    font = Record(L"DejaVu Sans", L"NanumGothic", -800);
    const int32_t advances[1] = {0};
    const struct {
        uint64_t packed;
        uint32_t drawn;
    } rows[] = {
        {0x0000000000FF0000ull, 0xFFFF0000},  // direct red, its alpha forced opaque
        {0x0100000000646400ull, 0xFFFF0000},  // CMYK 0, 100 %, 100 %, 0: red
        {0x0200000000786432ull, 0xFF00FF00},  // HSL 120°, 100 %, 50 %: green
        {0x0400000000000005ull, 0xFFFFFFFF},  // a system colour: this platform's are white
        {0x05FF000000000004ull, 0xFF000000},  // a scheme colour with nothing to resolve it
    };
    run.y = 1000;
    for (size_t i = 0; i < std::size(rows); ++i) {
        run.textColor = rows[i].packed;
        // Steps of 700 units set the blocks 70 pixels apart; the fifth starts at 3300, pixel 330
        // of 400.
        run.x = int32_t(500 + 700 * i);
        ASSERT_TRUE(calligraphy.DrawText(run, L"\u2588", 1, advances));
    }
    // The region ends before the second block at pixel 120, so the centre is taken from the first
    // alone.
    const Ink first = InkIn(*bitmap, 0, 0, 110, 120);
    ASSERT_GT(first.count, 0);
    const int cx = (first.left + first.right) / 2, cy = (first.top + first.bottom) / 2;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const uint32_t pixel = Pixel(*bitmap, cx + int(70 * i), cy);
        EXPECT_TRUE(IsNear(pixel, rows[i].drawn)) << i << ": " << std::hex << pixel;
    }
}

TEST_F(CalligraphyPixelTest, DoubleLinesLieEitherSideAndTheHighlightIsTranslucent)
{
    // Width 60 units (6 pixels): two lines of 2 pixels, 2 pixels above and below row 50.
    ASSERT_TRUE(calligraphy.DrawLine({100, 500}, {900, 500}, 0x00000000FF00FF00ull, 0, true, 60));
    for (const auto& [row, inked] :
         {std::pair{47, true}, {48, true}, {49, false}, {50, false}, {51, true}, {52, true}}) {
        EXPECT_EQ((Pixel(*bitmap, 50, row) >> 24) > 0x80, inked) << row;
    }
    ASSERT_TRUE(calligraphy.DrawLine({100, 800}, {900, 800}, 0x00000000FF00FF00ull, 0, false, 20));
    EXPECT_TRUE(IsNear(Pixel(*bitmap, 50, 80), 0xFF00FF00)) << std::hex << Pixel(*bitmap, 50, 80);

    ASSERT_TRUE(calligraphy.DrawHighlight({2000, 200, 3000, 1000}));
    // 0x7F4992C3 premultiplied.
    EXPECT_TRUE(IsNear(Pixel(*bitmap, 250, 60), 0x7F244861, 3)) << std::hex << Pixel(*bitmap, 250, 60);
    // The top four bits 0x1 mark no colour. The rectangle starts at pixel 320, right of the
    // highlight's end at 300, so the sampled pixel has had no other paint.
    calligraphy._FillRect({3200, 200, 3500, 1000}, 0x1000000000000000ull);
    EXPECT_EQ(Pixel(*bitmap, 330, 60), 0u) << "no colour paints nothing";
}

}  // namespace
