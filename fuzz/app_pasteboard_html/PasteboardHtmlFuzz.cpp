// Feeds arbitrary bytes, as the markup of a page copied in another program, to the
// pasteboard reader. Every picture it answers lies within the decoding limits; the
// small-picture filter holds (small ones only when all are small); there are no more
// pictures than picture elements; and the same markup with its data addresses renamed
// gives none, so no picture ever comes from anywhere but a data address of the text.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "app/host/RVPasteboardImporter.h"

namespace {

bool WithinLimits(const QImage& image)
{
    const qint64 bytes = static_cast<qint64>(image.sizeInBytes());
    return image.width() <= RVPasteboardImporter::kMaxSide && image.height() <= RVPasteboardImporter::kMaxSide &&
           bytes <= static_cast<qint64>(RVPasteboardImporter::kAllocationLimitMB) * 1024 * 1024;
}

bool Small(const QImage& image)
{
    return static_cast<double>(image.width()) * image.height() < RVPasteboardImporter::kSmallArea;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QImage> images = RVPasteboardImporter::imagesFromHtml(html);
    int small = 0;
    for (const QImage& image : images) {
        if (image.isNull() || !WithinLimits(image))
            std::abort();
        small += Small(image) ? 1 : 0;
    }
    if (small != 0 && small != images.size())
        std::abort();
    if (images.size() > html.count(QStringLiteral("<img"), Qt::CaseInsensitive))
        std::abort();
    QString renamed = html;
    renamed.replace(QStringLiteral("data:"), QStringLiteral("nada:"), Qt::CaseInsensitive);
    if (!RVPasteboardImporter::imagesFromHtml(renamed).isEmpty())
        std::abort();
    return 0;
}
