/*
 * Splits and joins keyword texts for storing, display and search, and reads them from the file
 * beside a picture. readKeywordFile bounds the size and hands the bytes to keywordText, which
 * decodes and parses them. An empty text from there means a file without keywords, as opposed to
 * no value for one that cannot be read.
 */
#include "frame/media/RVClipArtKeywords.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "app/core/Config.h"
#include "platform/ui/PlvXmlPrologue.h"

QStringList RVClipArtKeywords::parts(const QString& text)
{
    static const QRegularExpression kSeparators(QStringLiteral("[;,]"));
    QStringList split = text.split(kSeparators);
    // The text "sun; sea,,sky" gives "sun", "sea", "" and "sky", stored as "sun,sea,,sky".
    for (QString& part : split)
        part = part.trimmed();
    return split;
}

QString RVClipArtKeywords::stored(const QString& text)
{
    return text.isEmpty() ? QString() : parts(text).join(QLatin1Char(','));
}

QString RVClipArtKeywords::title(const QString& text)
{
    const QString label = RVLocalResString(QStringLiteral("PICTURE_PANEL_CLIPART_KEYWORDS"));
    return text.isEmpty() ? label : label + parts(text).join(QStringLiteral(", "));
}

bool RVClipArtKeywords::matches(const QString& storedKeywords, const QString& search)
{
    // An empty search matches every text. Stored parts have no space after the comma, so "sun,
    // sea" does not find "sun,sea".
    return storedKeywords.contains(search, Qt::CaseInsensitive);
}

std::optional<QString> RVClipArtKeywords::keywordText(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf16LE);
    const QString xml = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    QXmlStreamReader reader(xml);
    if (!PlvReadXmlPrologue(reader) || reader.tokenType() != QXmlStreamReader::StartElement)
        return std::nullopt;
    QString keywords;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Keyword"))
            keywords = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            reader.skipCurrentElement();
    }
    // The loop also ends on malformed XML, so keywords read before the error are dropped here.
    if (reader.hasError())
        return std::nullopt;
    return keywords;
}

std::optional<QString> RVClipArtKeywords::readKeywordFile(const QString& picturePath)
{
    QFile file(picturePath + QStringLiteral(".xml"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxKeywordFileBytes)
        return std::nullopt;
    return keywordText(file.read(kMaxKeywordFileBytes));
}
