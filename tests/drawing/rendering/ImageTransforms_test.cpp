// Recolouring, brightness and contrast, the mirrored tiles and image scaling.
#include "drawing/rendering/ImageTransforms.h"

#include <gtest/gtest.h>

#include "drawing/type/DrawingEnums.h"
#include "tests/drawing/support/PaintTestSupport.h"

using namespace Present::Rendering;
using Present::Drawing::RecolorType;

namespace {

// A one-pixel picture of the premultiplied ARGB value.
CGraphicsImage OnePixel(uint32_t argb)
{
    // Splits the value into bytes in memory order: blue, green, red, alpha. FirstPixel puts them
    // together the same way, so values in these tests read as ARGB.
    return CGraphicsImage::AdoptPixels(1, 1,
                                       {uint8_t(argb), uint8_t(argb >> 8), uint8_t(argb >> 16), uint8_t(argb >> 24)});
}

uint32_t FirstPixel(const CGraphicsImage& image)
{
    const std::vector<uint8_t> p = image.CopyPixels();
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Pixel size and recorded size are equal here, so a test that needs them to differ wraps the
// pixels in a Bitmap of its own. The resolution of 72 is there to be found again after a
// transform.
std::unique_ptr<Image> Picture(const plv_test::TestPicture& picture)
{
    std::vector<uint8_t> pixels;
    for (uint32_t c : picture.argb)
        pixels.insert(pixels.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)});
    return std::make_unique<Bitmap>(CGraphicsImage::AdoptPixels(picture.width, picture.height, pixels), picture.width,
                                    picture.height, 72, 72);
}

}  // namespace

// With opaque pixels the premultiplied and plain colours are the same, so the expected values are
// the bare result of each kind. Red turns grey at 0.299 * 255 = 76, or 0x4C. Brightness 0.5 adds
// 127 to each channel, taking 0x10 to 0x8F, and 0xF0 stops at 0xFF.
TEST(ImageTransforms, RecolourKindsOnOpaquePixels)
{
    struct Case {
        const char* name;
        uint8_t kind;
        uint32_t in, out;
        // Rows that leave these out get 0, so that only the kind acts on the pixel.
        float brightness = 0, contrast = 0;
        uint32_t colorify = 0;
    } cases[] = {
        {"grey of red", RecolorType::Grayscale, 0xFFFF0000, 0xFF4C4C4C},
        {"sepia of white", RecolorType::Sepia, 0xFFFFFFFF, 0xFFFFFFCC},
        {"washout of black", RecolorType::Washout, 0xFF000000, 0xFFCDCDCD},
        {"washout of white", RecolorType::Washout, 0xFFFFFFFF, 0xFFFFFFFF},
        {"black-white at Y 128", RecolorType::BlackWhite, 0xFF808080, 0xFF000000},
        {"black-white at Y 129", RecolorType::BlackWhite, 0xFF818181, 0xFFFFFFFF},
        {"none with brightness", RecolorType::None, 0xFF102030, 0xFF8F9FAF, 0.5f},
        {"none clamps", RecolorType::None, 0xFFF0F0F0, 0xFFFFFFFF, 0.5f},
        // White has the luminance 254 of 255: the colour just below itself.
        {"colorify white", RecolorType::Colorify, 0xFFFFFFFF, 0xFF7F3F1F, 0, 0, 0xFF804020},
        {"colorify black stays black", RecolorType::Colorify, 0xFF000000, 0xFF000000, 0, 0, 0xFF804020},
    };
    for (const Case& c : cases) {
        RecolorSettings settings;
        settings.kind = c.kind;
        settings.brightness = c.brightness;
        settings.contrast = c.contrast;
        settings.colorify = c.colorify;
        // For white under colorify, each channel is scaled by 254 / 255 and cut to a whole number:
        // 0x80 gives 127, 0x40 gives 63 and 0x20 gives 31, which is 0x7F3F1F.
        EXPECT_EQ(FirstPixel(_RecolorImage(OnePixel(c.in), settings)), c.out) << c.name;
    }
}

// The alpha setting replaces the pixel's own alpha rather than scaling it, and the colour bytes
// must follow, since a premultiplied channel may not exceed its alpha.
TEST(ImageTransforms, AlphaReplacedAndPixelsStayPremultiplied)
{
    RecolorSettings settings;
    settings.alpha = 128;
    EXPECT_EQ(FirstPixel(_RecolorImage(OnePixel(0xFFFF0000), settings)), 0x80800000u) << "opaque red at alpha 128";
    EXPECT_EQ(FirstPixel(_RecolorImage(OnePixel(0), settings)), 0u) << "transparent pixels keep all bytes";
    // Translucent white (premultiplied 0x80808080) stays white, never brighter than alpha.
    settings.alpha = 64;
    // The pixel's alpha of 128 becomes 64. Multiplying the two would have left 32.
    EXPECT_EQ(FirstPixel(_RecolorImage(OnePixel(0x80808080), settings)), 0x40404040u);
    settings.kind = RecolorType::Grayscale;
    settings.alpha = 128;
    // The colour is divided by its alpha first, giving full red. Its grey is 76, and 76 * 128 /
    // 255 is 38, or 0x26. Working on the stored bytes and then premultiplying again would darken
    // it twice.
    EXPECT_EQ(FirstPixel(_RecolorImage(OnePixel(0x80800000), settings)), 0x80262626u)
        << "the grey of half-covered red is the grey of red, premultiplied";
}

TEST(ImageTransforms, BrightnessAndContrast)
{
    int r = 100, g = 200, b = 0;
    // The channels are changed in place. Adding 127 gives 227 for 100 and 127 for 0, while 200
    // would reach 327 and is held at 255.
    _BrightnessAndContrast(r, g, b, 0.5f, 0);
    EXPECT_EQ(r, 227);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 127);
    // The first call overwrote all three values, so they are set afresh. Contrast 0.5 halves the
    // dark 64 to 32 and moves 192 half of the way up to 224. The middle value 128 goes with the
    // bright side and becomes 192.
    r = 64, g = 192, b = 128;
    _BrightnessAndContrast(r, g, b, 0, 0.5f);
    EXPECT_EQ(r, 32);
    EXPECT_EQ(g, 224);
    EXPECT_EQ(b, 192);
}

TEST(ImageTransforms, MirrorTilesAndTheirCaps)
{
    // Tiles keep the memory rows of the picture (rows from the top); each mirror shows.
    auto horizontal = _MirrorTileHorizontal(Picture(plv_test::AsymmetricPicture()));
    ASSERT_TRUE(horizontal);
    EXPECT_EQ(horizontal->GetWidth(), 8);
    EXPECT_EQ(horizontal->GetNative().Width(), 8);
    auto both = _MirrorTileBoth(Picture(plv_test::AsymmetricPicture()));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->GetNative().Height(), 4);
    // Here y counts rows as they lie in memory, and each row is as wide as the tile's native
    // pixels, not the source picture's.
    const auto read = [](const Image& image, int x, int y) {
        const std::vector<uint8_t> p = image.GetNative().CopyPixels();
        const size_t at = (size_t(y) * image.GetNative().Width() + x) * 4;
        return uint32_t(p[at + 3]) << 24 | uint32_t(p[at + 2]) << 16 | uint32_t(p[at + 1]) << 8 | p[at];
    };
    EXPECT_EQ(read(*horizontal, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(read(*horizontal, 7, 0), 0xFFFF0000u) << "mirrored to the right";
    // Column 4 is the first mirrored one and repeats column 3, the green top right corner. A plain
    // repeat of the picture would show red here.
    EXPECT_EQ(read(*horizontal, 4, 0), 0xFF00FF00u);
    // Drawn in a y-up bitmap, the picture lands in the lower rows and its mirror above.
    auto vertical = _MirrorTileVertical(Picture(plv_test::AsymmetricPicture()));
    EXPECT_EQ(read(*vertical, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(read(*vertical, 0, 1), 0xFFFF0000u);
    EXPECT_EQ(read(*vertical, 0, 2), 0xFFFF0000u);
    EXPECT_EQ(read(*vertical, 0, 3), 0xFF0000FFu);
    // Column 7 mirrors column 0 and row 3 is the picture's bottom row, so the blue bottom left
    // corner shows. Column 4 in the same row mirrors column 3, which is white.
    EXPECT_EQ(read(*both, 7, 3), 0xFF0000FFu);
    EXPECT_EQ(read(*both, 4, 3), 0xFFFFFFFFu);
    EXPECT_EQ(read(*both, 7, 0), 0xFF0000FFu);
    EXPECT_EQ(read(*both, 0, 1), 0xFFFF0000u);
    EXPECT_EQ(read(*both, 5, 1), 0xFF00FF00u);

    // A picture whose tile would pass the side cap gives no tile.
    auto wide = std::make_unique<Bitmap>(CGraphicsImage::AdoptPixels(20000, 1, std::vector<uint8_t>(80000, 255)), 20000,
                                         1, 0, 0);
    // Twice 20000 would make a tile 40000 pixels wide. The picture is moved into the call, so the
    // caller has nothing left to fall back on when no tile comes back.
    EXPECT_FALSE(_MirrorTileHorizontal(std::move(wide)));
    EXPECT_FALSE(_MirrorTileBoth(nullptr));
}

TEST(ImageTransforms, NormalisingFlipsAndScalingTouchesOnlyTheRecordedSize)
{
    auto image = _NormalizeImage(Picture(plv_test::AsymmetricPicture()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetKind(), Image::kBitmap);
    EXPECT_EQ(image->GetHorizontalResolution(), 72);
    const std::vector<uint8_t> p = image->GetNative().CopyPixels();
    // Byte 0 is the blue channel of the first pixel. The red row that came first before would give
    // 0 here.
    EXPECT_EQ(p[0], 0xFF) << "the bottom row (blue) now comes first";
    image->Scale(2.5, 0.3);
    // The recorded size is cut to whole numbers with no minimum: 4 * 2.5 is 10, but 2 * 0.3 is 0.6
    // and becomes 0.
    EXPECT_EQ(image->GetWidth(), 10);
    EXPECT_EQ(image->GetHeight(), 0);
    EXPECT_EQ(image->GetNative().Width(), 4);

    // Pixels decoded smaller than the recorded size are flipped as they are, not
    // enlarged back to it.
    const plv_test::TestPicture picture = plv_test::AsymmetricPicture();
    // Claims a recorded 400 x 200 over the same 4 x 2 pixels, as a picture decoded at reduced size
    // would.
    const auto small = _NormalizeImage(std::make_unique<Bitmap>(Picture(picture)->GetNative(), 400, 200, 0, 0));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->GetWidth(), 400);
    EXPECT_EQ(small->GetNative().Width(), 4);
    EXPECT_EQ(small->GetNative().Height(), 2);
    EXPECT_EQ(FirstPixel(small->GetNative()), 0xFF0000FFu) << "blue, from the bottom row";
}
