#include "storage/xml/TiXmlExPrepare.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

constexpr size_t NONE = std::string_view::npos;
constexpr size_t PADDING = 8;
// What follows the mark in the text of markup handed over as unknown markup.
constexpr char ESCAPED_MARK = '1';
constexpr char ESCAPED_CLOSE = '2';

size_t g_maxElements = TIXMLEX_MAX_ELEMENTS;

// Follows the reading rules of TinyXML's parser over the input; every position at or
// past the end reads as the terminating NUL. Remembers the entities that document type
// declarations declare, and why the document is refused when it is.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    unsigned char At(size_t i) const { return i < m_text.size() ? static_cast<unsigned char>(m_text[i]) : 0; }

    static bool IsWhite(unsigned char c) { return std::isspace(c) || c == '\n' || c == '\r'; }
    static bool IsAlpha(unsigned char c) { return c < 127 ? std::isalpha(c) != 0 : true; }
    static bool IsAlnum(unsigned char c) { return c < 127 ? std::isalnum(c) != 0 : true; }
    // XML's own white space, which its grammar (unlike TinyXML) means by a blank.
    static bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    const std::string& Refusal() const { return m_refusal; }

    // White space, with the byte-order mark and the two UTF-8 non-characters U+FFFE and
    // U+FFFF counted as white space.
    size_t SkipWhite(size_t i) const
    {
        for (;;) {
            if (At(i) == 0xEF && ((At(i + 1) == 0xBB && At(i + 2) == 0xBF) ||
                                  (At(i + 1) == 0xBF && (At(i + 2) == 0xBE || At(i + 2) == 0xBF))))
                i += 3;
            else if (IsWhite(At(i)))
                ++i;
            else
                return i;
        }
    }

    bool StartsWith(size_t i, const char* tag, bool ignoreCase) const
    {
        for (; *tag; ++tag, ++i) {
            unsigned char c = At(i);
            if (c == 0)
                return false;
            if (ignoreCase && c < 128)
                c = static_cast<unsigned char>(std::tolower(c));
            if (c != static_cast<unsigned char>(*tag))
                return false;
        }
        return true;
    }

    size_t SkipBlanks(size_t i) const
    {
        while (IsBlank(At(i)))
            ++i;
        return i;
    }

    size_t Find(size_t i, std::string_view what) const
    {
        if (i >= m_text.size())
            return NONE;
        return m_text.find(what, i);
    }

    // The position after the first what at or after i; NONE when there is none.
    size_t After(size_t i, std::string_view what) const
    {
        const size_t found = Find(i, what);
        return found == NONE ? NONE : found + what.size();
    }

    // The first of the bytes in stops at or after i outside quoted literals; NONE when
    // the text ends first.
    size_t OutsideLiterals(size_t i, std::string_view stops) const
    {
        for (; At(i); ++i) {
            const char c = static_cast<char>(At(i));
            if (stops.find(c) != NONE)
                return i;
            if (c == '"' || c == '\'') {
                i = m_text.find(c, i + 1);
                if (i == NONE)
                    return NONE;
            }
        }
        return NONE;
    }

    // A name starts with a letter (any byte from 127 up counts as one) or "_".
    size_t ReadName(size_t i) const
    {
        if (!IsAlpha(At(i)) && At(i) != '_')
            return NONE;
        while (IsAlnum(At(i)) || At(i) == '_' || At(i) == '-' || At(i) == '.' || At(i) == ':')
            ++i;
        return i;
    }

    // One character of text: a UTF-8 lead byte takes its whole sequence, whatever the
    // following bytes are; "&" starts an entity reference. NONE for a malformed
    // character reference, which ends the parse.
    size_t NextChar(size_t i)
    {
        const unsigned char c = At(i);
        const size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
        if (length > 1)
            return std::min(i + length, m_text.size());
        return c == '&' ? Entity(i) : i + 1;
    }

    // A character reference runs to the next ";" anywhere further on; the digits are
    // checked backwards from there to the nearest "x" (hexadecimal) or "#" (decimal).
    // Any other "&" is text to the parser, unless it refers to a declared entity: the
    // document is then refused.
    size_t Entity(size_t i)
    {
        if (At(i + 1) == '#' && At(i + 2)) {
            const bool hex = At(i + 2) == 'x';
            if (hex && !At(i + 3))
                return NONE;
            const size_t semicolon = Find(i + (hex ? 3 : 2), ";");
            if (semicolon == NONE)
                return NONE;
            for (size_t r = semicolon - 1; At(r) != (hex ? 'x' : '#'); --r)
                if (!(hex ? std::isxdigit(At(r)) : std::isdigit(At(r))))
                    return NONE;
            return semicolon + 1;
        }
        static const char* const named[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
        for (const char* entity : named)
            if (StartsWith(i, entity, false))
                return i + std::strlen(entity);
        const size_t nameEnd = m_entities.empty() ? NONE : ReadName(i + 1);
        if (nameEnd != NONE && At(nameEnd) == ';' && m_entities.count(m_text.substr(i + 1, nameEnd - i - 1)) != 0) {
            m_refusal = "The document uses the entity \"" + std::string(m_text.substr(i, nameEnd + 1 - i)) +
                        "\" that its document type declares; declared entities are not expanded.";
            return NONE;
        }
        return i + 1;
    }

    // Text up to the first end byte met at a character boundary; the end of the input
    // when there is none; NONE when a malformed reference stops the parse.
    size_t ReadText(size_t i, unsigned char end)
    {
        while (i != NONE && At(i) && At(i) != end)
            i = NextChar(i);
        return i;
    }

    // An attribute "name = value", the value quoted or a run up to white space, "/" or
    // ">". Answers the position after it, NONE when the parse stops.
    size_t Attribute(size_t i)
    {
        i = ReadName(SkipWhite(i));
        if (i == NONE || !At(i))
            return NONE;
        i = SkipWhite(i);
        if (At(i) != '=')
            return NONE;
        i = SkipWhite(i + 1);
        const unsigned char quote = At(i);
        if (quote == '\'' || quote == '"') {
            i = ReadText(i + 1, quote);
            return i == NONE || !At(i) ? NONE : i + 1;
        }
        while (At(i) && !IsWhite(At(i)) && At(i) != '/' && At(i) != '>') {
            if (At(i) == '\'' || At(i) == '"')
                return NONE;
            ++i;
        }
        return At(i) ? i : NONE;
    }

    // "<?xml" up to the first ">" outside the values of version, encoding and standalone.
    size_t Declaration(size_t i)
    {
        i += 5;
        while (At(i)) {
            if (At(i) == '>')
                return i + 1;
            i = SkipWhite(i);
            if (StartsWith(i, "version", true) || StartsWith(i, "encoding", true) ||
                StartsWith(i, "standalone", true)) {
                i = Attribute(i);
                if (i == NONE)
                    return NONE;
            } else {
                while (At(i) && At(i) != '>' && !IsWhite(At(i)))
                    ++i;
            }
        }
        return NONE;
    }

    struct Markup {
        size_t end = NONE;      // position after the markup, NONE when the parse stops
        bool opens = false;     // a start tag whose content follows
        bool unknown = false;   // markup TinyXML keeps as unknown markup
        std::string_view name;  // the tag name of an element
    };

    // The markup starting with "<" at i, told apart the way TinyXML does, except that
    // only "<?xml" and a blank start the declaration.
    Markup ReadMarkup(size_t i)
    {
        Markup markup;
        if (StartsWith(i, "<?xml", false) && IsBlank(At(i + 5))) {
            markup.end = Declaration(i);
        } else if (StartsWith(i, "<!--", false)) {
            markup.end = After(i + 4, "-->");
        } else if (StartsWith(i, "<![CDATA[", false)) {
            markup.end = After(i + 9, "]]>");
        } else if (IsAlpha(At(i + 1)) || At(i + 1) == '_') {
            StartTag(i, markup);
        } else {
            // TinyXML would read unclosed markup to the end of the text without a word.
            markup.unknown = true;
            if (StartsWith(i, "<?", false)) {
                markup.end = After(i + 2, "?>");
                if (markup.end == NONE)
                    m_refusal = "A processing instruction is not closed.";
            } else if (StartsWith(i, "<!DOCTYPE", false)) {
                markup.end = DocumentType(i + 9);
                if (markup.end == NONE)
                    m_refusal = "The document type declaration is not closed.";
            } else {
                markup.end = After(i + 1, ">");
                if (markup.end == NONE)
                    m_refusal = "Markup that starts with \"<\" is not closed.";
            }
        }
        return markup;
    }

    // The rest of a document type declaration from i: the name and external identifier,
    // then the internal subset between "[" and "]" when there is one, then ">".
    size_t DocumentType(size_t i)
    {
        i = OutsideLiterals(i, "[>");
        if (i != NONE && At(i) == '[') {
            i = InternalSubset(i + 1);
            if (i != NONE)
                i = SkipBlanks(i + 1);
        }
        return i == NONE || At(i) != '>' ? NONE : i + 1;
    }

    // The internal subset from i up to its closing "]": markup declarations, comments,
    // processing instructions, parameter-entity references and blanks. Answers the
    // position of the "]", NONE when the subset is not closed.
    size_t InternalSubset(size_t i)
    {
        while (i != NONE && At(i) && At(i) != ']') {
            if (StartsWith(i, "<!--", false))
                i = After(i + 4, "-->");
            else if (StartsWith(i, "<?", false))
                i = After(i + 2, "?>");
            else if (StartsWith(i, "<!", false))
                i = MarkupDeclaration(i + 2);
            else
                ++i;
        }
        return i != NONE && At(i) == ']' ? i : NONE;
    }

    // A declaration of the internal subset from after its "<!" to after its ">"; the
    // name of a general entity it declares is kept.
    size_t MarkupDeclaration(size_t i)
    {
        if (StartsWith(i, "ENTITY", false) && IsBlank(At(i + 6))) {
            const size_t nameStart = SkipBlanks(i + 6);
            const size_t nameEnd = ReadName(nameStart);
            if (nameEnd != NONE)
                m_entities.insert(m_text.substr(nameStart, nameEnd - nameStart));
        }
        i = OutsideLiterals(i, ">");
        return i == NONE ? NONE : i + 1;
    }

    void StartTag(size_t i, Markup& markup)
    {
        const size_t nameStart = SkipWhite(i + 1);
        i = ReadName(nameStart);
        if (i == NONE || !At(i))
            return;
        markup.name = m_text.substr(nameStart, i - nameStart);
        for (;;) {
            i = SkipWhite(i);
            if (!At(i))
                return;
            if (At(i) == '/') {
                if (At(i + 1) == '>')
                    markup.end = i + 2;
                return;
            }
            if (At(i) == '>') {
                markup.end = i + 1;
                markup.opens = true;
                return;
            }
            i = Attribute(i);
            if (i == NONE)
                return;
        }
    }

private:
    std::string_view m_text;
    std::unordered_set<std::string_view> m_entities;
    std::string m_refusal;
};

// Takes the place of the prepared text where only the scan's verdict is wanted.
struct NoText {
    void operator+=(char) {}
    void append(std::string_view, size_t, size_t) {}
    void append(size_t, char) {}
};

// Markup that TinyXML would cut at its first ">", handed over so that it reads all of it
// as unknown markup.
template <class Out>
void AppendUnknown(std::string_view markup, Out& out)
{
    out += '<';
    out += TIXMLEX_RUN_MARK;
    for (const char c : markup) {
        if (c == TIXMLEX_RUN_MARK || c == '>') {
            out += TIXMLEX_RUN_MARK;
            out += c == '>' ? ESCAPED_CLOSE : ESCAPED_MARK;
        } else {
            out += c;
        }
    }
    out += '>';
}

// The scan of the text (read up to its first NUL byte) that TiXmlExPrepare makes,
// handing the prepared text to out.
template <class Out>
bool Prepare(std::string_view text, Out& out, std::string& error)
{
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    Scanner scan(text);
    error.clear();

    std::vector<std::string_view> open;  // tag names of the elements being read
    size_t elements = 0;
    size_t i = 0;
    for (;;) {
        size_t markupStart;
        if (open.empty()) {
            // Between top-level nodes white space is skipped and anything but markup ends
            // the document.
            markupStart = scan.SkipWhite(i);
            if (scan.At(markupStart) != '<')
                break;
        } else {
            const size_t runEnd = scan.ReadText(i, '<');
            if (runEnd == NONE) {
                // The parser keeps the text read before the malformed reference.
                out += TIXMLEX_RUN_MARK;
                break;
            }
            if (runEnd > i)
                out += TIXMLEX_RUN_MARK;
            out.append(text, i, runEnd - i);
            i = runEnd;
            if (!scan.At(i))
                break;
            markupStart = i;
            if (scan.At(i + 1) == '/') {
                // Only the end tag of the element being read continues the parse; white
                // space may come between its name and its ">".
                const std::string_view name = open.back();
                const size_t close = scan.SkipWhite(i + 2 + name.size());
                if (text.substr(i + 2, name.size()) != name || scan.At(close) != '>')
                    break;
                out.append(text, i, close + 1 - i);
                i = close + 1;
                open.pop_back();
                continue;
            }
        }
        const Scanner::Markup markup = scan.ReadMarkup(markupStart);
        if (markup.end == NONE)
            break;
        out.append(text, i, markupStart - i);
        if (markup.unknown)
            AppendUnknown(text.substr(markupStart + 1, markup.end - markupStart - 2), out);
        else
            out.append(text, markupStart, markup.end - markupStart);
        i = markup.end;
        if (!markup.name.empty() && ++elements > g_maxElements) {
            error = TIXMLEX_TOO_MANY;
            return false;
        }
        if (markup.opens) {
            if (open.size() >= static_cast<size_t>(TIXMLEX_MAX_DEPTH)) {
                error = TIXMLEX_TOO_DEEP;
                return false;
            }
            open.push_back(markup.name);
        }
    }
    if (!scan.Refusal().empty()) {
        error = scan.Refusal();
        return false;
    }
    if (i < text.size())
        out.append(text, i, text.size() - i);
    out.append(PADDING, '\0');
    return true;
}

}  // namespace

bool TiXmlExPrepare(std::string_view text, std::string& out, std::string& error)
{
    const size_t length = std::min(text.size(), text.find('\0'));
    out.clear();
    out.reserve(length + length / 8 + PADDING + 1);
    return Prepare(text, out, error);
}

const char* TiXmlExLimitExceeded(std::string_view text)
{
    NoText none;
    std::string error;
    if (Prepare(text, none, error))
        return nullptr;
    return error == TIXMLEX_TOO_DEEP ? TIXMLEX_TOO_DEEP : error == TIXMLEX_TOO_MANY ? TIXMLEX_TOO_MANY : nullptr;
}

size_t TiXmlExMaxElements()
{
    return g_maxElements;
}

void TiXmlExSetMaxElements(size_t count)
{
    g_maxElements = count;
}

std::string TiXmlExRestoreMarkup(std::string_view value)
{
    if (value.empty() || value[0] != TIXMLEX_RUN_MARK)
        return std::string(value);
    std::string markup;
    markup.reserve(value.size());
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == TIXMLEX_RUN_MARK && i + 1 < value.size())
            markup += value[++i] == ESCAPED_CLOSE ? '>' : TIXMLEX_RUN_MARK;
        else
            markup += value[i];
    }
    return markup;
}
