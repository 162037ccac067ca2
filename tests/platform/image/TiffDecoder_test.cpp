/*
 * Checks TIFF decoding at full size through CImageSource and at reduced size through DecodeTiff.
 * The files are made in memory with the library's own writer, then decoded and compared either
 * with the pixels they were made from or with the library's whole-picture reading passed through
 * PixelReducer. Size measuring, resolution and the refusal of damaged or oversized data are
 * checked on the same kind of files. TiffMemory stands behind both writing and reading, so no test
 * touches the disk.
 */
#include "platform/image/TiffDecoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/image/CImageSource.h"
#include "platform/image/PixelReducer.h"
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
    // With tiles of 16 x 16, a 20 x 18 picture takes four of them; the right ones hold 4 columns
    // of picture and the bottom ones 2 rows.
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
        // The file stores colours unmultiplied while the decoder yields premultiplied ones. Pixel
        // (1, 0) of the alpha case has alpha 37 and red 13, which becomes (13 * 37 + 127) / 255 =
        // 2.
        for (uint32_t argb : c.spec.pixels)
            expected.push_back(Premultiplied(argb));
        EXPECT_EQ(Argb(source), expected) << c.name;
        // Measuring must report the same size as the full decoding of the same bytes.
        const CImageSource measured = CImageSource::MeasureData(tiff);
        EXPECT_EQ(measured.Width(), c.spec.width) << c.name;
        EXPECT_EQ(measured.Height(), c.spec.height) << c.name;
    }
}

// A bilevel picture of varied rows in one deflated strip.
std::vector<uint8_t> BilevelStrip(uint32_t width, uint32_t height)
{
    plv_test::TiffMemory file;
    TIFF* tiff = TIFFClientOpen("test", "w", &file, plv_test::TiffMemoryRead, plv_test::TiffMemoryWrite,
                                plv_test::TiffMemorySeek, plv_test::TiffMemoryClose, plv_test::TiffMemorySize,
                                plv_test::TiffMemoryMap, plv_test::TiffMemoryUnmap);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    // As many rows per strip as the picture has puts everything in one strip, which a band-wise
    // reader can't take whole.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    // Eight pixels go in a byte and the last byte may be partly used: 2100 pixels take 263 bytes.
    std::vector<uint8_t> row((width + 7) / 8);
    for (uint32_t y = 0; y < height; ++y) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = uint8_t(i * 7 + y);
        TIFFWriteScanline(tiff, row.data(), y, 0);
    }
    // Closing writes what is still pending, the directory included, so the bytes are complete only
    // after this call.
    TIFFClose(tiff);
    return file.bytes;
}

// The library's own whole-picture reading, shrunk: what a band-by-band decoding must give.
std::vector<uint8_t> ReducedReference(const std::vector<uint8_t>& data, int reduction)
{
    // The reader works on its own copy of the data, starting at offset 0.
    plv_test::TiffMemory file{data, 0};
    TIFF* tiff = TIFFClientOpen("test", "r", &file, plv_test::TiffMemoryRead, plv_test::TiffMemoryWrite,
                                plv_test::TiffMemorySeek, plv_test::TiffMemoryClose, plv_test::TiffMemorySize,
                                plv_test::TiffMemoryMap, plv_test::TiffMemoryUnmap);
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // Left uninitialised because the reading below fills the whole raster.
    const auto raster = std::make_unique_for_overwrite<uint32_t[]>(size_t(width) * height);
    // Asking for a top-left origin makes the library turn bottom-up and mirrored files upright, so
    // the rows can go to the reducer from the top down. The last argument stops the reading at the
    // first error.
    EXPECT_TRUE(TIFFReadRGBAImageOriented(tiff, width, height, raster.get(), ORIENTATION_TOPLEFT, 1));
    TIFFClose(tiff);
    PixelReducer reducer(int(width), int(height), reduction);
    std::vector<uint8_t> row(size_t(width) * 4);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t word = raster[size_t(y) * width + x];
            // The library packs each pixel into one word, while the decoder's bytes are in the
            // order blue, green, red, alpha. The macros take the channels out of the word whatever
            // the machine's byte order.
            uint8_t* pixel = row.data() + size_t(x) * 4;
            pixel[0] = uint8_t(TIFFGetB(word));
            pixel[1] = uint8_t(TIFFGetG(word));
            pixel[2] = uint8_t(TIFFGetR(word));
            pixel[3] = uint8_t(TIFFGetA(word));
        }
        reducer.AddRow(row.data());
    }
    return reducer.TakePixels();
}

TEST(TiffDecoder, ShrunkPicturesAreDecodedABandAtATime)
{
    // At 40 x 35 the picture spans three tiles each way, and tile edges at 16 and 32 fall on block
    // edges of the reduction by 8.
    TiffSpec tiled = Varied(40, 35, true);
    tiled.tiled = true;
    TiffSpec bottomUp = Varied(21, 13, false);
    bottomUp.orientation = ORIENTATION_BOTLEFT;
    TiffSpec mirrored = Varied(21, 13, false);
    mirrored.orientation = ORIENTATION_BOTRIGHT;
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        int reduction;
    } cases[] = {
        {"strips of a row", EncodeTiff(Varied(21, 13, true)), 4},
        {"tiles", EncodeTiff(tiled), 8},
        {"rows stored bottom-up", EncodeTiff(bottomUp), 4},
        {"rows stored bottom-up and mirrored", EncodeTiff(mirrored), 2},
        {"full size, bottom-up", EncodeTiff(bottomUp), 1},
        // One strip of more pixels than a band holds: read in several bands.
        {"one strip taller than a band", BilevelStrip(2100, 2100), 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The decoded picture keeps the full size in width and height and the shrunk size in
        // pixelWidth and pixelHeight. A 21 x 13 picture reduced by 4 has 6 x 4 pixels.
        const DecodedPicture decoded = DecodeTiff(c.data, c.reduction);
        ASSERT_TRUE(decoded.error.empty()) << decoded.error;
        EXPECT_EQ(decoded.pixelWidth, PixelReducer::ReducedSide(decoded.width, c.reduction));
        EXPECT_EQ(decoded.pixelHeight, PixelReducer::ReducedSide(decoded.height, c.reduction));
        // The comparison is exact, so a band boundary that split a block or lost a row would show
        // up here.
        EXPECT_EQ(decoded.pixels, ReducedReference(c.data, c.reduction));
    }
}

TEST(TiffDecoder, ResolutionComesFromTheDirectory)
{
    TiffSpec spec = Varied(2, 2, false);
    // A dpi of 0, the default, writes no resolution tags at all; that is the second file below,
    // which must report no recorded value.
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
    // The header's bytes 4 to 7 hold the offset of the first directory, lowest byte first. This
    // reading suits files written on a little-endian machine, as the writer uses the host's order.
    const uint32_t directory = tiff[4] | tiff[5] << 8 | tiff[6] << 16 | uint32_t(tiff[7]) << 24;
    const size_t entries = tiff[directory] | tiff[directory + 1] << 8;
    for (size_t i = 0; i < entries; ++i) {
        // A directory is a 2-byte count followed by 12-byte entries: tag, type, value count, then
        // the value itself from byte 8 when it is small enough.
        uint8_t* entry = &tiff[directory + 2 + i * 12];
        // Tags 256 and 257 are 0x0100 and 0x0101, so the high byte is 1 and the low byte 0 or 1;
        // type 3 is a short. The new value bytes 00 7f read as 0x7f00, which is 32512.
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
    // The claimed size is over a thousand million pixels, about 4 GB at four bytes each. Both ways
    // in must refuse it from the directory alone and give no size either.
    for (const CImageSource& source : {CImageSource::CreateWithData(huge), CImageSource::MeasureData(huge)}) {
        EXPECT_FALSE(source.HasSize());
        EXPECT_NE(source.Error().find("too many pixels"), std::string::npos) << source.Error();
    }
    const std::vector<uint8_t> whole = EncodeTiff(Varied(6, 4, false));
    // Cuts at every fifth length, beginning with empty data; lengths 0 and 5 don't even hold the
    // 8-byte header. Each must give an error text and no image.
    for (size_t length = 0; length < whole.size(); length += 5) {
        const CImageSource source = CImageSource::CreateWithData({whole.data(), length});
        EXPECT_FALSE(source.HasImage()) << length;
        EXPECT_FALSE(source.Error().empty()) << length;
    }
}

}  // namespace
