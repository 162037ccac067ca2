// Decodes the thumbnails of a grid off the user-interface thread, a few at a time, at
// thumbnail size (JPEG through its scaled decode, other kinds decoded and shrunk), and
// hands them over on the thread that owns the loader. Thumbnails are kept in a cache
// bounded in bytes; dropping the pending decodes (another folder chosen) skips those not
// yet started and discards the answers of those running.
#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

class BrowserThumbnailLoader : public QObject {
    Q_OBJECT
public:
    // What decoding a picture gave: an image, or why there is none.
    struct Decoded {
        QImage image;
        QString error;
    };

    static constexpr int kMaxDecodesAtOnce = 3;
    static constexpr qint64 kCacheBytes = qint64(48) << 20;

    // Thumbnails fit a square of side pixels.
    explicit BrowserThumbnailLoader(int side, QObject* parent = nullptr);
    ~BrowserThumbnailLoader() override;

    int side() const { return m_side; }
    // The cached thumbnail of the file; otherwise a null image, and the decode is queued
    // (once, however often it is asked) to answer through a signal.
    QImage request(const QString& path);
    void dropPending();

    // The picture at path decoded to fit a square of side pixels (never enlarged), as
    // 32-bit premultiplied pixels, or the decoder's explanation.
    static Decoded decode(const QString& path, int side);

Q_SIGNALS:
    void thumbnailReady(const QString& path, const QImage& image);
    void thumbnailFailed(const QString& path, const QString& reason);

private:
    void deliver(quint64 generation, const QString& path, const Decoded& decoded);

    const int m_side;
    QThreadPool m_pool;
    QCache<QString, QImage> m_cache;
    QSet<QString> m_pending;
    // Read by the decodes, so that those of a dropped generation never start.
    std::shared_ptr<std::atomic<quint64>> m_generation = std::make_shared<std::atomic<quint64>>(0);
};
