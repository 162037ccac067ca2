// The keywords of a clip-art picture. A keyword text splits at every ";" and ","; each
// part is trimmed of white space and line ends, and the parts keep their order, empty ones
// included. They are stored joined by "," and shown after the keywords label joined by
// ", ". A search finds the stored text containing it, ignoring case. The delivered
// keywords lie beside each picture in a keyword file: XML in UTF-16 little-endian whose
// root's last "Keyword" child holds the keyword text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class RVClipArtKeywords {
public:
    // Keyword files are small; a larger file is none of ours.
    static constexpr qint64 kMaxKeywordFileBytes = qint64(1) << 20;

    static QStringList parts(const QString& text);
    static QString stored(const QString& text);
    // The keywords label, followed by the parts when there is a keyword text.
    static QString title(const QString& text);
    static bool matches(const QString& storedKeywords, const QString& search);

    // The keyword text of a keyword file's bytes; none when they are not UTF-16
    // little-endian XML with a root element.
    static std::optional<QString> keywordText(const QByteArray& bytes);
    // The file beside the picture: its full path with ".xml" appended.
    static std::optional<QString> readKeywordFile(const QString& picturePath);
};
