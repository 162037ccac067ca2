/*
 * Converts between XML property-list text and QVariant trees. Reading pulls tokens from one
 * stream: value() picks a parser by element name, and the container parsers recurse through it
 * with a growing depth. Each parser leaves the stream on its own end tag, which lets the enclosing
 * loop go on to the next sibling. Failure travels up as an empty optional while its first reason
 * stays in the reader. Writing mirrors this with a bool, and the text of a failed write is thrown
 * away whole.
 */
#include "platform/ui/CPropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

#include "platform/ui/PlvXmlPrologue.h"

namespace {

// The quoted T and Z are literal characters: parsing takes the Z as plain text, not as a time
// zone.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'");

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_xml(bytes) {}

    std::optional<QVariant> document()
    {
        if (!PlvReadXmlPrologue(m_xml))
            return fail(QStringLiteral("the document type declares entities"));
        if (m_xml.tokenType() != QXmlStreamReader::StartElement || m_xml.name() != QLatin1String("plist"))
            return fail(QStringLiteral("the root element is not a property list"));
        if (!nextElement())
            return fail(QStringLiteral("the property list holds no value"));
        // The root counts as level 1, so containers may nest down to level 256 and one at level
        // 257 is refused.
        std::optional<QVariant> root = value(1);
        if (!root)
            return std::nullopt;
        if (nextElement())
            return fail(QStringLiteral("the property list holds more than one value"));
        // Reads on to the end of the text, so that malformed content after the root's value is
        // reported too.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        return root;
    }

    const QString& error() const { return m_error; }

private:
    std::optional<QVariant> fail(const QString& reason)
    {
        // The first reason is kept when callers further up fail again. A stream error goes before
        // the given reason, because malformed XML also shows up as a missing element or value.
        if (m_error.isEmpty())
            m_error = m_xml.hasError() ? m_xml.errorString() : reason;
        return std::nullopt;
    }

    // Moves to the next start element of the current level; false at the level's end.
    bool nextElement() { return m_xml.readNextStartElement(); }

    std::optional<QVariant> value(int depth)
    {
        const QStringView name = m_xml.name();
        if (name == QLatin1String("dict"))
            return dictionary(depth);
        if (name == QLatin1String("array"))
            return array(depth);
        if (name == QLatin1String("true") || name == QLatin1String("false"))
            return boolean(name == QLatin1String("true"));
        // The tag is copied first, because the view from name() does not outlast the reader's next
        // step.
        const QString tag = name.toString();
        // A child element raises a stream error here, so a scalar holds text only.
        const QString text = m_xml.readElementText();
        if (m_xml.hasError())
            return fail(QString());
        return scalar(tag, text);
    }

    std::optional<QVariant> scalar(const QString& tag, const QString& text)
    {
        if (tag == QLatin1String("string"))
            return QVariant(text);
        if (tag == QLatin1String("integer"))
            return integer(text);
        if (tag == QLatin1String("real"))
            return real(text);
        if (tag == QLatin1String("date"))
            return date(text);
        if (tag == QLatin1String("data"))
            return data(text);
        return fail(QStringLiteral("unknown element <%1>").arg(tag));
    }

    std::optional<QVariant> dictionary(int depth)
    {
        // Tested before any child is read, which bounds the recursion however deep the text nests.
        if (depth > CPropertyList::kMaxDepth)
            return fail(QStringLiteral("nesting deeper than %1").arg(CPropertyList::kMaxDepth));
        QVariantMap map;
        while (nextElement()) {
            if (m_xml.name() != QLatin1String("key"))
                return fail(QStringLiteral("a dictionary value without its key"));
            const QString key = m_xml.readElementText();
            // The stream now stands on the key's end tag, so the next start element at this level
            // is its value; a key that comes last finds none.
            if (m_xml.hasError() || !nextElement())
                return fail(QStringLiteral("the key \"%1\" has no value").arg(key));
            std::optional<QVariant> item = value(depth + 1);
            if (!item)
                return std::nullopt;
            // A repeated key replaces the earlier value.
            map.insert(key, *item);
        }
        // The loop ends on a stream error as well as at the dictionary's end tag; checked() tells
        // them apart, so a text cut off halfway does not pass as a shorter dictionary.
        return checked(QVariant(map));
    }

    std::optional<QVariant> array(int depth)
    {
        if (depth > CPropertyList::kMaxDepth)
            return fail(QStringLiteral("nesting deeper than %1").arg(CPropertyList::kMaxDepth));
        QVariantList list;
        while (nextElement()) {
            std::optional<QVariant> item = value(depth + 1);
            if (!item)
                return std::nullopt;
            list.append(*item);
        }
        return checked(QVariant(list));
    }

    std::optional<QVariant> boolean(bool state)
    {
        // Looking for a child also moves the stream to the boolean's end tag, where the enclosing
        // loop needs it.
        if (nextElement())
            return fail(QStringLiteral("a boolean with content"));
        return checked(QVariant(state));
    }

    std::optional<QVariant> checked(const QVariant& result)
    {
        if (m_xml.hasError())
            return fail(QString());
        return result;
    }

    std::optional<QVariant> integer(const QString& text)
    {
        bool ok = false;
        // Base 10 refuses a prefixed number such as 0x1F, and a number outside the range of qint64
        // clears ok as well.
        const qint64 number = text.trimmed().toLongLong(&ok, 10);
        if (!ok)
            return fail(QStringLiteral("\"%1\" is not an integer").arg(text));
        return QVariant(number);
    }

    std::optional<QVariant> real(const QString& text)
    {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return fail(QStringLiteral("\"%1\" is not a finite real").arg(text));
        return QVariant(number);
    }

    std::optional<QVariant> date(const QString& text)
    {
        QDateTime when = QDateTime::fromString(text.trimmed(), kDateFormat);
        if (!when.isValid())
            return fail(QStringLiteral("\"%1\" is not a date").arg(text));
        // The parsed fields carry local time, as the Z was only text. Setting the zone relabels
        // them without converting: 12:00:00 stays 12:00:00, now in UTC.
        when.setTimeZone(QTimeZone::utc());
        return QVariant(when);
    }

    std::optional<QVariant> data(const QString& text)
    {
        QByteArray base64 = text.toLatin1();
        // Data may be wrapped and indented in the text, but the strict decoding below would stop
        // at such a character.
        base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return fail(QStringLiteral("the data is not Base64"));
        return QVariant(*decoded);
    }

    QXmlStreamReader m_xml;
    QString m_error;
};

// Writes one document into the caller's byte array, which must outlive the Writer. After a false
// result the array may hold part of a document.
class Writer {
public:
    explicit Writer(QByteArray* out) : m_xml(out) { m_xml.setAutoFormatting(true); }

    bool document(const QVariant& root)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("plist"));
        m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        const bool whole = value(root, 1);
        // Also closes the elements that a refused value left open, which is why the containers can
        // return early; the refusal itself is carried by whole.
        m_xml.writeEndDocument();
        return whole && !m_xml.hasError();
    }

private:
    bool value(const QVariant& item, int depth)
    {
        switch (item.typeId()) {
            case QMetaType::QVariantMap: return dictionary(item.toMap(), depth);
            case QMetaType::QVariantList: return array(item.toList(), depth);
            case QMetaType::Bool:
                m_xml.writeEmptyElement(item.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
                return true;
            // These types share one element, so an int or unsigned int reads back as qint64. An
            // unsigned 64-bit value is not among them and ends up refused by scalar().
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
                m_xml.writeTextElement(QStringLiteral("integer"), QString::number(item.toLongLong()));
                return true;
            default: return scalar(item);
        }
    }

    bool scalar(const QVariant& item)
    {
        switch (item.typeId()) {
            case QMetaType::Double:
                if (!std::isfinite(item.toDouble()))
                    return false;
                // 17 significant digits let a double read back as the same value: 0.1 is written
                // as 0.10000000000000001.
                m_xml.writeTextElement(QStringLiteral("real"), QString::number(item.toDouble(), 'g', 17));
                return true;
            case QMetaType::QString: text(QStringLiteral("string"), item.toString()); return true;
            case QMetaType::QDateTime:
                // Converted to UTC first, so that the literal Z is true; the format drops
                // fractions of a second.
                m_xml.writeTextElement(QStringLiteral("date"), item.toDateTime().toUTC().toString(kDateFormat));
                return true;
            case QMetaType::QByteArray:
                m_xml.writeTextElement(QStringLiteral("data"), QString::fromLatin1(item.toByteArray().toBase64()));
                return true;
            default: return false;
        }
    }

    // A reader turns a raw carriage return into a line feed, so it is written as a
    // character reference.
    void text(const QString& tag, const QString& string)
    {
        m_xml.writeStartElement(tag);
        // There is one more piece than there are carriage returns: a, carriage return, b gives two
        // pieces with one reference between them, and a string without any is a single piece.
        const QStringList pieces = string.split(QLatin1Char('\r'));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                m_xml.writeEntityReference(QStringLiteral("#13"));
            m_xml.writeCharacters(pieces[i]);
        }
        m_xml.writeEndElement();
    }

    bool dictionary(const QVariantMap& map, int depth)
    {
        if (depth > CPropertyList::kMaxDepth)
            return false;
        m_xml.writeStartElement(QStringLiteral("dict"));
        for (auto it = map.begin(); it != map.end(); ++it) {
            // Keys take the same path as strings, so a carriage return in a key survives too.
            text(QStringLiteral("key"), it.key());
            if (!value(it.value(), depth + 1))
                return false;
        }
        m_xml.writeEndElement();
        return true;
    }

    bool array(const QVariantList& list, int depth)
    {
        if (depth > CPropertyList::kMaxDepth)
            return false;
        m_xml.writeStartElement(QStringLiteral("array"));
        for (const QVariant& item : list)
            if (!value(item, depth + 1))
                return false;
        m_xml.writeEndElement();
        return true;
    }

    QXmlStreamWriter m_xml;
};

}  // namespace

std::optional<QVariant> CPropertyList::read(const QByteArray& bytes, QString* error)
{
    Reader reader(bytes);
    std::optional<QVariant> root = reader.document();
    if (!root && error != nullptr)
        *error = reader.error();
    return root;
}

QByteArray CPropertyList::write(const QVariant& value)
{
    QByteArray out;
    if (!Writer(&out).document(value))
        return {};
    return out;
}

QVariantMap CPropertyList::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An unreadable, malformed or non-dictionary file gives the same empty map as an empty
    // dictionary, so callers cannot tell these apart.
    const std::optional<QVariant> root = read(file.readAll());
    return root && root->typeId() == QMetaType::QVariantMap ? root->toMap() : QVariantMap();
}

bool CPropertyList::writeFile(const QString& path, const QVariant& value)
{
    const QByteArray text = write(value);
    // An accepted value gives at least the root element, so empty text means a refused one; the
    // existing file has not been touched yet.
    if (text.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    // QSaveFile collects the text in a temporary file that replaces the target only here;
    // returning before this leaves the old contents in place.
    return file.commit();
}
