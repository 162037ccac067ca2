/*
 * Encodes small BMP files in memory from a BmpSpec, decodes them through CImageSource and compares
 * the result with expected pixels written as 0xAARRGGBB. Cases sit in tables, with the case's name
 * in the messages because one loop runs them all. Some of the files to be refused are good ones
 * with bytes patched or cut off afterwards. Where size or refusal matters, the same bytes also go
 * through MeasureData, which has to agree with the full decode.
 */
#include "platform/image/BmpDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/CImageSource.h"
#include "tests/platform/image/support/PictureTestData.h"
#include "tests/platform/image/support/PictureTestPixels.h"

namespace {

using plv_test::Argb;
using plv_test::BmpSpec;
using plv_test::EncodeBmp;
using plv_test::Premultiplied;

// Six colours fill a 3 x 2 picture. They serve as direct pixels and also as a palette read by
// indices 0 to 5, so both forms share one expected result.
const std::vector<uint32_t> kColours = {0xff0000, 0x00ff00, 0x0000ff, 0x102030, 0xfffefd, 0x000000};

TEST(BmpDecoder, EveryStoredFormDecodesToTheSamePicture)
{
    const std::vector<uint32_t> opaque = [] {
        std::vector<uint32_t> pixels;
        for (uint32_t rgb : kColours)
            pixels.push_back(0xff000000 | rgb);
        return pixels;
    }();
    // Alpha runs from 0 to 0xff. Premultiplying turns 0x80ff0000 into 0x80800000, and 0x00ffffff
    // into plain 0.
    const std::vector<uint32_t> translucent = {0x80ff0000, 0x00ffffff, 0xff0000ff, 0x40102030, 0xc0fffefd, 0x01000000};
    std::vector<uint32_t> translucentExpected;
    for (uint32_t argb : translucent)
        translucentExpected.push_back(Premultiplied(argb));
    // The fourth spec field chooses top-down rows; both 24-bit cases share one expected picture,
    // so the stored row order must not show. The 16-bit values hold 5, 6 and 5 bits, each widened
    // to the full range: 0xf800 gives 0xffff0000.
    struct Case {
        const char* name;
        BmpSpec spec;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"24 bits, bottom-up", {3, 2, 24, false, kColours}, opaque},
        {"24 bits, top-down", {3, 2, 24, true, kColours}, opaque},
        {"8-bit palette", {3, 2, 8, false, {0, 1, 2, 3, 4, 5}, kColours}, opaque},
        {"1-bit palette",
         {3, 2, 1, true, {1, 0, 1, 0, 0, 1}, {0x000000, 0xffffff}},
         {0xffffffff, 0xff000000, 0xffffffff, 0xff000000, 0xff000000, 0xffffffff}},
        {"32 bits with alpha", {3, 2, 32, false, translucent}, translucentExpected},
        {"16-bit fields",
         {3, 2, 16, true, {0xf800, 0x07e0, 0x001f, 0xffff, 0xf81f, 0x0000}},
         {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff, 0xffff00ff, 0xff000000}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bmp = EncodeBmp(c.spec);
        const CImageSource source = CImageSource::CreateWithData(bmp);
        ASSERT_TRUE(source.HasImage()) << c.name << ": " << source.Error();
        EXPECT_EQ(source.Width(), 3) << c.name;
        EXPECT_EQ(source.Height(), 2) << c.name;
        EXPECT_EQ(Argb(source), c.expected) << c.name;
        const CImageSource measured = CImageSource::MeasureData(bmp);
        EXPECT_EQ(measured.Width(), 3) << c.name;
        EXPECT_EQ(measured.Height(), 2) << c.name;
    }
}

TEST(BmpDecoder, AnIndexPastThePalettePaintsItsLastEntry)
{
    // Indices are clamped to the last entry: with two entries, 200 and 255 both paint entry 1,
    // 0xabcdef. With a single entry, bits 0 and 1 give the same colour.
    struct Case {
        const char* name;
        BmpSpec spec;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"8 bits, two entries",
         {3, 2, 8, false, {0, 1, 2, 200, 255, 1}, {0x123456, 0xabcdef}},
         {0xff123456, 0xffabcdef, 0xffabcdef, 0xffabcdef, 0xffabcdef, 0xffabcdef}},
        {"4 bits, three entries",
         {3, 2, 4, true, {15, 2, 3, 0, 1, 9}, {0x102030, 0x405060, 0x708090}},
         {0xff708090, 0xff708090, 0xff708090, 0xff102030, 0xff405060, 0xff708090}},
        {"1 bit, one entry", {3, 2, 1, true, {1, 0, 1, 1, 1, 0}, {0x0a0b0c}}, std::vector<uint32_t>(6, 0xff0a0b0c)},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bmp = EncodeBmp(c.spec);
        const CImageSource source = CImageSource::CreateWithData(bmp);
        ASSERT_TRUE(source.HasImage()) << c.name << ": " << source.Error();
        EXPECT_EQ(Argb(source), c.expected) << c.name;
    }
}

TEST(BmpDecoder, ResolutionComesFromThePixelsPerMetre)
{
    BmpSpec spec{1, 1, 24, false, {0}};
    // 3780 pixels per metre times 0.0254 is 96.012 dpi, hence the tolerance. Zero, further down,
    // counts as no resolution recorded.
    spec.perMetre = 3780;
    const CImageSource source = CImageSource::CreateWithData(EncodeBmp(spec));
    EXPECT_TRUE(source.HasRecordedDpi());
    EXPECT_NEAR(source.DpiX(), 96.0, 0.05);
    spec.perMetre = 0;
    EXPECT_FALSE(CImageSource::CreateWithData(EncodeBmp(spec)).HasRecordedDpi());
}

TEST(BmpDecoder, CompressedTruncatedOrOversizedFilesGiveAnExplanationOnly)
{
    BmpSpec runLength{2, 2, 8, false, {0, 1, 1, 0}, {0, 0xffffff}};
    runLength.compression = 1;
    // By the format a row of three 24-bit pixels is 9 bytes padded to 12, so the byte dropped
    // below is padding; the file must still be refused.
    std::vector<uint8_t> truncated = EncodeBmp({3, 2, 24, false, kColours});
    truncated.pop_back();
    std::vector<uint8_t> huge = EncodeBmp({1, 1, 24, false, {0}});
    // Width starts at byte 18 and height at byte 22, low byte first, so two bytes of 0x7f each
    // make 0x7f7f.
    huge[18] = huge[19] = huge[22] = huge[23] = 0x7f;  // 32639 x 32639 pixels
    // Pixels that start inside the header leave no room for a palette.
    std::vector<uint8_t> noPalette = EncodeBmp({2, 1, 8, false, {0, 0}, {}});
    // Byte 10 is the low byte of the offset to the pixels; 50 falls short of the 54 bytes taken by
    // the 14-byte and 40-byte headers.
    noPalette[10] = 50;
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        const char* explanation;
    } cases[] = {
        {"run-length compressed", EncodeBmp(runLength), "run-length"},
        {"rows cut short", truncated, "ends before"},
        {"huge declared size", huge, "too many pixels"},
        {"pixels inside the header", noPalette, "no palette"},
    };
    for (const Case& c : cases)
        for (const CImageSource& source : {CImageSource::CreateWithData(c.data), CImageSource::MeasureData(c.data)}) {
            EXPECT_FALSE(source.HasImage()) << c.name;
            EXPECT_FALSE(source.HasSize()) << c.name;
            EXPECT_NE(source.Error().find(c.explanation), std::string::npos) << c.name << ": " << source.Error();
        }
}

}  // namespace
