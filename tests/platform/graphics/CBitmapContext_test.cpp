#include "platform/graphics/CBitmapContext.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kYellow = 0xffffff00;
constexpr uint32_t kClear = 0;

// A picture of 2 * half x 2 * half pixels in four quadrants: red top left, green top right,
// blue bottom left, yellow bottom right.
CGraphicsImage QuadrantImage(int half)
{
    const int side = 2 * half;
    std::vector<uint8_t> pixels(size_t(side) * side * 4);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const uint32_t colour = row < half ? (column < half ? kRed : kGreen) : (column < half ? kBlue : kYellow);
            uint8_t* pixel = &pixels[(size_t(row) * side + column) * 4];
            pixel[0] = colour & 0xff;
            pixel[1] = (colour >> 8) & 0xff;
            pixel[2] = (colour >> 16) & 0xff;
            pixel[3] = colour >> 24;
        }
    return CGraphicsImage::AdoptPixels(side, side, std::move(pixels));
}

// The pixel in column x of row `row`, counted from the top, as 0xAARRGGBB.
uint32_t PixelAt(const CBitmapContext& bitmap, int x, int row)
{
    const uint8_t* pixel = bitmap.Data() + row * bitmap.Stride() + x * 4;
    return uint32_t(pixel[3]) << 24 | uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
}

// The pixel covering user point (x, y), with y counted up from the bottom.
uint32_t PixelAtPoint(const CBitmapContext& bitmap, double x, double y)
{
    return PixelAt(bitmap, int(x), bitmap.Height() - 1 - int(y));
}

TEST(CBitmapContext, DrawsAnImageUprightIntoItsRectangleWithYUp)
{
    auto bitmap = CBitmapContext::Create(20, 16);
    ASSERT_TRUE(bitmap);
    bitmap->DrawImage({3, 2, 8, 8}, QuadrantImage(4));
    // The rectangle spans x 3..11 and y 2..10; its top half (y 6..10) holds red and green.
    EXPECT_EQ(PixelAtPoint(*bitmap, 3.5, 9.5), kRed);
    EXPECT_EQ(PixelAtPoint(*bitmap, 10.5, 9.5), kGreen);
    EXPECT_EQ(PixelAtPoint(*bitmap, 3.5, 2.5), kBlue);
    EXPECT_EQ(PixelAtPoint(*bitmap, 10.5, 2.5), kYellow);
    EXPECT_EQ(PixelAtPoint(*bitmap, 2.5, 5), kClear);
    EXPECT_EQ(PixelAtPoint(*bitmap, 11.5, 5), kClear);
    EXPECT_EQ(PixelAtPoint(*bitmap, 5, 1.5), kClear);
    EXPECT_EQ(PixelAtPoint(*bitmap, 5, 10.5), kClear);
}

TEST(CBitmapContext, StretchesTheImageToTheRectangle)
{
    auto bitmap = CBitmapContext::Create(40, 40);
    bitmap->DrawImage({0, 0, 32, 16}, QuadrantImage(4));
    EXPECT_EQ(PixelAtPoint(*bitmap, 2, 14), kRed);
    EXPECT_EQ(PixelAtPoint(*bitmap, 30, 14), kGreen);
    EXPECT_EQ(PixelAtPoint(*bitmap, 2, 1), kBlue);
    EXPECT_EQ(PixelAtPoint(*bitmap, 30, 1), kYellow);
    EXPECT_EQ(PixelAtPoint(*bitmap, 33, 8), kClear);
    EXPECT_EQ(PixelAtPoint(*bitmap, 8, 17), kClear);
}

TEST(CBitmapContext, TransformsApplyUntilTheirStateIsRestored)
{
    auto bitmap = CBitmapContext::Create(32, 32);
    bitmap->SaveState();
    bitmap->TranslateBy(16, 8);
    bitmap->ScaleBy(2, 2);
    bitmap->DrawImage({0, 0, 4, 4}, QuadrantImage(2));  // lands on x 16..24, y 8..16
    bitmap->RestoreState();
    bitmap->RestoreState();  // unmatched: ignored
    bitmap->DrawImage({0, 0, 4, 4}, QuadrantImage(2));
    EXPECT_TRUE(bitmap->IsSound());

    EXPECT_EQ(PixelAtPoint(*bitmap, 17, 15), kRed);
    EXPECT_EQ(PixelAtPoint(*bitmap, 23, 9), kYellow);
    EXPECT_EQ(PixelAtPoint(*bitmap, 0.5, 3.5), kRed);
    EXPECT_EQ(PixelAtPoint(*bitmap, 3.5, 0.5), kYellow);
    EXPECT_EQ(PixelAtPoint(*bitmap, 10, 10), kClear);
}

TEST(CBitmapContext, RotatesCounterClockwise)
{
    auto bitmap = CBitmapContext::Create(16, 16);
    bitmap->TranslateBy(8, 0);
    bitmap->RotateBy(std::numbers::pi / 2);
    // Image x runs up the bitmap and image y runs left: its top row lies along x 6..7.
    bitmap->DrawImage({0, 0, 4, 2}, CGraphicsImage::AdoptPixels(4, 2, [] {
                          std::vector<uint8_t> pixels(4 * 2 * 4, 0);
                          for (int i = 0; i < 4; ++i) {
                              pixels[i * 4 + 2] = 0xff;  // top row red
                              pixels[i * 4 + 3] = 0xff;
                              pixels[16 + i * 4 + 0] = 0xff;  // bottom row blue
                              pixels[16 + i * 4 + 3] = 0xff;
                          }
                          return pixels;
                      }()));
    EXPECT_EQ(PixelAtPoint(*bitmap, 6.5, 0.5), kRed);
    EXPECT_EQ(PixelAtPoint(*bitmap, 6.5, 3.5), kRed);
    EXPECT_EQ(PixelAtPoint(*bitmap, 7.5, 3.5), kBlue);
    EXPECT_EQ(PixelAtPoint(*bitmap, 5.5, 1), kClear);
    EXPECT_EQ(PixelAtPoint(*bitmap, 6.5, 4.5), kClear);
}

TEST(CBitmapContext, DrawsNothingForAnEmptyImageOrRectangleAndReportsASingularTransform)
{
    auto bitmap = CBitmapContext::Create(8, 8);
    bitmap->DrawImage({0, 0, 8, 8}, CGraphicsImage());
    bitmap->DrawImage({0, 0, 0, 8}, QuadrantImage(2));
    bitmap->DrawImage({0, 0, -8, 8}, QuadrantImage(2));
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(PixelAt(*bitmap, x, row), kClear);
    EXPECT_TRUE(bitmap->IsSound());
    bitmap->ScaleBy(0, 1);
    EXPECT_FALSE(bitmap->IsSound());
}

TEST(CBitmapContext, SizesAreBounded)
{
    EXPECT_FALSE(CBitmapContext::Create(0, 5));
    EXPECT_FALSE(CBitmapContext::Create(5, -1));
    EXPECT_FALSE(CBitmapContext::Create(kMaxGraphicsSide + 1, 1));
    EXPECT_TRUE(CBitmapContext::Create(kMaxGraphicsSide, 1));
}

TEST(CGraphicsImage, AdoptsOnlyEnoughPixelsAndCopiesShareThem)
{
    EXPECT_TRUE(CGraphicsImage::AdoptPixels(4, 4, std::vector<uint8_t>(63)).IsEmpty());
    EXPECT_TRUE(CGraphicsImage::AdoptPixels(0, 4, {}).IsEmpty());
    EXPECT_TRUE(CGraphicsImage::AdoptPixels(kMaxGraphicsSide + 1, 1, std::vector<uint8_t>(4 * 32768)).IsEmpty());
    CGraphicsImage image = QuadrantImage(3);
    CGraphicsImage copy = image;
    image = CGraphicsImage();
    EXPECT_EQ(copy.Width(), 6);
    EXPECT_EQ(copy.Height(), 6);
    EXPECT_EQ(image.Width(), 0);
}

}  // namespace
