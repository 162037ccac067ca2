/*
 * Parses string tables with a small cursor and writes them with the escapes that the parser
 * undoes. Each entry is tried as a quoted key, an equals sign, a quoted text and a semicolon, with
 * space and comments allowed between them. When a step fails, the cursor goes back to the entry's
 * start and skips it from there.
 */
#include "platform/ui/CStringsFile.h"

#include <QFile>
#include <optional>

namespace {

// A cursor over the text, which moves only forward.
class Reader {
public:
    explicit Reader(const QString& text) : m_text(text) {}

    bool AtEnd() const { return m_at >= m_text.size(); }
    void SkipSpaceAndComments();
    std::optional<QString> Quoted();
    bool Take(QChar c);
    qsizetype Position() const { return m_at; }
    // Back to where an entry began, then past its first semicolon or the end of its
    // line, whichever comes first: a malformed entry takes nothing of the lines after it.
    void SkipEntryFrom(qsizetype start);

private:
    bool SkipComment();

    // Held by reference, so the text must outlive the Reader.
    const QString& m_text;
    qsizetype m_at = 0;
};

void Reader::SkipSpaceAndComments()
{
    while (!AtEnd()) {
        if (m_text[m_at].isSpace())
            ++m_at;
        else if (!SkipComment())
            return;
    }
}

bool Reader::SkipComment()
{
    if (m_at + 1 >= m_text.size() || m_text[m_at] != u'/')
        return false;
    if (m_text[m_at + 1] == u'/') {
        const qsizetype end = m_text.indexOf(u'\n', m_at);
        m_at = end < 0 ? m_text.size() : end + 1;
        return true;
    }
    if (m_text[m_at + 1] == u'*') {
        const qsizetype end = m_text.indexOf(QStringLiteral("*/"), m_at + 2);
        m_at = end < 0 ? m_text.size() : end + 2;
        return true;
    }
    return false;
}

std::optional<QString> Reader::Quoted()
{
    if (!Take(u'"'))
        return std::nullopt;
    QString value;
    while (!AtEnd()) {
        const QChar c = m_text[m_at++];
        if (c == u'"')
            return value;
        // A raw line break ends the attempt, so a missing closing quote cannot swallow the entries
        // below it.
        if (c == u'\n')
            return std::nullopt;
        if (c != u'\\' || AtEnd()) {
            value.append(c);
            continue;
        }
        const QChar escaped = m_text[m_at++];
        // An escaped character other than n and t stands for itself, which covers the quote and
        // the backslash.
        value.append(escaped == u'n' ? QChar(u'\n') : escaped == u't' ? QChar(u'\t') : escaped);
    }
    return std::nullopt;
}

bool Reader::Take(QChar c)
{
    if (AtEnd() || m_text[m_at] != c)
        return false;
    ++m_at;
    return true;
}

void Reader::SkipEntryFrom(qsizetype start)
{
    m_at = start;
    while (!AtEnd()) {
        // At least one character is consumed when start lies before the end, so the loop in read()
        // advances on malformed text too.
        const QChar c = m_text[m_at++];
        if (c == u';' || c == u'\n')
            return;
    }
}

QString Escaped(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            out.append(u'\\').append(c);
        else if (c == u'\n')
            out.append(QStringLiteral("\\n"));
        else if (c == u'\t')
            out.append(QStringLiteral("\\t"));
        else
            out.append(c);
    }
    return out;
}

}  // namespace

CStringsFile::Table CStringsFile::read(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    Reader reader(text);
    Table table;
    for (reader.SkipSpaceAndComments(); !reader.AtEnd(); reader.SkipSpaceAndComments()) {
        const qsizetype start = reader.Position();
        std::optional<QString> key = reader.Quoted();
        reader.SkipSpaceAndComments();
        const bool equals = key && reader.Take(u'=');
        reader.SkipSpaceAndComments();
        std::optional<QString> value = equals ? reader.Quoted() : std::nullopt;
        reader.SkipSpaceAndComments();
        // Without its semicolon a pair is not stored, even when both strings were read. A repeated
        // key takes the later text.
        if (value && reader.Take(u';'))
            table[*key] = *value;
        else
            reader.SkipEntryFrom(start);
    }
    return table;
}

QByteArray CStringsFile::write(const Table& table)
{
    QString text;
    // One arg() call fills both places, so a %2 inside a key is not mistaken for the place of the
    // text.
    for (const auto& [key, value] : table)
        text += QStringLiteral("\"%1\" = \"%2\";\n").arg(Escaped(key), Escaped(value));
    return text.toUtf8();
}

CStringsFile::Table CStringsFile::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return read(file.readAll());
}
