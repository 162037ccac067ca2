#include "platform/image/TiffDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/CImageSource.h"
#include "tests/platform/image/support/PictureTestData.h"
#include "tests/platform/image/support/PictureTestPixels.h"

namespace {

using plv_test::Argb;
using plv_test::EncodeTiff;
using plv_test::Premultiplied;
using plv_test::TiffSpec;

// A picture of varied colour and coverage, larger than a tile in both directions.
TiffSpec Varied(int width, int height, bool alpha)
{
    TiffSpec spec;
    spec.width = width;
    spec.height = height;
    spec.alpha = alpha;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            spec.pixels.push_back((alpha ? uint32_t(x * 37 + y * 11) % 256 << 24 : 0xff000000) |
                                  uint32_t(x * 13 % 256) << 16 | uint32_t(y * 17 % 256) << 8 | uint32_t(x + y) % 256);
    return spec;
}

TEST(TiffDecoder, EveryLayoutOfTheFirstDirectoryDecodesToItsPixels)
{
    TiffSpec lzw = Varied(20, 18, false);
    lzw.compression = COMPRESSION_LZW;
    TiffSpec tiled = Varied(20, 18, false);
    tiled.tiled = true;
    TiffSpec twoDirectories = Varied(5, 3, false);
    twoDirectories.secondDirectory = true;
    struct Case {
        const char* name;
        TiffSpec spec;
    } cases[] = {
        {"strips", Varied(20, 18, false)},
        {"LZW strips", lzw},
        {"tiles with partial edges", tiled},
        {"unassociated alpha, premultiplied", Varied(7, 5, true)},
        {"the first of two directories", twoDirectories},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> tiff = EncodeTiff(c.spec);
        const CImageSource source = CImageSource::CreateWithData(tiff);
        ASSERT_TRUE(source.HasImage()) << c.name << ": " << source.Error();
        EXPECT_EQ(source.Width(), c.spec.width) << c.name;
        EXPECT_EQ(source.Height(), c.spec.height) << c.name;
        std::vector<uint32_t> expected;
        for (uint32_t argb : c.spec.pixels)
            expected.push_back(Premultiplied(argb));
        EXPECT_EQ(Argb(source), expected) << c.name;
        const CImageSource measured = CImageSource::MeasureData(tiff);
        EXPECT_EQ(measured.Width(), c.spec.width) << c.name;
        EXPECT_EQ(measured.Height(), c.spec.height) << c.name;
    }
}

TEST(TiffDecoder, ResolutionComesFromTheDirectory)
{
    TiffSpec spec = Varied(2, 2, false);
    spec.dpi = 300;
    const CImageSource source = CImageSource::CreateWithData(EncodeTiff(spec));
    EXPECT_TRUE(source.HasRecordedDpi());
    EXPECT_EQ(source.DpiX(), 300);
    EXPECT_FALSE(CImageSource::CreateWithData(EncodeTiff(Varied(2, 2, false))).HasRecordedDpi());
}

// Makes the first directory claim a picture of 32512 x 32512 pixels: its width and
// length tags (256 and 257, short values) rewritten.
std::vector<uint8_t> Enlarged(std::vector<uint8_t> tiff)
{
    const uint32_t directory = tiff[4] | tiff[5] << 8 | tiff[6] << 16 | uint32_t(tiff[7]) << 24;
    const size_t entries = tiff[directory] | tiff[directory + 1] << 8;
    for (size_t i = 0; i < entries; ++i) {
        uint8_t* entry = &tiff[directory + 2 + i * 12];
        if (entry[1] == 1 && entry[0] <= 1 && entry[2] == 3) {
            entry[8] = 0;
            entry[9] = 0x7f;
        }
    }
    return tiff;
}

TEST(TiffDecoder, TruncatedOrOversizedFilesGiveAnExplanationOnly)
{
    const std::vector<uint8_t> huge = Enlarged(EncodeTiff(Varied(3, 2, false)));
    for (const CImageSource& source : {CImageSource::CreateWithData(huge), CImageSource::MeasureData(huge)}) {
        EXPECT_FALSE(source.HasSize());
        EXPECT_NE(source.Error().find("too many pixels"), std::string::npos) << source.Error();
    }
    const std::vector<uint8_t> whole = EncodeTiff(Varied(6, 4, false));
    for (size_t length = 0; length < whole.size(); length += 5) {
        const CImageSource source = CImageSource::CreateWithData({whole.data(), length});
        EXPECT_FALSE(source.HasImage()) << length;
        EXPECT_FALSE(source.Error().empty()) << length;
    }
}

}  // namespace
