/*
 * Tests font lookup against the fonts installed on the machine, so the DejaVu and Liberation
 * families must be present. A single catalog serves the whole suite, and Find takes faces from it
 * for the tests to question. From lookup by family and style the tests go on to fallback for
 * missing characters and to text advances, which build on both.
 */
#include "platform/text/CFontCatalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class CFontCatalogTest : public ::testing::Test {
protected:
    // The catalog is created once for all the tests and held as a raw pointer, which
    // TearDownTestSuite deletes.
    static void SetUpTestSuite() { s_catalog = CFontCatalog::Create().release(); }
    static void TearDownTestSuite()
    {
        delete s_catalog;
        s_catalog = nullptr;
    }
    // A failed assertion here skips the test body, so no test uses a null catalog.
    void SetUp() override { ASSERT_NE(s_catalog, nullptr); }

    // Looks a family up at 12 pt. A miss is recorded as a failure and DejaVu Sans stands in, since
    // a function that returns a value can't use the ASSERT macros to leave early.
    static CFontFace Find(const std::string& family, FontStyle style = {})
    {
        std::optional<CFontFace> font = s_catalog->FindFont(family, 12, style);
        EXPECT_TRUE(font.has_value()) << family;
        return font ? *font : *s_catalog->FindFont("DejaVu Sans", 12);
    }

    static CFontCatalog* s_catalog;
};

CFontCatalog* CFontCatalogTest::s_catalog = nullptr;

TEST_F(CFontCatalogTest, FamiliesResolveToInstalledOrMetricCompatibleFaces)
{
    // Helvetica has two metric-compatible faces; which one answers depends on what the
    // machine has installed (the window manager's packages bring the second).
    const struct {
        const char* requested;
        std::vector<std::string> families;
    } cases[] = {
        {"DejaVu Sans", {"DejaVu Sans"}},
        {"dejavu sans", {"DejaVu Sans"}},
        {"Liberation Serif", {"Liberation Serif"}},
        {"Arial", {"Liberation Sans"}},
        {"Helvetica", {"Liberation Sans", "Nimbus Sans"}},
        {"Times New Roman", {"Liberation Serif"}},
        {"Courier New", {"Liberation Mono"}},
    };
    for (const auto& c : cases) {
        const CFontFace font = Find(c.requested);
        // The face reports its own family, not the requested one, so a substitution is visible
        // here.
        EXPECT_THAT(c.families, testing::Contains(font.FamilyName())) << c.requested;
        EXPECT_FALSE(font.IsBold()) << c.requested;
        EXPECT_FALSE(font.IsItalic()) << c.requested;
        EXPECT_DOUBLE_EQ(font.PointSize(), 12);
    }
}

TEST_F(CFontCatalogTest, UnknownOrEmptyFamilyGivesAnInstalledDefaultFace)
{
    const std::vector<std::string> families = s_catalog->FamilyNames();
    for (const char* requested : {"No Such Family Anywhere", ""}) {
        const CFontFace font = Find(requested);
        EXPECT_NE(std::find(families.begin(), families.end(), font.FamilyName()), families.end()) << requested;
        // Glyph 0 is the missing glyph, so the default face must really be able to show a letter.
        EXPECT_NE(font.GlyphForChar(U'A'), 0u) << requested;
    }
}

TEST_F(CFontCatalogTest, StylesSelectTheirFaces)
{
    const struct {
        const char* family;
        FontStyle style;
        const char* styleName;
    } cases[] = {
        {"DejaVu Sans", {true, false}, "Bold"},
        {"DejaVu Sans", {false, true}, "Oblique"},
        {"Arial", {true, true}, "Bold Italic"},
        {"Liberation Serif", {false, true}, "Italic"},
    };
    for (const auto& c : cases) {
        const CFontFace font = Find(c.family, c.style);
        EXPECT_EQ(font.StyleName(), c.styleName) << c.family;
        EXPECT_EQ(font.IsBold(), c.style.bold) << c.family;
        EXPECT_EQ(font.IsItalic(), c.style.italic) << c.family;
    }
    // The bold face really is another face: DejaVu Sans Bold's "H" is wider.
    const CFontFace bold = Find("DejaVu Sans", {true, false});
    // In font units, where 2048 make an em. At 12 pt this is about 1004 hundredths of a point,
    // against 902 for the regular face's H in the advances test below.
    EXPECT_EQ(bold.AdvanceInUnits(bold.GlyphForChar(U'H')), 1714);
}

TEST_F(CFontCatalogTest, SizesOutsideTheUsableRangeAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Covers zero, negative, not-a-number and infinite sizes. The upper limit itself is still
    // allowed, as is a size as small as 0.01.
    for (double size : {0.0, -12.0, nan, inf, -inf, CFontFace::kMaxPointSize * 2})
        EXPECT_FALSE(s_catalog->FindFont("DejaVu Sans", size).has_value()) << size;
    EXPECT_TRUE(s_catalog->FindFont("DejaVu Sans", CFontFace::kMaxPointSize).has_value());
    EXPECT_TRUE(s_catalog->FindFont("DejaVu Sans", 0.01).has_value());
}

TEST_F(CFontCatalogTest, FamilyListIsSortedUniqueAndMatchesHasFamily)
{
    const std::vector<std::string> families = s_catalog->FamilyNames();
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    // Looks only at neighbours, which finds every duplicate because the list is sorted.
    EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end());
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Liberation Mono"}) {
        EXPECT_NE(std::find(families.begin(), families.end(), family), families.end()) << family;
        EXPECT_TRUE(s_catalog->HasFamily(family)) << family;
    }
    // A substitute is not an installed family.
    EXPECT_FALSE(s_catalog->HasFamily("Arial"));
    EXPECT_FALSE(s_catalog->HasFamily(""));
}

TEST_F(CFontCatalogTest, MissingCharacterComesFromAFallbackFace)
{
    const CFontFace liberation = Find("Liberation Sans");
    // The test needs a character that this face lacks; if the face had it, no fallback would
    // happen.
    ASSERT_EQ(liberation.GlyphForChar(U'\u2200'), 0u);

    const ResolvedGlyph own = s_catalog->ResolveGlyph(liberation, U'A');
    // A character the font has stays with the font; comparing file paths tells whether the same
    // face answered.
    EXPECT_EQ(own.font.FilePath(), liberation.FilePath());
    EXPECT_EQ(own.glyph, liberation.GlyphForChar(U'A'));

    const ResolvedGlyph forAll = s_catalog->ResolveGlyph(liberation, U'\u2200');
    EXPECT_NE(forAll.font.FilePath(), liberation.FilePath());
    EXPECT_NE(forAll.glyph, 0u);
    // The glyph number belongs to the face returned with it and means nothing in the face that was
    // asked, so the two must be used together.
    EXPECT_EQ(forAll.glyph, forAll.font.GlyphForChar(U'\u2200'));
    EXPECT_DOUBLE_EQ(forAll.font.PointSize(), 12);
    // Asked again, the cached answer is the same.
    EXPECT_EQ(s_catalog->ResolveGlyph(liberation, U'\u2200').font.FilePath(), forAll.font.FilePath());

    // No installed face has a character of plane 16's private use area.
    const ResolvedGlyph nowhere = s_catalog->ResolveGlyph(liberation, U'\U0010FFFD');
    // When no face can help, the result is the font that was asked, with glyph 0.
    EXPECT_EQ(nowhere.font.FilePath(), liberation.FilePath());
    EXPECT_EQ(nowhere.glyph, 0u);
}

TEST_F(CFontCatalogTest, AdvancesInCentipointsFollowRoundedRunningPositions)
{
    // Font-unit advances of "Hello" at 2048 units per em, at 12 pt.
    EXPECT_EQ(s_catalog->AdvancesInCentipoints(Find("DejaVu Sans"), U"Hello"),
              (std::vector<std::int32_t>{902, 739, 333, 333, 735}));
    // Each advance is the difference between rounded running positions, so rounding errors don't
    // add up. H ends at 866.6, rounded to 867, and e at 1533.98, rounded to 1534, which leaves
    // 667. The two l's are 266.6 wide each but end at 1801 and 2067, giving 267 and 266.
    EXPECT_EQ(s_catalog->AdvancesInCentipoints(Find("Arial"), U"Hello"),
              (std::vector<std::int32_t>{867, 667, 267, 266, 668}));
    EXPECT_TRUE(s_catalog->AdvancesInCentipoints(Find("Arial"), U"").empty());
}

TEST_F(CFontCatalogTest, AdvancesMeasureFallbackAndMissingCharacters)
{
    const CFontFace liberation = Find("Liberation Sans");
    const ResolvedGlyph forAll = s_catalog->ResolveGlyph(liberation, U'\u2200');
    const std::vector<std::int32_t> advances = s_catalog->AdvancesInCentipoints(liberation, U"\u2200\U0010FFFD");
    ASSERT_EQ(advances.size(), 2u);
    // The first advance starts from position 0, so it is simply the fallback glyph's own width,
    // rounded.
    EXPECT_EQ(advances[0], std::lround(*forAll.font.Advance(forAll.glyph) * 100));
    // A character that no face has measures as the font's missing-glyph box (1536 units).
    const double missing = 1536 * 12.0 / 2048;
    // The sum is compared because the second advance depends on where the first one ended. The box
    // adds 1536 * 12 / 2048 = 9 points, or 900 hundredths.
    EXPECT_EQ(advances[0] + advances[1], std::lround((*forAll.font.Advance(forAll.glyph) + missing) * 100));
}

}  // namespace
