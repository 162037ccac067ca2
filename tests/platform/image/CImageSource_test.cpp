/*
 * Checks CImageSource from encoded bytes or a file through to pixels, size, resolution and error
 * text. PNG files are built here with libpng from a PngSpec, while the other formats come from the
 * shared encoders. Full decodes are compared with literal pixels read back through a bitmap
 * context. Reduced decodes of PNG, GIF, BMP and TIFF are compared with the full decode run through
 * PixelReducer, so those tests rely on the full decode being right. Oversized pictures are made by
 * claiming a large size in the header, which keeps the test data small.
 */
#include "platform/image/CImageSource.h"

#include "platform/graphics/CBitmapContext.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/image/PixelReducer.h"
#include "tests/platform/image/support/JpegTestData.h"
#include "tests/platform/image/support/PictureTestData.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// Contents of a PNG pHYs chunk: pixels per unit across and down, and the unit code. With
// PNG_RESOLUTION_UNKNOWN the two numbers give a ratio and no resolution.
struct Phys {
    uint32_t x, y;
    int unit;
};

// The tests fill this by position, so the order of the fields matters: a new one belongs at the
// end, with a default.
struct PngSpec {
    int width = 2;
    int height = 1;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    // Packed rows, as the file stores them.
    std::vector<uint8_t> rows;
    // Left empty, the palette and its alpha list are not written to the file at all.
    std::vector<png_color> palette = {};
    // One alpha value per palette entry, counted from the first.
    std::vector<uint8_t> paletteAlpha = {};
    bool interlaced = false;
    std::optional<Phys> phys = {};
};

// Write callback for libpng, which hands over the file piece by piece. The io pointer is the
// vector that EncodePng registered, so each piece goes on its end.
void Append(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Builds a complete PNG in memory. The rows must hold spec.height rows of equal length, already
// packed to the bit depth, and the height must not be zero because the row size is found by
// dividing by it.
std::vector<uint8_t> EncodePng(const PngSpec& spec)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty())
        png_set_PLTE(png, info, spec.palette.data(), int(spec.palette.size()));
    if (!spec.paletteAlpha.empty())
        png_set_tRNS(png, info, spec.paletteAlpha.data(), int(spec.paletteAlpha.size()), nullptr);
    if (spec.phys)
        png_set_pHYs(png, info, spec.phys->x, spec.phys->y, spec.phys->unit);
    // Writes the header, palette, transparency and resolution chunks, so they all have to be set
    // before this call.
    png_write_info(png, info);
    // Dividing the total spares working out the bit depth: two 1-bit pixels in one row are a
    // single byte.
    const size_t rowBytes = spec.rows.size() / spec.height;
    std::vector<png_bytep> rows;
    // libpng takes row pointers that are not const, hence the cast.
    for (int row = 0; row < spec.height; ++row)
        rows.push_back(const_cast<png_bytep>(spec.rows.data()) + row * rowBytes);
    // Handing over the whole picture lets libpng go over the rows once per pass when the file is
    // interlaced.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The decoded pixels as 0xAARRGGBB (premultiplied), drawn 1:1 into a bitmap.
std::vector<uint32_t> Pixels(const CImageSource& source)
{
    auto bitmap = CBitmapContext::Create(source.Width(), source.Height());
    bitmap->DrawImage({0, 0, double(source.Width()), double(source.Height())}, source.Image());
    std::vector<uint32_t> pixels;
    for (int row = 0; row < source.Height(); ++row)
        for (int x = 0; x < source.Width(); ++x) {
            // Rows are stepped by the bitmap's stride, which need not equal width * 4. The four
            // bytes of a pixel are blue, green, red and alpha, in that order.
            const uint8_t* p = bitmap->Data() + row * bitmap->Stride() + x * 4;
            pixels.push_back(uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        }
    return pixels;
}

TEST(CImageSource, DecodesEveryColourTypeToPremultipliedPixels)
{
    struct Case {
        const char* name;
        PngSpec spec;
        std::vector<uint32_t> expected;
    };
    // Colours are scaled by alpha and rounded: 200, 100, 50 at alpha 128 become 100, 50, 25, which
    // is 0x80643219. In the 1-bit case the top bit is the left pixel, so 0x80 is white then black.
    // The 16-bit sample 0x8080 comes down to 0x80. The second palette entry has alpha 0, so its
    // blue vanishes altogether.
    const Case cases[] = {
        {"rgb", {2, 1, PNG_COLOR_TYPE_RGB, 8, {200, 100, 50, 0, 0, 0}}, {0xffc86432, 0xff000000}},
        {"rgba", {2, 1, PNG_COLOR_TYPE_RGBA, 8, {200, 100, 50, 128, 9, 9, 9, 0}}, {0x80643219, 0x00000000}},
        {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {77, 255}}, {0xff4d4d4d, 0xffffffff}},
        {"grey and alpha", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {255, 51, 10, 255}}, {0x33333333, 0xff0a0a0a}},
        {"grey, 1 bit", {2, 1, PNG_COLOR_TYPE_GRAY, 1, {0x80}}, {0xffffffff, 0xff000000}},
        {"rgb, 16 bits", {1, 1, PNG_COLOR_TYPE_RGB, 16, {0xff, 0xff, 0x80, 0x80, 0, 0}}, {0xffff8000}},
        {"palette with transparency",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {{255, 0, 0}, {0, 0, 255}}, {255, 0}},
         {0xffff0000, 0x00000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CImageSource source = CImageSource::CreateWithData(EncodePng(c.spec));
        ASSERT_TRUE(source.HasImage()) << source.Error();
        EXPECT_TRUE(source.Error().empty());
        EXPECT_EQ(source.Width(), c.spec.width);
        EXPECT_EQ(source.Height(), c.spec.height);
        EXPECT_EQ(Pixels(source), c.expected);
    }
}

TEST(CImageSource, InterlacedImagesDecodeLikePlainOnes)
{
    // Interlacing works on tiles of 8 x 8, so 11 x 9 leaves partial tiles on both sides.
    PngSpec spec{11, 9, PNG_COLOR_TYPE_RGB, 8, {}};
    for (int i = 0; i < 11 * 9 * 3; ++i)
        spec.rows.push_back(uint8_t(i * 7));
    const CImageSource plain = CImageSource::CreateWithData(EncodePng(spec));
    spec.interlaced = true;
    const CImageSource interlaced = CImageSource::CreateWithData(EncodePng(spec));
    ASSERT_TRUE(interlaced.HasImage()) << interlaced.Error();
    EXPECT_EQ(Pixels(interlaced), Pixels(plain));
    // Pixel 12 is the second one of the second row, made from bytes 36 to 38: 252, 3 and 10 after
    // wrapping at 256, or 0xfffc030a. Checking it against the input catches a mistake that both
    // decodes share.
    EXPECT_EQ(Pixels(plain)[12],
              0xff000000u | uint32_t(uint8_t(36 * 7)) << 16 | uint32_t(uint8_t(37 * 7)) << 8 | uint8_t(38 * 7));
}

TEST(CImageSource, ResolutionComesFromThePhysicalPixelSizeInMetres)
{
    struct Case {
        std::optional<Phys> phys;
        double dpiX, dpiY;
        bool recorded;
    };
    // Pixels per metre times 0.0254 give dpi: 11811 becomes 299.9994 and 5906 becomes 150.0124,
    // kept apart for the two directions. Without a usable unit the value falls back to 72 and is
    // not reported as recorded.
    const Case cases[] = {
        {Phys{2835, 2835, PNG_RESOLUTION_METER}, 72.009, 72.009, true},
        {Phys{11811, 5906, PNG_RESOLUTION_METER}, 299.9994, 150.0124, true},
        {Phys{3, 1, PNG_RESOLUTION_UNKNOWN}, 72, 72, false},  // an aspect ratio only
        {std::nullopt, 72, 72, false},
    };
    for (const Case& c : cases) {
        PngSpec spec{1, 1, PNG_COLOR_TYPE_GRAY, 8, {0}};
        spec.phys = c.phys;
        const CImageSource source = CImageSource::CreateWithData(EncodePng(spec));
        ASSERT_TRUE(source.HasImage());
        EXPECT_NEAR(source.DpiX(), c.dpiX, 1e-9);
        EXPECT_NEAR(source.DpiY(), c.dpiY, 1e-9);
        EXPECT_EQ(source.HasRecordedDpi(), c.recorded);
    }
}

TEST(CImageSource, DamagedOrTruncatedDataGivesNoImage)
{
    PngSpec spec{16, 16, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(16 * 16 * 3, 90)};
    const std::vector<uint8_t> png = EncodePng(spec);
    // The closing chunk is 12 bytes: length, name and checksum. Length 0 is among the cases, so
    // empty data must give an error too.
    for (size_t length = 0; length < png.size() - 12; length += 3) {  // all but the closing chunk
        const CImageSource source = CImageSource::CreateWithData({png.data(), length});
        EXPECT_FALSE(source.HasImage()) << length;
        EXPECT_FALSE(source.Error().empty());
        EXPECT_EQ(source.Width(), 0);
    }
    // Counting back from the end come 12 bytes of closing chunk and 4 of the image chunk's
    // checksum, so the byte at 20 is one of the last four of the compressed stream.
    std::vector<uint8_t> damaged = png;
    damaged[damaged.size() - 20] ^= 0xff;  // inside the image data: its checksum fails
    EXPECT_FALSE(CImageSource::CreateWithData(damaged).HasImage());
    const std::string text = "not a picture at all";
    EXPECT_EQ(CImageSource::CreateWithData({reinterpret_cast<const uint8_t*>(text.data()), text.size()}).Error(),
              "not a picture of a kind read here");
}

// A header claiming a huge picture, followed by the start of empty image data: refused on
// the header alone.
std::vector<uint8_t> HeaderOnly(uint32_t width, uint32_t height)
{
    // The signature is followed by the header chunk's length, 13, and its name.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers high byte first: 10000 is written as 00 00 27 10.
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(uint8_t(value >> shift));
    // Bit depth 8 and colour type 6, which is RGBA, then zero for compression, filter and
    // interlace method.
    for (uint8_t byte : {8, 6, 0, 0, 0})
        png.push_back(byte);
    // The checksum covers the name and the 13 data bytes, 17 in all, starting after the 8
    // signature bytes and the 4 of the length. It has to be right, or the file could be refused
    // for its checksum and not for its size.
    const uint32_t crc = uint32_t(crc32(0, png.data() + 12, 17));
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back(uint8_t(crc >> shift));
    // A data chunk of length zero: the length, the name and the checksum of the name alone.
    for (uint8_t byte : {0, 0, 0, 0, 0x49, 0x44, 0x41, 0x54, 0x35, 0xaf, 0x06, 0x1e})  // "IDAT"
        png.push_back(byte);
    return png;
}

TEST(CImageSource, OversizedPicturesAreRefusedBeforeDecoding)
{
    // One row keeps the pixel count low, so it is the side that breaks the limit. The 10000 x
    // 10000 picture below is refused for its area instead, 100 million pixels.
    const CImageSource tooWide = CImageSource::CreateWithData(HeaderOnly(kMaxGraphicsSide + 1, 1));
    EXPECT_FALSE(tooWide.HasImage());
    EXPECT_NE(tooWide.Error().find("IHDR"), std::string::npos) << tooWide.Error();
    const CImageSource tooMany = CImageSource::CreateWithData(HeaderOnly(10000, 10000));
    EXPECT_FALSE(tooMany.HasImage());
    EXPECT_NE(tooMany.Error().find("too many pixels"), std::string::npos) << tooMany.Error();
}

}  // namespace

TEST(CImageSource, JpegDataDecodesOpaqueWithItsDensity)
{
    // JPEG density units: 1 is per inch, 2 is per centimetre, so 100 becomes 100 * 2.54 = 254 dpi.
    // Unit 0 gives an aspect ratio, and the resolution stays at 72.
    struct Case {
        const char* name;
        int unit, x, y;
        bool recorded;
        double dpiX, dpiY;
    } cases[] = {
        {"per inch", 1, 300, 150, true, 300, 150},
        {"per centimetre", 2, 100, 100, true, 254, 254},
        {"aspect only", 0, 1, 1, false, 72, 72},
    };
    for (const Case& c : cases) {
        const CImageSource source =
            CImageSource::CreateWithData(plv_test::EncodeJpeg(3, 2, 0x2080c0, c.unit, c.x, c.y));
        ASSERT_TRUE(source.HasImage()) << c.name << ": " << source.Error();
        EXPECT_EQ(source.Width(), 3);
        EXPECT_EQ(source.HasRecordedDpi(), c.recorded) << c.name;
        EXPECT_DOUBLE_EQ(source.DpiX(), c.dpiX) << c.name;
        EXPECT_DOUBLE_EQ(source.DpiY(), c.dpiY) << c.name;
        // Pixel 4 is the middle of the second row. JPEG is lossy, so the colours get a tolerance
        // of 3 while alpha must be exact; red 0x20 and blue 0xc0 lie far enough apart to show
        // swapped channels.
        const uint32_t pixel = Pixels(source)[4];
        EXPECT_EQ(pixel >> 24, 0xffu) << c.name;
        EXPECT_NEAR(double((pixel >> 16) & 0xff), 0x20, 3) << c.name;
        EXPECT_NEAR(double(pixel & 0xff), 0xc0, 3) << c.name;
    }
}

TEST(CImageSource, DamagedOrOversizedJpegGivesNoImage)
{
    std::vector<uint8_t> jpeg = plv_test::EncodeJpeg(8, 8, 0xffffff, 1, 72, 72);
    jpeg.resize(jpeg.size() / 2);
    const CImageSource truncated = CImageSource::CreateWithData(jpeg);
    // A truncated scan still decodes (the decoder pads it); a lost header does not.
    EXPECT_EQ(truncated.HasImage(), truncated.Error().empty());
    // Start and end markers with nothing between them, so there is no frame header to read a size
    // from.
    const CImageSource headless = CImageSource::CreateWithData(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xD9});
    EXPECT_FALSE(headless.HasImage());
    EXPECT_FALSE(headless.Error().empty());

    // Frame header claiming 30000 x 30000 pixels: past the area cap.
    std::vector<uint8_t> huge = plv_test::EncodeJpeg(8, 8, 0, 1, 72, 72);
    // FF C0 opens a baseline frame header. Two bytes of length and one of precision follow, then
    // the height at i + 5 and the width at i + 7, high byte first; 0x7530 is 30000. The loop bound
    // keeps all the patched bytes inside the data.
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 0x75, huge[i + 6] = 0x30, huge[i + 7] = 0x75, huge[i + 8] = 0x30;
            break;
        }
    const CImageSource refused = CImageSource::CreateWithData(huge);
    EXPECT_FALSE(refused.HasImage());
}

TEST(CImageSource, FilesAreReadOnlyWhenRegularAndSmallEnough)
{
    const PlvTempFolder folder;
    const std::string picture = folder / "picture.jpg";
    PlvWriteFile(picture, plv_test::EncodeJpeg(4, 4, 0xff0000, 1, 96, 96));
    const CImageSource source = CImageSource::CreateWithFile(picture.c_str());
    EXPECT_TRUE(source.HasImage()) << source.Error();
    EXPECT_EQ(source.DpiX(), 96);

    // Opening a pipe for reading normally waits for a writer. None exists here, so code that
    // waited would hang the test instead of failing it.
    const std::string fifo = folder / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = folder / "large.png";
    std::FILE* file = std::fopen(large.c_str(), "wb");
    ASSERT_TRUE(file);
    // Sets the length one byte past the cap without writing that much data.
    ASSERT_EQ(ftruncate(fileno(file), kMaxImageFileBytes + 1), 0);
    std::fclose(file);

    struct Case {
        const char* name;
        std::string path;
    } refused[] = {
        {"pipe, never waited on", fifo},
        {"folder", folder.Path()},
        {"missing", folder / "missing.png"},
        {"past the size cap", large},
    };
    for (const Case& c : refused) {
        const CImageSource none = CImageSource::CreateWithFile(c.path.c_str());
        EXPECT_FALSE(none.HasImage()) << c.name;
        EXPECT_FALSE(none.Error().empty()) << c.name;
    }
    EXPECT_FALSE(CImageSource::CreateWithFile(nullptr).HasImage());
}

namespace {

// A picture with colour and coverage varying across it, for reduced decoding.
PngSpec Gradient(int width, int height, bool interlaced)
{
    PngSpec spec{width, height, PNG_COLOR_TYPE_RGBA, 8, {}};
    spec.interlaced = interlaced;
    // Values wrap at 256, and channel 3 is alpha, so coverage changes from pixel to pixel as well.
    // Pixel (1, 0) holds 13, 83, 153 and 223.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                spec.rows.push_back(uint8_t(x * 13 + y * 29 + c * 70));
    return spec;
}

}  // namespace

TEST(CImageSource, ReducedPicturesAreTheBlockMeansOfTheFullOne)
{
    // Sizes round up, so a partial block still gives a pixel: 21 x 13 by 4 is 6 x 4. A request for
    // 3 is served with 2, and 64 covers the whole picture with one block.
    struct Case {
        const char* name;
        bool interlaced;
        int asked, reduction, width, height;
    } cases[] = {
        {"plain, halved", false, 2, 2, 11, 7},
        {"plain, a quarter with partial blocks", false, 4, 4, 6, 4},
        {"plain, a factor that is no power of two rounds down", false, 3, 2, 11, 7},
        {"interlaced, a quarter", true, 4, 4, 6, 4},
        {"past the picture: one pixel", false, 64, 64, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> png = EncodePng(Gradient(21, 13, c.interlaced));
        const CImageSource full = CImageSource::CreateWithData(png);
        const CImageSource reduced = CImageSource::CreateWithData(png, c.asked);
        ASSERT_TRUE(reduced.HasImage()) << reduced.Error();
        EXPECT_EQ(reduced.Reduction(), c.reduction);
        EXPECT_EQ(reduced.Width(), 21) << "the picture's own size";
        EXPECT_EQ(reduced.Height(), 13);
        EXPECT_EQ(reduced.Image().Width(), c.width);
        EXPECT_EQ(reduced.Image().Height(), c.height);
        const std::vector<uint8_t> pixels = full.Image().CopyPixels();
        // The expected pixels are the full decode put through PixelReducer row by row. It gets the
        // reduction really used, not the one asked for.
        PixelReducer reference(21, 13, c.reduction);
        for (int y = 0; y < 13; ++y)
            reference.AddRow(pixels.data() + size_t(y) * 21 * 4);
        EXPECT_EQ(reduced.Image().CopyPixels(), reference.TakePixels());
    }
}

TEST(CImageSource, ReducedGifBmpAndTiffPicturesAreTheBlockMeansOfTheFullOnes)
{
    plv_test::GifSpec gif;
    gif.screenWidth = gif.width = 21;
    gif.screenHeight = gif.height = 13;
    gif.transparent = 3;
    plv_test::BmpSpec bmp{21, 13, 32, true, {}};
    plv_test::TiffSpec tiff;
    tiff.width = 21;
    tiff.height = 13;
    tiff.alpha = true;
    // The unsigned counter makes the multiplications wrap at 32 bits, which scatters colour and
    // alpha over the pixels. The GIF indices run through 0 to 3, with 3 transparent.
    for (uint32_t i = 0; i < 21 * 13; ++i) {
        gif.indices.push_back(uint8_t(i * 7 % 4));
        bmp.pixels.push_back(i * 0x9e3779b9u);
        tiff.pixels.push_back(i * 0x85ebca6bu);
    }
    // A GifSpec starts out with the eight indices of its default 4 x 2 picture. They have to go so
    // that 273 remain, one for each of the 21 x 13 pixels.
    gif.indices.erase(gif.indices.begin(), gif.indices.begin() + 8);
    const PlvTempFolder folder;
    const std::pair<const char*, std::vector<uint8_t>> pictures[] = {
        {"picture.gif", plv_test::EncodeGif(gif)},
        {"picture.bmp", plv_test::EncodeBmp(bmp)},
        {"picture.tif", plv_test::EncodeTiff(tiff)},
    };
    for (const auto& [name, data] : pictures) {
        SCOPED_TRACE(name);
        PlvWriteFile(folder / name, data);
        const CImageSource full = CImageSource::CreateWithFile((folder / name).c_str());
        // 21 / 5 is 4.2 and 13 / 3 is about 4.3, so 4 is the largest power of two that keeps both
        // sides big enough; the result is 6 x 4.
        const CImageSource reduced = CImageSource::CreateToShow((folder / name).c_str(), 5, 3);
        ASSERT_TRUE(reduced.HasImage()) << reduced.Error();
        EXPECT_EQ(reduced.Reduction(), 4);
        EXPECT_EQ(reduced.Width(), 21);
        EXPECT_EQ(reduced.Image().Width(), 6);
        EXPECT_EQ(reduced.Image().Height(), 4);
        const std::vector<uint8_t> pixels = full.Image().CopyPixels();
        PixelReducer reference(21, 13, 4);
        for (int y = 0; y < 13; ++y)
            reference.AddRow(pixels.data() + size_t(y) * 21 * 4);
        EXPECT_EQ(reduced.Image().CopyPixels(), reference.TakePixels());
    }
}

TEST(CImageSource, ReducedJpegPicturesAreDecodedSmaller)
{
    const std::vector<uint8_t> jpeg = plv_test::EncodeJpeg(40, 24, 0x2080c0, 1, 300, 300);
    // JPEG codes blocks of 8 x 8, so a reduction of 16 goes past the point where a block is down
    // to one pixel. There, 40 x 24 becomes 3 x 2 with both sides rounded up.
    for (int reduction : {2, 8, 16}) {
        SCOPED_TRACE(reduction);
        const CImageSource source = CImageSource::CreateWithData(jpeg, reduction);
        ASSERT_TRUE(source.HasImage()) << source.Error();
        EXPECT_EQ(source.Width(), 40);
        // Size and resolution go on describing the full picture, whatever the reduction.
        EXPECT_EQ(source.DpiX(), 300);
        EXPECT_EQ(source.Image().Width(), (40 + reduction - 1) / reduction);
        EXPECT_EQ(source.Image().Height(), (24 + reduction - 1) / reduction);
        const std::vector<uint8_t> pixels = source.Image().CopyPixels();
        EXPECT_NEAR(pixels[0], 0xc0, 4);
        EXPECT_NEAR(pixels[2], 0x20, 4);
        EXPECT_EQ(pixels[3], 0xff);
    }
}

TEST(CImageSource, MeasuringReadsTheHeaderAlone)
{
    std::vector<uint8_t> damagedData = EncodePng(Gradient(21, 13, false));
    damagedData[damagedData.size() - 20] ^= 0xff;
    PngSpec dense{3, 2, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(6, 0)};
    dense.phys = Phys{11811, 5906, PNG_RESOLUTION_METER};
    // The damaged PNG, which cannot be decoded, must still give its size. Refused data reports
    // size 0 and the fallback of 72 dpi. The last case has a GIF signature but too few bytes after
    // it for a screen size.
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        int width, height;
        double dpiX;
    } cases[] = {
        {"PNG whose image data is damaged", damagedData, 21, 13, 72},
        {"PNG with a resolution", EncodePng(dense), 3, 2, 299.9994},
        {"JPEG", plv_test::EncodeJpeg(40, 24, 0, 1, 300, 150), 40, 24, 300},
        {"past the pixel cap", HeaderOnly(10000, 10000), 0, 0, 72},
        {"past the side cap", HeaderOnly(kMaxGraphicsSide + 1, 1), 0, 0, 72},
        {"not a picture", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, 0, 0, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CImageSource measured = CImageSource::MeasureData(c.data);
        // Measuring yields no image even when it succeeds; success shows in HasSize and the empty
        // error.
        EXPECT_FALSE(measured.HasImage());
        EXPECT_EQ(measured.HasSize(), c.width > 0);
        EXPECT_EQ(measured.Error().empty(), c.width > 0) << measured.Error();
        EXPECT_EQ(measured.Width(), c.width);
        EXPECT_EQ(measured.Height(), c.height);
        EXPECT_NEAR(measured.DpiX(), c.dpiX, 1e-9);
    }
}

TEST(CImageSource, TheReductionToShowKeepsThePictureAtLeastTheShownSize)
{
    // The result is the largest power of two that leaves both sides, rounded up, no smaller than
    // shown. For 800 shown at 201, 4 would leave 200, so 2 is chosen; 801 by 4 rounds up to 201
    // and passes. At 100 x 300 the width alone would allow 8, but the height allows 2.
    struct Case {
        const char* name;
        int width, height;
        double shownWidth, shownHeight;
        int reduction;
    } cases[] = {
        {"shown at its own size", 800, 600, 800, 600, 1},
        {"shown larger", 800, 600, 1600, 1200, 1},
        {"shown at half", 800, 600, 400, 300, 2},
        {"just over a quarter", 800, 600, 201, 150, 2},
        {"the tighter side decides", 800, 600, 100, 300, 2},
        {"sides rounded up", 801, 601, 201, 151, 4},
        {"shown as nothing: down to one pixel", 1024, 16, 0, 0, 1024},
        {"not a number: full size", 800, 600, std::nan(""), 10, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImageSource::ReductionToShow(c.width, c.height, c.shownWidth, c.shownHeight), c.reduction) << c.name;
}

// An 8 KB file of one bit per pixel claiming 8192 x 8191 pixels, all black: within the
// caps, so decodable, but 268 MB at full size. Measuring it and decoding it small never
// need the full-size pixels.
TEST(CImageSource, ALargeOneBitPictureFoundByFuzzingMeasuresAndDecodesSmall)
{
    const std::vector<uint8_t> png =
        PlvReadFile(PlvSourceTree() / "tests" / "platform" / "image" / "data" / "one-bit-black-8192x8191.png");
    // Pins the data file, since the sizes below hold for this one picture.
    ASSERT_EQ(png.size(), 8228u);
    const CImageSource measured = CImageSource::MeasureData(png);
    EXPECT_EQ(measured.Width(), 8192);
    EXPECT_EQ(measured.Height(), 8191);
    // 8192 / 128 is 64, and 8191 / 128 rounds up to 64, so the reduction is 128.
    const CImageSource reduced = CImageSource::CreateWithData(png, CImageSource::ReductionToShow(8192, 8191, 64, 64));
    ASSERT_TRUE(reduced.HasImage()) << reduced.Error();
    EXPECT_EQ(reduced.Reduction(), 128);
    EXPECT_EQ(reduced.Image().Width(), 64);
    EXPECT_EQ(reduced.Image().Height(), 64);
    const std::vector<uint8_t> pixels = reduced.Image().CopyPixels();
    // The bottom blocks cover 127 source rows, not 128. Alpha reaches 255 there because the mean
    // counts the pixels that are present. The assertion stops at the first wrong pixel, so a
    // failure does not print thousands of lines.
    for (size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_EQ((std::vector<uint8_t>(pixels.begin() + i, pixels.begin() + i + 4)),
                  (std::vector<uint8_t>{0, 0, 0, 255}))
            << i;
}
