/*
 * Writes pages through libtiff into a reserved temporary file and renames that file over the
 * target at the end. The constructor reserves the name and opens the TIFF, each addPage call
 * writes one directory, and commit closes the file before renaming it. The open handle is the
 * shared state: once Close has cleared it, addPage and a further commit answer false.
 */
#include "frame/window/RVTiffPages.h"

#include <tiffio.h>

#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <filesystem>
#include <system_error>

namespace {

constexpr uint16_t kSamplesPerPixel = 4;
constexpr uint16_t kBitsPerSample = 8;

void TagPage(TIFF* file, const QImage& page)
{
    // RGBA8888 pixels are not premultiplied, so the fourth sample is declared as unassociated
    // alpha.
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(file, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(page.width()));
    TIFFSetField(file, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(page.height()));
    TIFFSetField(file, TIFFTAG_SAMPLESPERPIXEL, kSamplesPerPixel);
    TIFFSetField(file, TIFFTAG_BITSPERSAMPLE, kBitsPerSample);
    TIFFSetField(file, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(file, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(file, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(file, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(file, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(file, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    // libtiff works the default strip size out from the tags already set, so this must follow the
    // width, sample and planar tags.
    TIFFSetField(file, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(file, 0));
}

}  // namespace

// The temporary file lies in the target's own directory, so the final rename need not cross file
// systems. For "/a/map.tiff" its name begins with "/a/.map-".
RVTiffPages::RVTiffPages(const QString& path)
    : m_path(path),
      m_reserved(QFileInfo(path).absolutePath() + QStringLiteral("/.") + QFileInfo(path).completeBaseName() +
                 QStringLiteral("-XXXXXX.tiff"))
{
    if (!m_reserved.open())
        return;
    // Closing keeps the file and its name; TIFFOpen then opens it again by that name.
    m_reserved.close();
    m_tiff = TIFFOpen(QFile::encodeName(m_reserved.fileName()).constData(), "w");
}

RVTiffPages::~RVTiffPages()
{
    Close();
}

bool RVTiffPages::addPage(const QImage& picture)
{
    if (m_tiff == nullptr || picture.isNull())
        return false;
    // Gives four bytes per pixel in R, G, B, A order, as the tags declare, so a scan line can be
    // written as it stands.
    const QImage page = picture.convertToFormat(QImage::Format_RGBA8888);
    TagPage(m_tiff, page);
    for (int y = 0; y < page.height(); ++y)
        if (TIFFWriteScanline(m_tiff, const_cast<uchar*>(page.constScanLine(y)), static_cast<uint32_t>(y), 0) < 0)
            return false;
    if (TIFFWriteDirectory(m_tiff) == 0)
        return false;
    ++m_pages;
    return true;
}

bool RVTiffPages::commit(QString& error)
{
    // Close stands first in the condition so that the handle is released even when no page was
    // written.
    const bool written = Close() && m_pages > 0;
    if (!written) {
        error = QObject::tr("The TIFF file could not be written.");
        return false;
    }
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(m_reserved.fileName()).toStdString(),
                            QFile::encodeName(QFileInfo(m_path).absoluteFilePath()).toStdString(), failed);
    if (failed) {
        error = QString::fromStdString(failed.message());
        return false;
    }
    // Switched off only after the rename: if that fails, the temporary file is still removed with
    // this object.
    m_reserved.setAutoRemove(false);
    return true;
}

// TIFFClose flushes what is buffered; a failed flush shows only as an error code.
bool RVTiffPages::Close()
{
    if (m_tiff == nullptr)
        return false;
    const bool flushed = TIFFFlush(m_tiff) != 0;
    TIFFClose(m_tiff);
    m_tiff = nullptr;
    return flushed;
}
