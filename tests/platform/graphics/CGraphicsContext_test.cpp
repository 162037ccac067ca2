// Drawing operations of the graphics contexts, checked on the pixels of small bitmaps in
// y-up user space: paths, fill rules, strokes with dashes, clips, colours kept with the
// state, tiles, gradients without extension and layers.
#include "platform/graphics/CGraphicsContext.h"

#include <gtest/gtest.h>

#include "platform/graphics/CBitmapContext.h"
#include "platform/graphics/CCoverageContext.h"
#include "platform/graphics/CGraphicsLayer.h"
#include "platform/graphics/CPdfContext.h"
#include "tests/platform/graphics/support/GraphicsTestPixels.h"

using namespace plv_test;

namespace {

constexpr uint32_t kOpaqueBlack = 0xff000000;

// Adds one closed contour to the current path without beginning a new one, so that calls can be
// stacked into a single fill. The direction matters to the non-zero rule, which adds up the turns
// around a point. With y up, going up, right and then down is clockwise: (2, 2), (2, 18), (18,
// 18), (18, 2) for a side of 16.
void AddSquare(CGraphicsContext& context, double x, double y, double side, bool clockwise)
{
    context.MoveTo(x, y);
    if (clockwise) {
        context.LineTo(x, y + side);
        context.LineTo(x + side, y + side);
        context.LineTo(x + side, y);
    } else {
        context.LineTo(x + side, y);
        context.LineTo(x + side, y + side);
        context.LineTo(x, y + side);
    }
    context.ClosePath();
}

TEST(CGraphicsContext, FillRulesDecideWhetherAnInnerContourIsAHole)
{
    for (const GFillRule rule : {GFillRule::NonZero, GFillRule::EvenOdd}) {
        auto bitmap = CBitmapContext::Create(20, 20);
        bitmap->SetRGBFillColor(1, 0, 0, 1);
        bitmap->BeginPath();
        AddSquare(*bitmap, 2, 2, 16, true);
        // Both squares turn the same way, so a point in the inner one is wound twice: non-zero
        // fills it, while even-odd sees an even count and leaves a hole. With opposite directions
        // the windings would cancel and both rules would show the hole.
        AddSquare(*bitmap, 6, 6, 8, true);
        bitmap->FillPath(rule);
        EXPECT_EQ(PixelAtPoint(*bitmap, 3, 3), kRed);
        EXPECT_EQ(PixelAtPoint(*bitmap, 10, 10), rule == GFillRule::EvenOdd ? kClear : kRed);
        EXPECT_EQ(PixelAtPoint(*bitmap, 1, 1), kClear);
    }
}

TEST(CGraphicsContext, FillAndStrokeOfOnePathUseTheirOwnColours)
{
    auto bitmap = CBitmapContext::Create(20, 20);
    bitmap->SetRGBFillColor(0, 0, 1, 1);
    bitmap->SetRGBStrokeColor(0, 1, 0, 1);
    // The stroke is centred on the outline, so along the left edge at x 4 it covers x 3..5. The
    // sample at 4.5 lies inside the filled rectangle too, and its green shows that the stroke is
    // painted over the fill.
    bitmap->SetLineWidth(2);
    bitmap->BeginPath();
    bitmap->AddRect({4, 4, 12, 12});
    bitmap->FillStrokePath();
    EXPECT_EQ(PixelAtPoint(*bitmap, 10, 10), kBlue);
    EXPECT_EQ(PixelAtPoint(*bitmap, 4.5, 10), kGreen);
    EXPECT_EQ(PixelAtPoint(*bitmap, 2, 10), kClear);
}

TEST(CGraphicsContext, DashesLeaveGapsAndSolidLinesNone)
{
    auto bitmap = CBitmapContext::Create(24, 8);
    bitmap->SetLineWidth(2);
    const double dashes[] = {4, 4};
    // Four units on and four off along the line: dashes at x 0..4, 8..12 and 16..20, gaps between
    // them. The samples keep to the middle pixels of each stretch, away from the dash ends.
    bitmap->SetLineDash(dashes, 2);
    bitmap->BeginPath();
    bitmap->MoveTo(0, 4);
    bitmap->LineTo(24, 4);
    bitmap->StrokePath();
    for (int x : {1, 2, 9, 10, 17, 18})
        EXPECT_EQ(PixelAtPoint(*bitmap, x + 0.5, 4), kOpaqueBlack) << x;
    for (int x : {5, 6, 13, 14, 21, 22})
        EXPECT_EQ(PixelAtPoint(*bitmap, x + 0.5, 4), kClear) << x;

    const double tooLong[7] = {1, 1, 1, 1, 1, 1, 1};
    bitmap->SetLineDash(tooLong, 7);  // ignored: the dashes above stay
    // No dashes means a solid line again. With the 4, 4 pattern still in force, the sample at x
    // 5.5 below would fall into the gap 4..8.
    bitmap->SetLineDash(nullptr, 0);
    bitmap->BeginPath();
    // At y 1 the stroke covers y 0..2, clear of the dashed line on y 3..5.
    bitmap->MoveTo(0, 1);
    bitmap->LineTo(24, 1);
    bitmap->StrokePath();
    EXPECT_EQ(PixelAtPoint(*bitmap, 5.5, 1), kOpaqueBlack);
}

TEST(CGraphicsContext, ClipsAndColoursEndWithTheirState)
{
    auto bitmap = CBitmapContext::Create(20, 20);
    bitmap->SetRGBFillColor(1, 0, 0, 1);
    bitmap->SaveState();
    bitmap->ClipToRect({0, 0, 10, 20});
    bitmap->SetRGBFillColor(0, 0, 1, 1);
    bitmap->BeginPath();
    // The ellipse is a circle of radius 10 around (10, 10). The point (15, 10) lies inside it and
    // can stay clear only through the clip, while (0.5, 0.5) lies inside the clip but about 13.4
    // from the centre.
    bitmap->AddEllipseInRect({0, 0, 20, 20});
    bitmap->FillPath();
    EXPECT_EQ(bitmap->SaveDepth(), 1);
    bitmap->RestoreState();
    EXPECT_EQ(PixelAtPoint(*bitmap, 5, 10), kBlue);
    EXPECT_EQ(PixelAtPoint(*bitmap, 15, 10), kClear) << "clipped";
    EXPECT_EQ(PixelAtPoint(*bitmap, 0.5, 0.5), kClear) << "outside the ellipse";

    bitmap->BeginPath();
    // This rectangle lies wholly to the right of the clip at x 10, so red here shows that both the
    // clip and the blue fill colour ended with the inner state.
    bitmap->AddRect({12, 8, 4, 4});
    bitmap->FillPath();
    EXPECT_EQ(PixelAtPoint(*bitmap, 14, 10), kRed) << "the fill colour of the outer state is back";
}

TEST(CGraphicsContext, TiledImagesRepeatOverTheClipUpright)
{
    auto bitmap = CBitmapContext::Create(16, 16);
    bitmap->ClipToRect({0, 0, 12, 16});
    // The rectangle places and sizes one tile, and the others continue from it in all directions,
    // also to the left and below.
    bitmap->DrawTiledImage({2, 2, 4, 4}, QuadrantImage(2));
    // Tiles start at x 2, 6, 10, ... and y 2, 6, 10, ...; each has red at its top left.
    EXPECT_EQ(PixelAtPoint(*bitmap, 2.5, 5.5), kRed);
    EXPECT_EQ(PixelAtPoint(*bitmap, 6.5, 9.5), kRed);
    // The tile that covers this point spans -2..2 in both x and y, so the point is in its right
    // and upper half.
    EXPECT_EQ(PixelAtPoint(*bitmap, 1.5, 1.5), kGreen) << "the tile left of the first, its right half";
    EXPECT_EQ(PixelAtPoint(*bitmap, 4.5, 2.5), kYellow);
    EXPECT_EQ(PixelAtPoint(*bitmap, 13, 8), kClear) << "clipped";
}

TEST(CGraphicsContext, GradientsPaintNothingBeyondTheirEnds)
{
    // Each stop is a position from 0 to 1 followed by red, green, blue and alpha: red at the
    // start, blue at the end.
    const GGradientStop stops[] = {{0, 1, 0, 0, 1}, {1, 0, 0, 1, 1}};
    auto bitmap = CBitmapContext::Create(20, 4);
    bitmap->DrawLinearGradient(stops, {4, 0}, {16, 0});
    EXPECT_EQ(PixelAtPoint(*bitmap, 2, 2), kClear);
    EXPECT_EQ(PixelAtPoint(*bitmap, 18, 2), kClear);
    // Half a unit into an axis of 12 is about 4 per cent of the way, which leaves red near 244 and
    // blue near 11. The limits 0xe0 (224) and 0x20 (32) leave room for rounding.
    const uint32_t start = PixelAtPoint(*bitmap, 4.5, 2), end = PixelAtPoint(*bitmap, 15.5, 2);
    EXPECT_GT((start >> 16) & 0xff, 0xe0u);
    EXPECT_LT(start & 0xff, 0x20u);
    EXPECT_GT(end & 0xff, 0xe0u);
    EXPECT_LT((end >> 16) & 0xff, 0x20u);

    auto radial = CBitmapContext::Create(20, 20);
    // The circle grows from a point to radius 8. The corner is about 13.4 from the centre and gets
    // no colour.
    radial->DrawRadialGradient(stops, {10, 10}, 0, {10, 10}, 8);
    EXPECT_GT((PixelAtPoint(*radial, 10, 10) >> 16) & 0xff, 0xe0u);
    EXPECT_EQ(PixelAtPoint(*radial, 0.5, 0.5), kClear);
}

TEST(CGraphicsContext, LayersReplayTheirDrawingWhereverTheyAreDrawn)
{
    auto bitmap = CBitmapContext::Create(24, 24);
    // A fractional size is rounded up, so that a width of 7.5 gives 8 whole units.
    auto layer = CGraphicsLayer::Create(*bitmap, {7.5, 8});
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->Width(), 8);
    layer->DrawImage({0, 0, 8, 8}, QuadrantImage(4));
    // The layer is drawn in its own coordinates from 0, 0, and the rectangle decides where it
    // lands; the same layer serves both places. The sample at (11, 11) lies between them, as the
    // first ends at x 10 and the second starts at x 12.
    bitmap->DrawLayerInRect({2, 3, 8, 8}, *layer);
    bitmap->DrawLayerInRect({12, 12, 8, 8}, *layer);
    EXPECT_EQ(PixelAtPoint(*bitmap, 2.5, 10.5), kRed);
    EXPECT_EQ(PixelAtPoint(*bitmap, 9.5, 3.5), kYellow);
    EXPECT_EQ(PixelAtPoint(*bitmap, 12.5, 19.5), kRed);
    EXPECT_EQ(PixelAtPoint(*bitmap, 11, 11), kClear);
    EXPECT_FALSE(CGraphicsLayer::Create(*bitmap, {0, 8}));
    // Finite and positive, but far beyond what an integer width can hold.
    EXPECT_FALSE(CGraphicsLayer::Create(*bitmap, {1e300, 8}));
    EXPECT_FALSE(CGraphicsLayer::Create(*bitmap, {20000, 20000})) << "past the pixel cap";
}

// A shape drawn into coverage and laid onto a bitmap in another colour looks as that
// shape filled there: under the clip, wherever the user transform is, and only onto
// contexts that keep pixels.
TEST(CGraphicsContext, CoverageLaidOntoPixelsLooksAsTheFillItWasTakenFrom)
{
    auto coverage = CCoverageContext::Create(6, 5);
    ASSERT_TRUE(coverage);
    coverage->SetRGBFillColor(0.3, 0.9, 0.1, 1);
    coverage->BeginPath();
    // The rectangle spans x 1..4.5, so columns 1 to 3 are covered whole and column 4 by half,
    // which gives about 128 of 255.
    coverage->AddRect({1, 1, 3.5, 3});
    coverage->FillPath();
    const GCoverage mask = coverage->Coverage();
    EXPECT_EQ(mask.data[2 * mask.stride + 2], 255) << "covered whole, whatever the hue";
    EXPECT_NEAR(mask.data[2 * mask.stride + 4], 128, 1) << "half a pixel";
    EXPECT_EQ(mask.data[0], 0);

    auto laid = CBitmapContext::Create(20, 20);
    auto filled = CBitmapContext::Create(20, 20);
    for (CBitmapContext* bitmap : {laid.get(), filled.get()}) {
        bitmap->ScaleBy(3, 3);
        // The clip is given in scaled units: 3 units of 3 pixels end it at pixel column 9. The
        // shape laid down below starts at column 8, so just its first column may show.
        bitmap->ClipToRect({0, 0, 3, 20});
        bitmap->SetRGBFillColor(0, 0, 1, 1);
    }
    // The mask's top-left pixel on pixel (7, 10) from the top: its rectangle covers
    // x 8..11.5 and rows 11..14 there.
    laid->FillCoverage(mask, 7, 10);
    // With the identity transform one unit is one pixel and y counts rows from the top, so the
    // rectangle can be given in the same pixels as the mask. The clip set earlier stays where it
    // was on the device.
    filled->SetDeviceTransform(GTransform{});
    filled->BeginPath();
    filled->AddRect({8, 11, 3.5, 3});
    filled->FillPath();
    for (int row = 0; row < 20; ++row)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(PixelAt(*laid, x, row), PixelAt(*filled, x, row)) << x << "," << row;
    EXPECT_EQ(PixelAt(*laid, 8, 12), kBlue);
    EXPECT_EQ(PixelAt(*laid, 9, 12), kClear) << "clipped";

    EXPECT_TRUE(laid->DrawsPixels());
    EXPECT_TRUE(coverage->DrawsPixels());
    EXPECT_FALSE(CPdfContext::Create({0, 0, 10, 10})->DrawsPixels());
}

TEST(CGraphicsContext, TheDeviceTransformReadsAndReplacesTheUserSpace)
{
    auto bitmap = CBitmapContext::Create(10, 10);
    const GTransform flipped = bitmap->DeviceTransform();
    EXPECT_EQ(flipped.yy, -1) << "y-up user space over the rows from the top";
    EXPECT_EQ(flipped.y0, 10);
    bitmap->TranslateBy(2, 3);
    bitmap->ScaleBy(2, 2);
    // Moving up by 3 takes y0 from 10 to 7. The scale comes after the move, so it doubles xx and
    // yy and leaves the offsets alone.
    const GTransform moved = bitmap->DeviceTransform();
    EXPECT_EQ(moved.xx, 2);
    EXPECT_EQ(moved.yy, -2);
    EXPECT_EQ(moved.x0, 2);
    EXPECT_EQ(moved.y0, 7);
    // The first transform shifted a pixel to the left and two up: the unit square at
    // (3, 1), on pixel (3, 8) from the top before, lands on pixel (2, 6).
    bitmap->SetDeviceTransform(GTransform{flipped.xx, flipped.yx, flipped.xy, flipped.yy, -1, 8});
    bitmap->BeginPath();
    bitmap->AddRect({3, 1, 1, 1});
    bitmap->FillPath();
    EXPECT_EQ(PixelAt(*bitmap, 2, 6), kOpaqueBlack);
    bitmap->SetDeviceTransform(GTransform{0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(bitmap->IsSound()) << "a transform that cannot be inverted";
}

TEST(CGraphicsContext, WithoutAntialiasingEdgesAreWholePixels)
{
    auto bitmap = CBitmapContext::Create(8, 8);
    bitmap->SetAllowsAntialiasing(false);
    bitmap->BeginPath();
    // The edges at 1.3 and 5.7 cut through pixels, which antialiasing would paint with partial
    // alpha.
    bitmap->AddRect({1.3, 1.3, 4.4, 4.4});
    bitmap->FillPath();
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x) {
            const uint32_t pixel = PixelAt(*bitmap, x, row);
            EXPECT_TRUE(pixel == kClear || pixel == kOpaqueBlack) << x << "," << row;
        }
}

}  // namespace

// White drawn in exclusion inverts what lies under it, twice restores it, and the mode
// ends with its state.
TEST(CGraphicsContext, ExclusionInvertsWhatLiesUnderAndEndsWithItsState)
{
    auto bitmap = CBitmapContext::Create(20, 20);
    bitmap->SetRGBFillColor(0, 0, 0, 1);
    bitmap->BeginPath();
    bitmap->AddRect({0, 0, 20, 20});
    bitmap->FillPath();
    bitmap->SaveState();
    // Exclusion gives s + d - 2sd for each colour channel; with white as the source this is 1 - d,
    // the inverse of what lies below.
    bitmap->SetBlendMode(GBlendMode::Exclusion);
    bitmap->SetRGBFillColor(1, 1, 1, 1);
    bitmap->BeginPath();
    bitmap->AddRect({0, 0, 10, 20});
    // Overlaps the first rectangle on x 5..10. As both belong to one path, the overlap is painted
    // once and turns white; two separate fills would invert it back to black.
    bitmap->AddRect({5, 0, 10, 20});
    bitmap->FillPath();
    // Thin strips at x 0..1 and 12..13, both inside the area already inverted, are painted a
    // second time and return to black.
    for (const double x : {0.5, 12.5}) {
        bitmap->BeginPath();
        bitmap->AddRect({x - 0.5, 0, 1, 20});
        bitmap->FillPath();
    }
    bitmap->RestoreState();
    EXPECT_EQ(PixelAtPoint(*bitmap, 2.5, 10), 0xffffffffu) << "black inverted";
    EXPECT_EQ(PixelAtPoint(*bitmap, 0.5, 10), kOpaqueBlack) << "inverted twice";
    EXPECT_EQ(PixelAtPoint(*bitmap, 12.5, 10), kOpaqueBlack) << "inverted twice";
    EXPECT_EQ(PixelAtPoint(*bitmap, 7.5, 10), 0xffffffffu) << "one path covers its overlap once";

    bitmap->SetRGBFillColor(1, 1, 1, 1);
    // Two passes are needed to tell the modes apart: one white pass over black gives white either
    // way, but a second one in exclusion would turn it black again.
    for (int time = 0; time < 2; ++time) {
        bitmap->BeginPath();
        bitmap->AddRect({16, 0, 4, 20});
        bitmap->FillPath();
    }
    EXPECT_EQ(PixelAtPoint(*bitmap, 18, 10), 0xffffffffu) << "covering again once the state is restored";
}
