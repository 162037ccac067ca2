/*
 * Checks the fonts a catalog finds, DejaVu Sans and Liberation Sans at 12 pt, against numbers
 * known for these two fonts: glyph indices, advances, metrics, Panose bytes and outlines. Most
 * values are tested twice, first in font units and then in points, where a point value is the unit
 * value times 12 / 2048. The fixture shares one catalog across the suite and gives each test its
 * own two faces. The last tests draw through cairo with the face's file and then measure again,
 * and open files and sizes that must give no font.
 */
#include "platform/text/CFontCatalog.h"
#include "platform/text/CFreeTypeLibrary.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/support/PlvTempFolder.h"

namespace {

class CFontFaceTest : public ::testing::Test {
protected:
    // The raw pointer takes over ownership from the smart pointer here, so TearDownTestSuite has
    // to delete it. Building the catalog once spares each test a search of its own.
    static void SetUpTestSuite() { s_catalog = CFontCatalog::Create().release(); }
    static void TearDownTestSuite()
    {
        delete s_catalog;
        s_catalog = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // both faces without checking them.
        ASSERT_NE(s_catalog, nullptr);
        std::optional<CFontFace> dejavu = s_catalog->FindFont("DejaVu Sans", 12);
        std::optional<CFontFace> liberation = s_catalog->FindFont("Liberation Sans", 12);
        ASSERT_TRUE(dejavu && liberation);
        // The numbers expected below belong to these exact families. A face of another family
        // would fail here, by name, rather than later as a puzzling wrong width.
        ASSERT_EQ(dejavu->FamilyName(), "DejaVu Sans");
        ASSERT_EQ(liberation->FamilyName(), "Liberation Sans");
        m_dejavu.emplace(*dejavu);
        m_liberation.emplace(*liberation);
    }

    static CFontCatalog* s_catalog;
    std::optional<CFontFace> m_dejavu;
    std::optional<CFontFace> m_liberation;
};

CFontCatalog* CFontFaceTest::s_catalog = nullptr;

TEST_F(CFontFaceTest, GlyphForCharacterIsZeroWhenTheFaceHasNone)
{
    EXPECT_EQ(m_dejavu->GlyphForChar(U'H'), 43u);
    EXPECT_EQ(m_dejavu->GlyphForChar(U'\u2200'), 3211u);
    EXPECT_EQ(m_liberation->GlyphForChar(U'H'), 43u);
    // Liberation Sans has no U+2200 while DejaVu Sans does, so the same character tells a real
    // lookup from a missing one. Glyph 0 is the font's "missing glyph" entry.
    EXPECT_EQ(m_liberation->GlyphForChar(U'\u2200'), 0u);
    // Not in any face, a lone surrogate, and beyond Unicode.
    for (char32_t c : {U'\U0010FFFD', char32_t(0xD800), char32_t(0x110000), char32_t(0xFFFFFFFF)})
        EXPECT_EQ(m_dejavu->GlyphForChar(c), 0u) << static_cast<unsigned long>(c);
}

TEST_F(CFontFaceTest, AdvancesInFontUnitsAndPoints)
{
    // The units stand in the order of the letters of "Hello", so the third and fourth are equal:
    // both are "l". For the DejaVu "H", 1540 units at 12 pt are 1540 * 12 / 2048 = 9.0234375
    // points.
    const struct {
        const CFontFace& font;
        std::vector<std::int32_t> units;
    } cases[] = {
        {*m_dejavu, {1540, 1260, 569, 569, 1253}},
        {*m_liberation, {1479, 1139, 455, 455, 1139}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.font.UnitsPerEm(), 2048) << c.font.FamilyName();
        const std::u32string_view text = U"Hello";
        for (std::size_t i = 0; i < text.size(); ++i) {
            const GlyphIndex glyph = c.font.GlyphForChar(text[i]);
            EXPECT_EQ(c.font.AdvanceInUnits(glyph), c.units[i]) << c.font.FamilyName() << " " << i;
            // A missing advance turns into -1, which matches no expected width, so it is reported
            // as a mismatch and the loop goes on.
            EXPECT_DOUBLE_EQ(c.font.Advance(glyph).value_or(-1), c.units[i] * 12.0 / 2048);
        }
    }
    // The glyph count is the first index the face does not have.
    EXPECT_FALSE(m_dejavu->AdvanceInUnits(m_dejavu->GlyphCount()).has_value());
    // Valid indices run from 0 to the count less one; the count itself must be refused in units
    // and in points alike.
    EXPECT_FALSE(m_dejavu->Advance(m_dejavu->GlyphCount()).has_value());
    EXPECT_TRUE(m_dejavu->AdvanceInUnits(m_dejavu->GlyphCount() - 1).has_value());
}

TEST_F(CFontFaceTest, MetricsInFontUnitsWithTheirSignConventions)
{
    // Descent is a positive depth below the baseline, but the underline position is negative when
    // it lies below. Code that combines the two has to mind the difference.
    const struct {
        const CFontFace& font;
        FontMetrics units;
    } cases[] = {
        // DejaVu Sans records no cap or x-height: they come from the tops of "H" and "x".
        {*m_dejavu, {1901, 483, 0, 1493, 1120, -85, 90}},
        {*m_liberation, {1854, 434, 67, 1409, 1082, -142, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font.FamilyName());
        const FontMetrics& m = c.font.MetricsInUnits();
        EXPECT_EQ(m.ascent, c.units.ascent);
        EXPECT_EQ(m.descent, c.units.descent);
        EXPECT_EQ(m.leading, c.units.leading);
        EXPECT_EQ(m.capHeight, c.units.capHeight);
        EXPECT_EQ(m.xHeight, c.units.xHeight);
        EXPECT_EQ(m.underlinePosition, c.units.underlinePosition);
        EXPECT_EQ(m.underlineThickness, c.units.underlineThickness);

        // Points per font unit: the fixture's 12 pt over 2048 units per em. The DejaVu ascent of
        // 1901 becomes about 11.14 points, and its underline position of -85 about -0.498, sign
        // kept.
        const double scale = 12.0 / 2048;
        const FontMetrics points = c.font.Metrics();
        EXPECT_DOUBLE_EQ(points.ascent, m.ascent * scale);
        EXPECT_DOUBLE_EQ(points.descent, m.descent * scale);
        EXPECT_DOUBLE_EQ(points.leading, m.leading * scale);
        EXPECT_DOUBLE_EQ(points.capHeight, m.capHeight * scale);
        EXPECT_DOUBLE_EQ(points.xHeight, m.xHeight * scale);
        EXPECT_DOUBLE_EQ(points.underlinePosition, m.underlinePosition * scale);
        EXPECT_DOUBLE_EQ(points.underlineThickness, m.underlineThickness * scale);
    }
}

TEST_F(CFontFaceTest, PanoseComesFromTheFace)
{
    // The two fonts agree in the first three and last three bytes, so only the middle four would
    // reveal an answer taken from the wrong face.
    EXPECT_EQ(m_dejavu->Panose(), (PanoseBytes{2, 11, 6, 3, 3, 8, 4, 2, 2, 4}));
    EXPECT_EQ(m_liberation->Panose(), (PanoseBytes{2, 11, 6, 4, 2, 2, 2, 2, 2, 4}));
}

TEST_F(CFontFaceTest, OutlineOfOIsTwoClosedContoursInsideTheGlyphBox)
{
    const GlyphIndex glyph = m_dejavu->GlyphForChar(U'O');
    const std::optional<CGlyphPath> units = m_dejavu->OutlineInUnits(glyph);
    ASSERT_TRUE(units.has_value());

    // The walk keeps the start of the current contour, the last point reached and whether a
    // contour is open. With these it can tell that contours neither overlap nor stay unclosed.
    int contours = 0;
    GlyphPoint start;
    GlyphPoint pen;
    bool open = false;
    for (const GlyphPathElement& element : units->Elements()) {
        if (element.op == GlyphPathOp::MoveTo) {
            EXPECT_FALSE(open) << "contour " << contours << " left open";
            start = element.points[0];
            open = true;
            ++contours;
        } else if (element.op == GlyphPathOp::Close) {
            EXPECT_TRUE(open);
            // The pen still holds the end of the last segment, so the outline must draw back to
            // its start itself and not leave the final stretch to the Close.
            EXPECT_EQ(pen, start) << "contour " << contours << " does not return to its start";
            open = false;
        } else {
            ASSERT_TRUE(open) << "segment outside a contour";
        }
        for (std::size_t i = 0; i < element.PointCount(); ++i) {
            const GlyphPoint& p = element.points[i];
            // y-up: the letter stands on the baseline, below the ascent.
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, *m_dejavu->AdvanceInUnits(glyph));
            // Round letters reach slightly past the baseline and the cap height, hence 30 units of
            // slack at both ends: for DejaVu Sans, y may run from -30 to 1493 + 30 = 1523.
            EXPECT_GE(p.y, -30);
            EXPECT_LE(p.y, m_dejavu->MetricsInUnits().capHeight + 30);
        }
        // An element without points leaves the pen where it was; without this check the unsigned
        // count less one would wrap round to a huge index.
        if (element.PointCount() > 0)
            pen = element.points[element.PointCount() - 1];
    }
    EXPECT_FALSE(open);
    // One contour is the outer edge of the letter, the other its hole.
    EXPECT_EQ(contours, 2);

    // In points: the same path scaled to 12 pt.
    const std::optional<CGlyphPath> points = m_dejavu->Outline(glyph);
    ASSERT_TRUE(points.has_value());
    // Sizes and then operations must match before points are compared, because the loops index
    // both paths by the counts of the unit path.
    ASSERT_EQ(points->Elements().size(), units->Elements().size());
    for (std::size_t e = 0; e < units->Elements().size(); ++e) {
        const GlyphPathElement& u = units->Elements()[e];
        const GlyphPathElement& p = points->Elements()[e];
        ASSERT_EQ(p.op, u.op);
        for (std::size_t i = 0; i < u.PointCount(); ++i) {
            EXPECT_DOUBLE_EQ(p.points[i].x, u.points[i].x * 12 / 2048);
            EXPECT_DOUBLE_EQ(p.points[i].y, u.points[i].y * 12 / 2048);
        }
    }
}

TEST_F(CFontFaceTest, OutlinesOfBlankAndUnknownGlyphs)
{
    const std::optional<CGlyphPath> space = m_dejavu->OutlineInUnits(m_dejavu->GlyphForChar(U' '));
    ASSERT_TRUE(space.has_value());
    // A blank glyph exists and has an empty path, whereas an unknown index gives no path at all.
    // Callers can thus skip a space without taking it for an error.
    EXPECT_TRUE(space->IsEmpty());
    EXPECT_FALSE(m_dejavu->OutlineInUnits(m_dejavu->GlyphCount()).has_value());
    EXPECT_FALSE(m_dejavu->Outline(0xFFFFFFFF).has_value());
}

// Cairo sets its own size and a slant or flip of the text on the FreeType face it draws
// with; the outlines and advances the face gives afterwards are still the design's.
TEST_F(CFontFaceTest, TextWrittenThroughCairoLeavesOutlinesAndAdvancesAsDesigned)
{
    const GlyphIndex glyph = m_dejavu->GlyphForChar(U'P');
    // Taken before cairo touches the face, as the measure for the comparison afterwards.
    const std::optional<CGlyphPath> outline = m_dejavu->OutlineInUnits(glyph);
    const std::optional<std::int32_t> advance = m_dejavu->AdvanceInUnits(glyph);
    ASSERT_TRUE(outline && advance);

    cairo_font_face_t* face = CFontFile::NewCairoFace(m_dejavu->SharedFile());
    ASSERT_NE(face, nullptr);
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 64), &cairo_surface_destroy);
    cairo_t* cairo = cairo_create(surface.get());
    cairo_set_font_face(cairo, face);
    // The cairo context holds its own reference to the face from cairo_set_font_face on, so the
    // local one can be dropped before drawing.
    cairo_font_face_destroy(face);
    // An italic run written at 44 pt on a page scaled to 70 %, y running downward.
    cairo_scale(cairo, 0.7, 0.7);
    cairo_matrix_t matrix;
    // With y running downward, the negative third number leans the text to the right: a point one
    // em above the baseline has y = -1 and moves by 0.4 * 44 = 17.6.
    cairo_matrix_init(&matrix, 44, 0, -0.4 * 44, 44, 0, 0);
    cairo_set_font_matrix(cairo, &matrix);
    // After the 0.7 scale the glyph's origin lands at (7, 35), well within the 64 by 64 surface.
    const cairo_glyph_t placed{glyph, 10, 50};
    cairo_show_glyphs(cairo, &placed, 1);
    cairo_destroy(cairo);
    // Cairo requires a flush before the pixels of a surface are read directly.
    cairo_surface_flush(surface.get());
    const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    const int bytes = cairo_image_surface_get_stride(surface.get()) * 64;
    // The surface starts out all zero, so a nonzero byte proves that cairo really used the face.
    // Without that the comparison below would show nothing.
    EXPECT_TRUE(std::any_of(pixels, pixels + bytes, [](unsigned char a) { return a != 0; })) << "cairo drew the glyph";

    const std::optional<CGlyphPath> after = m_dejavu->OutlineInUnits(glyph);
    ASSERT_TRUE(after.has_value());
    ASSERT_EQ(after->Elements().size(), outline->Elements().size());
    for (std::size_t e = 0; e < outline->Elements().size(); ++e) {
        const GlyphPathElement& was = outline->Elements()[e];
        const GlyphPathElement& now = after->Elements()[e];
        EXPECT_EQ(now.op, was.op) << e;
        for (std::size_t i = 0; i < was.PointCount(); ++i)
            EXPECT_EQ(now.points[i], was.points[i]) << "element " << e << " point " << i;
    }
    EXPECT_EQ(m_dejavu->AdvanceInUnits(glyph), advance);
}

TEST_F(CFontFaceTest, UnusableFilesAndSizesGiveNoFont)
{
    std::shared_ptr<CFreeTypeLibrary> library = CFreeTypeLibrary::Create();
    ASSERT_NE(library, nullptr);
    const std::string font = m_dejavu->FilePath();
    // In turn: a path that does not exist, a file that is not a font, an index past the only face
    // in the file, and a negative index, which FreeType itself takes as a request to probe the
    // file.
    const struct {
        std::string path;
        int index;
    } cases[] = {
        {(PlvSourceTree() / "no/such/font.ttf").string(), 0},
        {(PlvSourceTree() / "tests/platform/text/CMakeLists.txt").string(), 0},
        {font, 1},
        {font, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFontFile::Open(library, c.path, c.index), nullptr) << c.path << " " << c.index;
    EXPECT_EQ(CFontFile::Open(nullptr, font, 0), nullptr);

    const std::shared_ptr<CFontFile> file = CFontFile::Open(library, font, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FamilyName(), "DejaVu Sans");
    EXPECT_FALSE(CFontFace::Make(nullptr, 12).has_value());
    EXPECT_FALSE(CFontFace::Make(file, 0).has_value());
    // A fractional size is kept as it is: 7.5 pt gives 7.5 / 2048 points per unit, not the scale
    // of 7 or 8 pt.
    EXPECT_DOUBLE_EQ(CFontFace::Make(file, 7.5).value().Scale(), 7.5 / 2048);
}

}  // namespace
