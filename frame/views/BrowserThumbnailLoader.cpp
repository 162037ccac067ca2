/*
 * Answers a thumbnail request from the cache or queues a decode on a small thread pool. A worker
 * decodes without touching the cache or the pending set and posts its result to the loader's own
 * thread, where deliver stores and announces it. Each decode carries the generation it was asked
 * in; dropPending raises the shared number, which makes older work stale.
 */
#include "frame/views/BrowserThumbnailLoader.h"

#include <cstring>

#include "platform/image/CImageSource.h"

BrowserThumbnailLoader::BrowserThumbnailLoader(int side, QObject* parent)
    : QObject(parent), m_side(side), m_cache(kCacheBytes)
{
    m_pool.setMaxThreadCount(kMaxDecodesAtOnce);
}

// The running decodes finish first; their answers, posted to this object, go with it.
BrowserThumbnailLoader::~BrowserThumbnailLoader()
{
    dropPending();
    m_pool.waitForDone();
}

QImage BrowserThumbnailLoader::request(const QString& path)
{
    if (const QImage* cached = m_cache.object(path))
        return *cached;
    if (m_pending.contains(path))
        return {};
    m_pending.insert(path);
    const quint64 generation = m_generation->load();
    // The worker holds its own copies of the path, the side and the shared generation counter.
    m_pool.start([this, path, generation, current = m_generation, side = m_side] {
        if (current->load() != generation)
            return;
        const Decoded decoded = decode(path, side);
        QMetaObject::invokeMethod(
            this, [this, generation, path, decoded] { deliver(generation, path, decoded); }, Qt::QueuedConnection);
    });
    return {};
}

void BrowserThumbnailLoader::dropPending()
{
    // Clearing the pool removes only decodes that have not started; the raised number is what
    // makes the running ones' answers stale.
    ++*m_generation;
    m_pool.clear();
    m_pending.clear();
}

void BrowserThumbnailLoader::deliver(quint64 generation, const QString& path, const Decoded& decoded)
{
    // Checked again here, since the generation may have changed during the decode or while the
    // answer was queued.
    if (generation != m_generation->load())
        return;
    m_pending.remove(path);
    // A failure is not remembered, so a later request for the path decodes it again.
    if (decoded.image.isNull()) {
        Q_EMIT thumbnailFailed(path, decoded.error);
        return;
    }
    // The cache owns the new copy and charges it by its bytes. It may evict an image at once if
    // its cost exceeds the whole limit, so the signal carries the decoded image rather than the
    // cached one.
    m_cache.insert(path, new QImage(decoded.image), qMax<qsizetype>(decoded.image.sizeInBytes(), 1));
    Q_EMIT thumbnailReady(path, decoded.image);
}

BrowserThumbnailLoader::Decoded BrowserThumbnailLoader::decode(const QString& path, int side)
{
    const QByteArray file = path.toUtf8();
    const CImageSource source = CImageSource::CreateToShow(file.constData(), side, side);
    if (!source.HasImage())
        return {{}, QString::fromStdString(source.Error())};
    const CGraphicsImage& pixels = source.Image();
    QImage image(pixels.Width(), pixels.Height(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {{}, QStringLiteral("the image cannot be held")};
    const std::vector<uint8_t> bytes = pixels.CopyPixels();
    const size_t rowBytes = size_t(pixels.Width()) * 4;
    // The source rows are packed at 4 bytes a pixel, while the destination address is asked of the
    // image for each row.
    for (int row = 0; row < pixels.Height(); ++row)
        std::memcpy(image.scanLine(row), bytes.data() + size_t(row) * rowBytes, rowBytes);
    // The decoder's result may still exceed the square: with a side of 160, a 320 by 160 image
    // becomes 160 by 80.
    if (image.width() > side || image.height() > side)
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {image, {}};
}
