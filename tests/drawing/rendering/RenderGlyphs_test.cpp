// Glyphs laid from the glyph cache look as their outlines filled in place would, under
// any transform and style the calligraphy draws with; text too small to read becomes a
// line of the same ink in the band its letters would blur; a context that keeps vectors
// gets outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/rendering/GlyphFlattening.h"
#include "drawing/rendering/RenderGlyphs.h"
#include "drawing/rendering/RenderState.h"
#include "platform/graphics/CBitmapContext.h"
#include "platform/graphics/CPdfContext.h"
#include "platform/text/CFontCatalog.h"
#include "tests/drawing/support/PaintTestSupport.h"

namespace {

using namespace Present::Rendering;

constexpr int kWidth = 480;
constexpr int kHeight = 160;

std::optional<CFontFace> Face(double size)
{
    static std::unique_ptr<CFontCatalog> catalog = CFontCatalog::Create();
    return catalog ? catalog->FindFont("DejaVu Sans", size) : std::nullopt;
}

// The glyphs of the text from the origin, each after the one before by its advance.
std::vector<PlacedGlyph> Placed(const CFontFace& face, std::u32string_view text, Point origin)
{
    std::vector<PlacedGlyph> glyphs;
    double x = origin.x;
    for (const char32_t c : text) {
        const GlyphIndex glyph = face.GlyphForChar(c);
        glyphs.push_back({glyph, Point(float(x), origin.y)});
        x += face.Advance(glyph).value_or(0);
    }
    return glyphs;
}

// The reference: each glyph's outline filled in place, as the calligraphy always did.
struct PathSink {
    CGraphicsContext& context;
    double x;
    double y;
    void MoveTo(double dx, double dy) { context.MoveTo(x + dx, y + dy); }
    void LineTo(double dx, double dy) { context.LineTo(x + dx, y + dy); }
    void Close() { context.ClosePath(); }
};

void FillInPlace(CGraphicsContext& context, const CFontFace& face, const std::vector<PlacedGlyph>& glyphs,
                 const GlyphStyle& style)
{
    for (const PlacedGlyph& placed : glyphs) {
        const std::optional<CGlyphPath> outline = face.Outline(placed.glyph);
        if (!outline)
            continue;
        context.BeginPath();
        PathSink sink{context, placed.origin.x, placed.origin.y};
        FlattenOutline(*outline, style.lean, sink);
        if (style.bold) {
            _SetSolidLine(&context, float(_GetBoldStrokeWidth(*outline)));
            context.FillStrokePath(GFillRule::EvenOdd);
        } else {
            context.FillPath(style.evenOdd ? GFillRule::EvenOdd : GFillRule::NonZero);
        }
    }
}

// A bitmap with user space y downward (flipped) or upward, at a scale.
std::unique_ptr<CBitmapContext> Bitmap(bool flipped, double scale)
{
    std::unique_ptr<CBitmapContext> bitmap =
        flipped ? plv_test::FlippedBitmap(kWidth, kHeight) : CBitmapContext::Create(kWidth, kHeight);
    bitmap->ScaleBy(scale, scale);
    bitmap->SetRGBFillColor(0.1, 0.2, 0.6, 1);
    bitmap->SetRGBStrokeColor(0.1, 0.2, 0.6, 1);
    return bitmap;
}

// Compared as the picture tests compare: the share of pixels with a channel more than 24
// apart, and the mean difference of a channel, both over the pixels the text inks.
struct Difference {
    double farShare = 0;
    double mean = 0;
    double inked = 0;
};

Difference Compare(const CBitmapContext& a, const CBitmapContext& b)
{
    Difference difference;
    double sum = 0, far = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = plv_test::Pixel(a, x, y), q = plv_test::Pixel(b, x, y);
            if (p == 0 && q == 0)
                continue;
            int largest = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
                largest = std::max(largest, d);
                sum += d;
            }
            far += largest > 24 ? 1 : 0;
            difference.inked += 1;
        }
    }
    difference.farShare = far / std::max(difference.inked, 1.0);
    difference.mean = sum / std::max(4 * difference.inked, 1.0);
    return difference;
}

TEST(RenderGlyphs, CachedGlyphsLookAsTheirOutlinesFilledInPlace)
{
    struct Case {
        const char* name;
        bool flipped;
        double scale;
        GlyphStyle style;
        Point origin;
    };
    // One cache serves every row, so a style or transform that reused another's glyphs
    // would show here.
    const Case cases[] = {
        {"screen", true, 1, {}, {10.3f, 60.7f}},
        {"zoomed out", true, 0.37, {}, {30.1f, 200.45f}},
        {"zoomed in", true, 2.5, {}, {4.6f, 30.2f}},
        {"italic", true, 1, {0.4f, true, false}, {10.3f, 60.7f}},
        {"bold", true, 1, {0, true, true}, {10.3f, 60.7f}},
        {"bold italic zoomed out", true, 0.6, {0.4f, true, true}, {12.9f, 100.1f}},
        {"upright bitmap", false, 1, {}, {10.3f, 60.7f}},
    };
    std::optional<CFontFace> face = Face(18);
    ASSERT_TRUE(face);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PlacedGlyph> glyphs = Placed(*face, U"Maps gather ideas, 1.2.3 Wag", c.origin);
        std::unique_ptr<CBitmapContext> cached = Bitmap(c.flipped, c.scale);
        std::unique_ptr<CBitmapContext> filled = Bitmap(c.flipped, c.scale);
        // Twice: the second run is laid wholly from the cache.
        _DrawGlyphs(cached.get(), *face, glyphs, c.style);
        const size_t held = GlyphCache::Shared().HeldBytes();
        cached = Bitmap(c.flipped, c.scale);
        _DrawGlyphs(cached.get(), *face, glyphs, c.style);
        EXPECT_EQ(GlyphCache::Shared().HeldBytes(), held);
        FillInPlace(*filled, *face, glyphs, c.style);
        const Difference difference = Compare(*cached, *filled);
        EXPECT_GT(difference.inked, 300) << "the text is drawn";
        EXPECT_LE(difference.farShare, 0.01);
        EXPECT_LT(difference.mean, 2);
    }
}

// The ink of the picture: the coverage summed over every pixel, and the rows it lies in.
struct Ink {
    double total = 0;
    int top = kHeight;
    int bottom = -1;
};

Ink InkOf(const CBitmapContext& bitmap)
{
    Ink ink;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t alpha = plv_test::Pixel(bitmap, x, y) >> 24;
            ink.total += alpha / 255.0;
            if (alpha > 0) {
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

TEST(RenderGlyphs, TextTooSmallToReadIsALineOfItsInk)
{
    // 18 points at 8 %: an em of 1.44 pixels.
    constexpr double kScale = 0.08;
    std::optional<CFontFace> face = Face(18);
    ASSERT_TRUE(face);
    std::u32string text;
    for (int i = 0; i < 8; ++i)
        text += U"budget review quality ";
    const Point origin{40, 1000};
    const std::vector<PlacedGlyph> glyphs = Placed(*face, text, origin);
    std::unique_ptr<CBitmapContext> line = Bitmap(true, kScale);
    std::unique_ptr<CBitmapContext> filled = Bitmap(true, kScale);
    _DrawGlyphs(line.get(), *face, glyphs, GlyphStyle{});
    FillInPlace(*filled, *face, glyphs, GlyphStyle{});
    const Ink drawn = InkOf(*line), expected = InkOf(*filled);
    ASSERT_GT(expected.total, 10);
    EXPECT_NEAR(drawn.total, expected.total, expected.total * 0.15) << "the same ink";
    // Between the baseline and the height of the lower-case letters.
    const double baseline = origin.y * kScale;
    const double band = face->Metrics().xHeight * kScale;
    EXPECT_GE(drawn.top, int(std::floor(baseline - band)));
    EXPECT_LE(drawn.bottom, int(std::ceil(baseline)));
    EXPECT_GE(drawn.top, expected.top);
    EXPECT_LE(drawn.bottom, expected.bottom);
}

TEST(RenderGlyphs, AContextOfVectorsGetsOutlinesAndNothingIsKept)
{
    std::optional<CFontFace> face = Face(18);
    ASSERT_TRUE(face);
    std::unique_ptr<CPdfContext> pdf = CPdfContext::Create(GRect{0, 0, 200, 100});
    ASSERT_NE(pdf, nullptr);
    ASSERT_TRUE(pdf->BeginPage());
    GlyphCache::Shared().Clear();
    _DrawGlyphs(pdf.get(), *face, Placed(*face, U"Maps", Point(10, 50)), GlyphStyle{});
    EXPECT_EQ(GlyphCache::Shared().HeldBytes(), 0u);
    EXPECT_TRUE(pdf->IsSound());
}

}  // namespace
