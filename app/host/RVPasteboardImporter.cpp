/*
 * Turns clipboard contents into a text and a list of pictures. Requests for the text, the main
 * picture or both go through pasteboardData, which builds a fresh Data and keeps nothing between
 * calls. Encoded pictures from the clipboard's formats and from a page's markup pass through
 * decodeLimited, while files named by clipboard addresses pass through LocalPicture, which applies
 * the same limits. The order of the list matters: OwnPicture is appended before PagePictures, and
 * image() takes the first entry. A source that is absent or refused adds nothing and reports no
 * error.
 */
#include "app/host/RVPasteboardImporter.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

namespace {

bool WithinLimits(const QImage& image)
{
    return !image.isNull() && image.width() <= RVPasteboardImporter::kMaxSide &&
           image.height() <= RVPasteboardImporter::kMaxSide;
}

// The bytes of a data address of a picture ("data:image/png;base64,..."); none for any
// other address.
std::optional<QByteArray> DataAddressBytes(const QString& address)
{
    // Group 1 takes the parameters and group 2 the payload: "data:image/png;base64,iVBO" gives
    // ";base64" and "iVBO".
    static const QRegularExpression form(
        QStringLiteral("^\\s*data:image/[^,;]*((?:;[^,;]*)*),(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(address);
    if (!match.hasMatch())
        return std::nullopt;
    const QByteArray payload = match.captured(2).toLatin1();
    // Without the base64 parameter the payload is percent-encoded text, so "%3Csvg" becomes
    // "<svg".
    if (!match.captured(1).contains(QStringLiteral(";base64"), Qt::CaseInsensitive))
        return QByteArray::fromPercentEncoding(payload);
    // Strict decoding refuses characters outside the base64 alphabet, so white space around the
    // payload goes first; a damaged payload gives none rather than a part.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(payload.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

std::optional<QImage> LocalPicture(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    QFile file(url.toLocalFile());
    // The reader opens the closed file itself. From here the checks match those of decodeLimited
    // and must change together with them.
    QImageReader reader(&file);
    reader.setAllocationLimit(RVPasteboardImporter::kAllocationLimitMB);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > RVPasteboardImporter::kMaxSide ||
        size.height() > RVPasteboardImporter::kMaxSide)
        return std::nullopt;
    const QImage image = reader.read();
    return WithinLimits(image) ? std::optional<QImage>(image) : std::nullopt;
}

}  // namespace

RVPasteboardImporter::Data RVPasteboardImporter::pasteboardData()
{
    return pasteboardData(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
}

RVPasteboardImporter::Data RVPasteboardImporter::pasteboardData(const QMimeData* contents)
{
    Data data;
    if (contents == nullptr)
        return data;
    if (contents->hasText() && !contents->text().isEmpty())
        data.text = contents->text();
    if (std::optional<QImage> own = OwnPicture(*contents))
        data.images.append(*own);
    data.images.append(PagePictures(*contents));
    return data;
}

std::optional<QString> RVPasteboardImporter::string()
{
    Data data = pasteboardData();
    // Trimming serves the test only; the caller gets the text with its white space intact.
    if (!data.text || data.text->trimmed().isEmpty())
        return std::nullopt;
    return data.text;
}

std::optional<QImage> RVPasteboardImporter::image()
{
    const Data data = pasteboardData();
    return data.images.isEmpty() ? std::nullopt : std::optional<QImage>(data.images.first());
}

QList<QImage> RVPasteboardImporter::imagesFromHtml(const QString& html)
{
    static const QRegularExpression picture(
        QStringLiteral("<img\\b[^>]*?\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>\"']+))"),
        QRegularExpression::CaseInsensitiveOption);
    QList<QImage> images;
    for (auto it = picture.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Only one of the three groups (double-quoted, single-quoted, bare) takes part in a match
        // and the others are empty, so joining them yields the address.
        const QString address = match.captured(1) + match.captured(2) + match.captured(3);
        const std::optional<QByteArray> bytes = DataAddressBytes(address);
        if (!bytes)
            continue;
        if (std::optional<QImage> image = decodeLimited(*bytes))
            images.append(*image);
    }
    const QList<QImage> large = imagesByRemovingSmallImages(images);
    return large.isEmpty() ? images : large;
}

QList<QImage> RVPasteboardImporter::imagesByRemovingSmallImages(const QList<QImage>& images)
{
    QList<QImage> large;
    for (const QImage& image : images) {
        // Multiplying as doubles keeps the product of two large sides from overflowing int. A 40 x
        // 30 picture has exactly 1200 and stays; 34 x 35 has 1190 and goes.
        const double area = static_cast<double>(image.width()) * static_cast<double>(image.height());
        if (area >= kSmallArea)
            large.append(image);
    }
    return large;
}

std::optional<QImage> RVPasteboardImporter::decodeLimited(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    // The side limit alone is not enough: 16384 x 16384 pixels at four bytes each take 1024 MB,
    // four times what the reader may allocate here.
    reader.setAllocationLimit(kAllocationLimitMB);
    const QSize size = reader.size();
    // The size is asked for before any pixels are decoded, so an oversized picture costs little.
    // One whose size the reader cannot tell in advance is refused as well.
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        return std::nullopt;
    const QImage image = reader.read();
    // Checked again on the result, which is null when decoding failed.
    return WithinLimits(image) ? std::optional<QImage>(image) : std::nullopt;
}

// A picture another program put as encoded bytes, or one this process put as an image.
// Encoded bytes are only ever decoded here, under the limits: the platform's own image
// conversion would decode them without.
std::optional<QImage> RVPasteboardImporter::OwnPicture(const QMimeData& contents)
{
    bool encoded = false;
    for (const QString& format : contents.formats()) {
        if (!format.startsWith(QStringLiteral("image/")))
            continue;
        // Set before decoding is tried, so a picture refused by decodeLimited does not come back
        // through imageData below.
        encoded = true;
        if (std::optional<QImage> image = decodeLimited(contents.data(format)))
            return image;
    }
    if (!encoded && contents.hasImage()) {
        const QImage image = qvariant_cast<QImage>(contents.imageData());
        if (WithinLimits(image))
            return image;
    }
    return std::nullopt;
}

QList<QImage> RVPasteboardImporter::PagePictures(const QMimeData& contents)
{
    QList<QImage> images;
    if (contents.hasHtml())
        images = imagesFromHtml(contents.html());
    QList<QImage> files;
    for (const QUrl& url : contents.urls()) {
        if (std::optional<QImage> image = LocalPicture(url))
            files.append(*image);
    }
    // Files are filtered apart from the page's pictures, which imagesFromHtml has already
    // filtered. A lone 16 x 16 icon file is therefore kept even beside a large page picture, but
    // dropped beside a large file.
    const QList<QImage> large = imagesByRemovingSmallImages(files);
    images.append(large.isEmpty() ? files : large);
    return images;
}
