#include "storage/TiXmlExPrepare.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

constexpr size_t NONE = std::string_view::npos;
constexpr size_t PADDING = 8;

// Follows the reading rules of TinyXML's parser over the input; every position at or
// past the end reads as the terminating NUL.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    unsigned char At(size_t i) const { return i < m_text.size() ? static_cast<unsigned char>(m_text[i]) : 0; }

    static bool IsWhite(unsigned char c) { return std::isspace(c) || c == '\n' || c == '\r'; }
    static bool IsAlpha(unsigned char c) { return c < 127 ? std::isalpha(c) != 0 : true; }
    static bool IsAlnum(unsigned char c) { return c < 127 ? std::isalnum(c) != 0 : true; }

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

    size_t Find(size_t i, std::string_view what) const
    {
        if (i >= m_text.size())
            return NONE;
        return m_text.find(what, i);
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
    size_t NextChar(size_t i) const
    {
        const unsigned char c = At(i);
        const size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
        if (length > 1)
            return std::min(i + length, m_text.size());
        return c == '&' ? Entity(i) : i + 1;
    }

    // A character reference runs to the next ";" anywhere further on; the digits are
    // checked backwards from there to the nearest "x" (hexadecimal) or "#" (decimal).
    size_t Entity(size_t i) const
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
        return i + 1;
    }

    // Text up to the first end byte met at a character boundary; the end of the input
    // when there is none; NONE when a malformed reference stops the parse.
    size_t ReadText(size_t i, unsigned char end) const
    {
        while (i != NONE && At(i) && At(i) != end)
            i = NextChar(i);
        return i;
    }

    // An attribute "name = value", the value quoted or a run up to white space, "/" or
    // ">". Answers the position after it, NONE when the parse stops.
    size_t Attribute(size_t i) const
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
    size_t Declaration(size_t i) const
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
        std::string_view name;  // the tag name of an element
    };

    // The markup starting with "<" at i, told apart the way TinyXML does.
    Markup ReadMarkup(size_t i) const
    {
        Markup markup;
        if (StartsWith(i, "<?xml", true)) {
            markup.end = Declaration(i);
        } else if (StartsWith(i, "<!--", false)) {
            const size_t close = Find(i + 4, "-->");
            markup.end = close == NONE ? NONE : close + 3;
        } else if (StartsWith(i, "<![CDATA[", false)) {
            const size_t close = Find(i + 9, "]]>");
            markup.end = close == NONE ? NONE : close + 3;
        } else if (IsAlpha(At(i + 1)) || At(i + 1) == '_') {
            StartTag(i, markup);
        } else {
            const size_t close = Find(i + 1, ">");
            markup.end = close == NONE ? NONE : close + 1;
        }
        return markup;
    }

    void StartTag(size_t i, Markup& markup) const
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
};

}  // namespace

bool TiXmlExPrepare(std::string_view text, std::string& out)
{
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    const Scanner scan(text);
    out.clear();
    out.reserve(text.size() + text.size() / 8 + PADDING + 1);

    std::vector<std::string_view> open;  // tag names of the elements being read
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
                // Only the end tag of the element being read continues the parse.
                const std::string_view name = open.back();
                if (text.substr(i + 2, name.size()) != name || scan.At(i + 2 + name.size()) != '>')
                    break;
                const size_t end = i + name.size() + 3;
                out.append(text, i, end - i);
                i = end;
                open.pop_back();
                continue;
            }
        }
        const Scanner::Markup markup = scan.ReadMarkup(markupStart);
        if (markup.end == NONE)
            break;
        out.append(text, i, markup.end - i);
        i = markup.end;
        if (markup.opens) {
            if (open.size() >= static_cast<size_t>(TIXMLEX_MAX_DEPTH))
                return false;
            open.push_back(markup.name);
        }
    }
    if (i < text.size())
        out.append(text, i, text.size() - i);
    out.append(PADDING, '\0');
    return true;
}
