/*
 * Checks GIF decoding against a small model: Expected composes the screen straight from a GifSpec,
 * while EncodeGif turns the same spec into a file for the decoder. Whole pictures go through
 * CImageSource and are compared with the model as 0xAARRGGBB. Shrunk ones come from DecodeGif
 * itself and are compared with the model's screen put through PixelReducer. The last test feeds in
 * files without an image, with too large a size or cut short, and wants an error each time.
 */
#include "platform/image/GifDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/CImageSource.h"
#include "platform/image/PixelReducer.h"
#include "tests/platform/image/support/PictureTestData.h"
#include "tests/platform/image/support/PictureTestPixels.h"

namespace {

using plv_test::Argb;
using plv_test::EncodeGif;
using plv_test::GifSpec;

// What the screen shows: transparent around the image and at its transparent index,
// opaque black for an index past the palette; the image cut at the screen's edges.
std::vector<uint32_t> Expected(const GifSpec& spec)
{
    std::vector<uint32_t> screen(size_t(spec.screenWidth) * size_t(spec.screenHeight), 0);
    for (int y = 0; y < spec.height; ++y)
        for (int x = 0; x < spec.width; ++x) {
            const int index = spec.indices[size_t(y) * size_t(spec.width) + size_t(x)];
            // Transparency is tested before the palette, so a transparent index past the palette
            // stays clear and does not turn black. Skipped pixels keep the 0 that the screen was
            // filled with.
            if (index == spec.transparent || spec.left + x >= spec.screenWidth || spec.top + y >= spec.screenHeight)
                continue;
            // Black stands in for a missing palette entry, unlike BMP, where the last entry is
            // used.
            const uint32_t rgb = size_t(index) < spec.palette.size() ? spec.palette[size_t(index)] : 0;
            screen[size_t(spec.top + y) * size_t(spec.screenWidth) + size_t(spec.left + x)] = 0xff000000 | rgb;
        }
    return screen;
}

GifSpec Tall(bool interlaced)
{
    GifSpec spec;
    // Eleven rows reach all four passes of GIF interlacing: rows 0 and 8, then 4, then 2, 6 and
    // 10, then the odd ones.
    spec.screenWidth = spec.width = 3;
    spec.screenHeight = spec.height = 11;
    // The default spec already holds indices, which would otherwise come before the 33 added here.
    spec.indices.clear();
    // The rows begin 0 3 2, then 1 0 3, 2 1 0 and 3 2 1, so neighbouring rows differ and misplaced
    // ones show up.
    for (int i = 0; i < 33; ++i)
        spec.indices.push_back(uint8_t(i * 7 % 4));
    spec.interlaced = interlaced;
    return spec;
}

TEST(GifDecoder, TheFirstImageIsComposedOnItsScreen)
{
    GifSpec local;
    local.localPalette = true;
    GifSpec transparent;
    transparent.transparent = 2;
    GifSpec transparentPastThePalette;
    transparentPastThePalette.transparent = 200;
    // A 2 x 2 image at column 2, row 1 of a 5 x 4 screen, leaving a transparent border on all four
    // sides.
    GifSpec placed;
    placed.screenWidth = 5;
    placed.screenHeight = 4;
    placed.left = 2;
    placed.top = 1;
    placed.width = 2;
    placed.height = 2;
    placed.indices = {1, 2, 3, 1};
    // Indices 2 and 3 have no entry in this palette of two and must come out opaque black.
    GifSpec indexPastThePalette;
    indexPastThePalette.palette = {0xffffff, 0x808080};
    indexPastThePalette.indices = {0, 1, 2, 3, 0, 1, 2, 3};
    // Without a screen size the picture reaches to the image's far corner: 2 + 2 = 4 wide and 1 +
    // 2 = 3 high.
    GifSpec noScreenSize = placed;
    noScreenSize.screenWidth = 0;
    noScreenSize.screenHeight = 0;
    struct Case {
        const char* name;
        GifSpec spec;
        int width, height;
    } cases[] = {
        {"screen palette", GifSpec{}, 4, 2},
        {"image palette", local, 4, 2},
        {"interlaced rows in picture order", Tall(true), 3, 11},
        {"transparent index", transparent, 4, 2},
        {"transparent index past the palette", transparentPastThePalette, 4, 2},
        {"image placed on a larger screen", placed, 5, 4},
        {"index past the palette", indexPastThePalette, 4, 2},
        {"screen of no size takes the image's extent", noScreenSize, 4, 3},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> gif = EncodeGif(c.spec);
        const CImageSource source = CImageSource::CreateWithData(gif);
        ASSERT_TRUE(source.HasImage()) << c.name << ": " << source.Error();
        EXPECT_EQ(source.Width(), c.width) << c.name;
        EXPECT_EQ(source.Height(), c.height) << c.name;
        // Expected sizes its screen from the spec, which may say 0 x 0, so the size that the
        // decoder should settle on is filled in first.
        GifSpec screen = c.spec;
        screen.screenWidth = c.width;
        screen.screenHeight = c.height;
        EXPECT_EQ(Argb(source), Expected(screen)) << c.name;
        const CImageSource measured = CImageSource::MeasureData(gif);
        EXPECT_EQ(measured.Width(), c.width) << c.name;
        EXPECT_EQ(measured.Height(), c.height) << c.name;
        EXPECT_FALSE(measured.HasRecordedDpi()) << c.name;
    }
    // The two files differ in stored row order and must give one picture; this compares decoder
    // output with decoder output, without the model.
    EXPECT_EQ(Argb(CImageSource::CreateWithData(EncodeGif(Tall(true)))),
              Argb(CImageSource::CreateWithData(EncodeGif(Tall(false)))));
}

TEST(GifDecoder, ShrunkPicturesAreTheBlockMeansOfTheScreen)
{
    // The odd sizes and offsets make blocks of 2 and 4 straddle the image's edges and leave
    // partial blocks at the right and bottom of the screen.
    GifSpec placed;
    placed.screenWidth = 23;
    placed.screenHeight = 19;
    placed.left = 5;
    placed.top = 3;
    placed.width = 13;
    placed.height = 11;
    placed.transparent = 1;
    placed.indices.clear();
    for (int i = 0; i < 13 * 11; ++i)
        placed.indices.push_back(uint8_t(i * 5 % 4));
    GifSpec interlaced = placed;
    interlaced.interlaced = true;
    // Columns 17 to 29 on a screen of 23 lose 7, and rows 12 to 22 on a screen of 19 lose 4, so
    // the reduction has to work on the cut picture.
    GifSpec pastTheScreen = placed;
    pastTheScreen.left = 17;
    pastTheScreen.top = 12;
    // A reduction of 1 must leave the screen as it is, and 32 exceeds both sides, so it leaves one
    // pixel.
    for (const GifSpec& spec : {placed, interlaced, pastTheScreen})
        for (int reduction : {1, 2, 4, 32}) {
            SCOPED_TRACE(testing::Message() << "left " << spec.left << (spec.interlaced ? ", interlaced" : "")
                                            << ", reduction " << reduction);
            const DecodedPicture decoded = DecodeGif(EncodeGif(spec), reduction);
            ASSERT_TRUE(decoded.error.empty()) << decoded.error;
            PixelReducer reference(spec.screenWidth, spec.screenHeight, reduction);
            const std::vector<uint32_t> screen = Expected(spec);
            std::vector<uint8_t> row(size_t(spec.screenWidth) * 4);
            // Each 0xAARRGGBB value is split from its low byte up, giving blue, green, red and
            // alpha. Premultiplying would change nothing, since the model's pixels are either
            // opaque or 0.
            for (int y = 0; y < spec.screenHeight; ++y) {
                for (int x = 0; x < spec.screenWidth; ++x)
                    for (int c = 0; c < 4; ++c)
                        row[size_t(x) * 4 + size_t(c)] =
                            uint8_t(screen[size_t(y) * size_t(spec.screenWidth) + size_t(x)] >> (8 * c));
                reference.AddRow(row.data());
            }
            EXPECT_EQ(decoded.pixelWidth, reference.OutputWidth());
            EXPECT_EQ(decoded.pixelHeight, reference.OutputHeight());
            EXPECT_EQ(decoded.pixels, reference.TakePixels());
        }
}

TEST(GifDecoder, DamagedEmptyOrOversizedFilesGiveAnExplanationOnly)
{
    GifSpec noImage;
    noImage.withImage = false;
    GifSpec hugeScreen;
    hugeScreen.screenWidth = 20000;
    hugeScreen.screenHeight = 20000;
    // With no screen size the image's extent counts, so the offset of 40000 is enough to make the
    // picture too wide, though the image itself is small.
    GifSpec wideImage;
    wideImage.screenWidth = 0;
    wideImage.screenHeight = 0;
    wideImage.left = 40000;
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        const char* explanation;
    } cases[] = {
        {"no image", EncodeGif(noImage), "holds no image"},
        {"huge screen", EncodeGif(hugeScreen), "too many pixels"},
        {"image far past the caps", EncodeGif(wideImage), "too many pixels"},
    };
    for (const Case& c : cases) {
        for (const CImageSource& source : {CImageSource::CreateWithData(c.data), CImageSource::MeasureData(c.data)}) {
            EXPECT_FALSE(source.HasImage()) << c.name;
            EXPECT_FALSE(source.HasSize()) << c.name;
            EXPECT_NE(source.Error().find(c.explanation), std::string::npos) << c.name << ": " << source.Error();
        }
    }
    const std::vector<uint8_t> whole = EncodeGif(Tall(true));
    // Starts after the six signature bytes and ends two bytes short of the whole. A file lacking
    // just its last byte, the GIF trailer, is left out of the check.
    for (size_t length = 6; length + 1 < whole.size(); ++length) {
        const CImageSource source = CImageSource::CreateWithData({whole.data(), length});
        EXPECT_FALSE(source.HasImage()) << length;
        EXPECT_FALSE(source.Error().empty()) << length;
    }
}

}  // namespace
