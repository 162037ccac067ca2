// Random small pictures, with a fixed seed, written as the exports write them and read
// back with the picture libraries: a TIFF holds one page per sheet, each the size and the
// pixels of its picture; a GIF of at most 256 colours holds the picture's pixels exactly.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <QFile>
#include <QImage>
#include <random>
#include <vector>

#include "frame/window/RVPictureWriter.h"
#include "frame/window/RVTiffPages.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// A picture of random size whose pixels take a few random colours, some translucent
// when the type keeps transparency.
QImage RandomPicture(std::mt19937& random, bool translucent)
{
    // Sides start at 1, so pictures of a single row or column come up too.
    std::uniform_int_distribution<int> side(1, 48);
    std::uniform_int_distribution<int> channel(0, 255);
    // At most 200 colours keeps the picture within the 256 entries of a GIF palette, which is what
    // lets the GIF comparison be exact.
    std::vector<QRgb> colours(static_cast<size_t>(std::uniform_int_distribution<int>(1, 200)(random)));
    for (QRgb& colour : colours)
        colour = qRgba(channel(random), channel(random), channel(random), translucent ? channel(random) : 255);
    // A new QImage holds undefined pixels; the loops below set every one of them.
    QImage picture(side(random), side(random), QImage::Format_ARGB32);
    std::uniform_int_distribution<size_t> pick(0, colours.size() - 1);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, colours[pick(random)]);
    return picture;
}

std::vector<QImage> ReadTiff(const QString& path)
{
    std::vector<QImage> pages;
    TIFF* file = TIFFOpen(QFile::encodeName(path).constData(), "r");
    // An empty list stands for a file that cannot be opened; the caller's check on the number of
    // pages then fails.
    if (file == nullptr)
        return pages;
    // Opening the file already loads its first directory, so the page is read before moving on.
    // TIFFReadDirectory returns 0 when there is no further page.
    do {
        uint32_t width = 0;
        uint32_t height = 0;
        TIFFGetField(file, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(file, TIFFTAG_IMAGELENGTH, &height);
        QImage page(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
        // Rows are decoded straight into the image's memory, which relies on the file holding four
        // 8-bit samples per pixel in the order red, green, blue, alpha, just as the page's format
        // does.
        for (uint32_t y = 0; y < height; ++y)
            TIFFReadScanline(file, page.scanLine(static_cast<int>(y)), y, 0);
        // QImage's comparison also looks at the format, so the page is brought to the one
        // RandomPicture uses.
        pages.push_back(page.convertToFormat(QImage::Format_ARGB32));
    } while (TIFFReadDirectory(file) != 0);
    TIFFClose(file);
    return pages;
}

QImage ReadGif(const QString& path)
{
    int failure = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &failure);
    if (gif == nullptr)
        return {};
    QImage picture;
    // Accepts only a file with one image and a global palette; for anything else the picture stays
    // null and cannot equal the one written.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 && gif->SColorMap != nullptr) {
        picture = QImage(gif->SWidth, gif->SHeight, QImage::Format_ARGB32);
        const GifByteType* raster = gif->SavedImages[0].RasterBits;
        for (int y = 0; y < gif->SHeight; ++y)
            for (int x = 0; x < gif->SWidth; ++x) {
                // The raster holds one palette index per pixel, row by row: in a picture 10 wide,
                // pixel (3, 2) is entry 2 * 10 + 3 = 23.
                const GifColorType& c = gif->SColorMap->Colors[raster[y * gif->SWidth + x]];
                picture.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
            }
    }
    // Closing frees the raster and the palette, so the pixels have to be copied out before this.
    DGifCloseFile(gif, &failure);
    return picture;
}

TEST(PictureFilesProperty, TiffPagesAndGifPixelsComeBackAsWritten)
{
    PlvTempFolder folder;
    // The fixed seed repeats the same sequence on each run, so a failing round can be reached
    // again.
    std::mt19937 random(97);
    std::uniform_int_distribution<int> sheetCount(1, 5);
    // The file names stay the same in each round, so from the second round on both writers also
    // have to replace an existing file.
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        std::vector<QImage> sheets(static_cast<size_t>(sheetCount(random)));
        for (QImage& sheet : sheets)
            sheet = RandomPicture(random, true);
        const QString tiff = QString::fromStdString((folder / "book.tiff").string());
        RVTiffPages pages(tiff);
        for (const QImage& sheet : sheets)
            ASSERT_TRUE(pages.addPage(sheet));
        QString error;
        // The file is read back only after commit has succeeded, with the pages expected in the
        // order they were added.
        ASSERT_TRUE(pages.commit(error)) << error.toStdString();
        const std::vector<QImage> read = ReadTiff(tiff);
        // Stops the test on a wrong page count, since the loop below indexes both lists by the
        // same number.
        ASSERT_EQ(read.size(), sheets.size());
        for (size_t i = 0; i < sheets.size(); ++i)
            EXPECT_EQ(read[i], sheets[i]) << "page " << i;

        // Drawn without transparency because ReadGif rebuilds its pixels as opaque; a translucent
        // source could not compare equal.
        const QImage opaque = RandomPicture(random, false);
        const QString gif = QString::fromStdString((folder / "sheet.gif").string());
        ASSERT_TRUE(RVPictureWriter::write(opaque, RVPictureWriter::Type::Gif, gif, error)) << error.toStdString();
        EXPECT_EQ(ReadGif(gif), opaque.convertToFormat(QImage::Format_ARGB32));
    }
}

}  // namespace
