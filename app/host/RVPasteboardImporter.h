// What the user copied in other programs, read from the clipboard afresh on every call:
// its plain text and its pictures, also those of a copied web page. Pictures are foreign
// data: each is decoded under a size limit, and a page's pictures come only from data
// addresses inside it and from local files the clipboard names, never from the network.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

class QMimeData;

class RVPasteboardImporter {
public:
    // The most a decoded picture may take, and the longest side it may have.
    static constexpr int kAllocationLimitMB = 256;
    static constexpr int kMaxSide = 16384;
    // The area below which a page's picture counts as small (an icon or a spacer).
    static constexpr double kSmallArea = 1200.0;

    struct Data {
        // The text as it came, white space included; none without text.
        std::optional<QString> text;
        // The clipboard's own picture first, then the page's; the first is the main one.
        QList<QImage> images;
    };

    // Of the application's clipboard, or of the given contents.
    static Data pasteboardData();
    static Data pasteboardData(const QMimeData* contents);
    // The text; none when it is empty or only white space and line breaks.
    static std::optional<QString> string();
    // The main picture; none without a picture.
    static std::optional<QImage> image();

    // The pictures of a copied page's markup, in document order, without the small ones
    // unless all are small. Markup that does not parse yields what it names before.
    static QList<QImage> imagesFromHtml(const QString& html);
    // The pictures of at least kSmallArea pixels, in their order.
    static QList<QImage> imagesByRemovingSmallImages(const QList<QImage>& images);
    // A picture of encoded bytes within the limits; none otherwise.
    static std::optional<QImage> decodeLimited(const QByteArray& bytes);

private:
    static std::optional<QImage> OwnPicture(const QMimeData& contents);
    static QList<QImage> PagePictures(const QMimeData& contents);
};
