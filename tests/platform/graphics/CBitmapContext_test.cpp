/*
 * Draws small images through bitmap contexts and reads single pixels back to pin down where each
 * colour lands. User space has y counted up from the bottom, while the pixel memory starts with
 * the top row; PixelAtPoint converts between the two, and PixelAt reads memory rows directly.
 * Later cases cover what creation refuses, drawing into memory owned by the caller, and images
 * that keep their pixels after the context or handle they came from has changed.
 */
#include "platform/graphics/CBitmapContext.h"

#include <gtest/gtest.h>

#include <numbers>

#include "tests/platform/graphics/support/GraphicsTestPixels.h"

using namespace plv_test;

namespace {

TEST(CBitmapContext, DrawsAnImageUprightIntoItsRectangleWithYUp)
{
    auto bitmap = CBitmapContext::Create(20, 16);
    ASSERT_TRUE(bitmap);
    // The picture is 8 x 8 pixels, the size of the rectangle, so each image pixel fills one bitmap
    // pixel and the colours can be compared exactly.
    bitmap->DrawImage({3, 2, 8, 8}, QuadrantImage(4));
    // The rectangle spans x 3..11 and y 2..10; its top half (y 6..10) holds red and green.
    EXPECT_EQ(PixelAtPoint(*bitmap, 3.5, 9.5), kRed);
    EXPECT_EQ(PixelAtPoint(*bitmap, 10.5, 9.5), kGreen);
    EXPECT_EQ(PixelAtPoint(*bitmap, 3.5, 2.5), kBlue);
    EXPECT_EQ(PixelAtPoint(*bitmap, 10.5, 2.5), kYellow);
    // One sample just outside each side: left, right, below and above.
    EXPECT_EQ(PixelAtPoint(*bitmap, 2.5, 5), kClear);
    EXPECT_EQ(PixelAtPoint(*bitmap, 11.5, 5), kClear);
    EXPECT_EQ(PixelAtPoint(*bitmap, 5, 1.5), kClear);
    EXPECT_EQ(PixelAtPoint(*bitmap, 5, 10.5), kClear);
}

TEST(CBitmapContext, StretchesTheImageToTheRectangle)
{
    auto bitmap = CBitmapContext::Create(40, 40);
    // The 8 x 8 picture grows 4 times in x and 2 times in y, so its quadrants meet at x 16 and y
    // 8. The samples stay well away from those seams, where scaling may blend colours.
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
    // Scaling after the move leaves the offset at 16, 8. In the other order the offset would
    // double to 32, 16 and the image would fall outside the bitmap.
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
    // Together with the move this maps a point (x, y) to (8 - y, x): the image corner (4, 2) lands
    // on (6, 4).
    bitmap->RotateBy(std::numbers::pi / 2);
    // Image x runs up the bitmap and image y runs left: its top row lies along x 6..7.
    bitmap->DrawImage({0, 0, 4, 2}, CGraphicsImage::AdoptPixels(4, 2, [] {
                          std::vector<uint8_t> pixels(4 * 2 * 4, 0);
                          for (int i = 0; i < 4; ++i) {
                              pixels[i * 4 + 2] = 0xff;  // top row red
                              pixels[i * 4 + 3] = 0xff;
                              // A row takes 4 pixels of 4 bytes, so offset 16 starts the second
                              // row; within a pixel the bytes run blue, green, red, alpha.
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
    // A negative width counts as empty; it does not mirror the image.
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
    // Each side allowed, the area past the cap: refused before any pixel is claimed.
    EXPECT_FALSE(CBitmapContext::Create(kMaxGraphicsSide, kMaxGraphicsSide));
    // This is 67,117,056 pixels, 8192 more than a square of 8192 x 8192.
    EXPECT_FALSE(CBitmapContext::Create(8193, 8192));
}

TEST(CBitmapContext, DrawsIntoTheCallersPixelsWithTheirStride)
{
    std::vector<uint8_t> pixels(6 * 32, 0xAB);
    EXPECT_FALSE(CBitmapContext::CreateWithData(pixels.data(), 8, 6, 30)) << "stride not a multiple of 4";
    EXPECT_FALSE(CBitmapContext::CreateWithData(pixels.data(), 9, 6, 32)) << "stride shorter than a row";
    EXPECT_FALSE(CBitmapContext::CreateWithData(nullptr, 8, 6, 32));
    // A row of 4 pixels uses 16 of its 32 bytes, which leaves 16 filler bytes per row to show any
    // overrun. The context draws straight into this vector, so the vector must outlive it.
    auto bitmap = CBitmapContext::CreateWithData(pixels.data(), 4, 6, 32);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Stride(), 32);
    bitmap->DrawImage({0, 0, 4, 6}, QuadrantImage(2));
    EXPECT_EQ(bitmap->Data(), pixels.data());
    EXPECT_EQ(PixelAt(*bitmap, 0, 0), kRed);
    EXPECT_EQ(pixels[16], 0xAB) << "bytes past the row are left alone";
}

TEST(CBitmapContext, ImagesAreSnapshotsAndCopiesGiveBackTheirPixels)
{
    auto bitmap = CBitmapContext::Create(4, 4);
    bitmap->DrawImage({0, 0, 4, 4}, QuadrantImage(2));
    const CGraphicsImage image = bitmap->CreateImage();
    // A single opaque black pixel stretched over the whole bitmap replaces every colour, so any
    // red or yellow found in the image must come from the time of the snapshot.
    bitmap->DrawImage({0, 0, 4, 4}, CGraphicsImage::AdoptPixels(1, 1, {0, 0, 0, 0xff}));
    const std::vector<uint8_t> pixels = image.CopyPixels();
    ASSERT_EQ(pixels.size(), 4u * 4 * 4);
    EXPECT_EQ(pixels[2], 0xff) << "top-left pixel stays red";
    // Byte 61 is the green byte of the last pixel: 0xff in yellow, 0 in the black drawn later.
    EXPECT_EQ(pixels[(3 * 4 + 3) * 4 + 1], 0xff) << "bottom-right pixel stays yellow";
    EXPECT_EQ(PixelAt(*bitmap, 0, 0), 0xff000000u);
    EXPECT_TRUE(CGraphicsImage().CopyPixels().empty());
}

TEST(CGraphicsImage, AdoptsOnlyEnoughPixelsAndCopiesShareThem)
{
    // 4 x 4 pixels need 64 bytes, so this buffer is one byte short.
    EXPECT_TRUE(CGraphicsImage::AdoptPixels(4, 4, std::vector<uint8_t>(63)).IsEmpty());
    EXPECT_TRUE(CGraphicsImage::AdoptPixels(0, 4, {}).IsEmpty());
    EXPECT_TRUE(CGraphicsImage::AdoptPixels(kMaxGraphicsSide + 1, 1, std::vector<uint8_t>(4 * 32768)).IsEmpty());
    CGraphicsImage image = QuadrantImage(3);
    CGraphicsImage copy = image;
    // Emptying one handle must leave the other with its 6 x 6 pixels.
    image = CGraphicsImage();
    EXPECT_EQ(copy.Width(), 6);
    EXPECT_EQ(copy.Height(), 6);
    EXPECT_EQ(image.Width(), 0);
}

}  // namespace
