// The forgiving XMLite parser. It walks a terminated wide text with pointers: names
// run to fixed delimiter characters, unknown constructs are read as text, and an
// element left open at the end of the text counts as closed there. Stored files
// written by the writer read back through exactly these rules.
#include <algorithm>
#include <cwchar>

#include "foundation/KwzStrUtil.h"
#include "params/xml/XMLite.h"

namespace CommonMain::XMLite {

namespace {

// What ends an element's name.
constexpr const wchar_t* kNameDelimiters = L" />\t\r\n";

CKwzStringW RangeString(const wchar_t* begin, const wchar_t* end)
{
    CKwzStringW text;
    const long length = static_cast<long>(end - begin);
    if (length > 0) {
        if (wchar_t* buffer = text.GetBufferSetLength(length))
            std::wmemcpy(buffer, begin, static_cast<size_t>(length));
    }
    return text;
}

const wchar_t* SkipSpace(const wchar_t* p, const wchar_t* end)
{
    while (p < end && KwzIsWideSpace(*p))
        ++p;
    return p;
}

// First character of chars in [p, end), or null.
const wchar_t* FindAny(const wchar_t* p, const wchar_t* end, const wchar_t* chars)
{
    for (; p < end; ++p) {
        if (std::wcschr(chars, *p) != nullptr && *p != 0)
            return p;
    }
    return nullptr;
}

const wchar_t* FindChar(const wchar_t* p, const wchar_t* end, wchar_t c)
{
    for (; p < end; ++p) {
        if (*p == c)
            return p;
    }
    return nullptr;
}

// The delimiters hold only ASCII; letters match in either case.
bool StartsWithNoCase(const wchar_t* p, const wchar_t* end, const wchar_t* delimiter)
{
    for (; *delimiter != 0; ++p, ++delimiter) {
        if (p >= end)
            return false;
        wchar_t c = *p;
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
        wchar_t d = *delimiter;
        if (d >= L'a' && d <= L'z')
            d = static_cast<wchar_t>(d - L'a' + L'A');
        if (c != d)
            return false;
    }
    return true;
}

bool RangeEquals(const CKwzStringW& name, const wchar_t* begin, const wchar_t* end)
{
    const auto length = static_cast<size_t>(end - begin);
    return static_cast<size_t>(name.GetLength()) == length && std::wmemcmp(name, begin, length) == 0;
}

class XMLParser {
public:
    XMLParser(XMLParseSettings& settings, const wchar_t* end) : m_settings(settings), m_end(end) {}

    const wchar_t* LoadNode(XMLNode& node, const wchar_t* text, int depth);

private:
    const wchar_t* LeadingMarkup(XMLNode& node, const wchar_t* p, bool* returnNow);
    const wchar_t* Attributes(XMLNode& node, const wchar_t* p, const wchar_t* end, bool bounded);
    void ProcessingInstruction(XMLNode& node, const wchar_t* start, const wchar_t* stop);
    void RawNode(XMLNode& node, const wchar_t* content, const wchar_t* stop, uint32_t kind, const wchar_t* rawName);
    const wchar_t* Text(XMLNode& node, const wchar_t* p);
    CKwzStringW Value(const wchar_t* begin, const wchar_t* end) const;

    // Position after the closing delimiter, searched behind the opening one; the end
    // of the text when it is missing. stop receives where the content ends.
    const wchar_t* Construct(const wchar_t* content, const wchar_t* closing, const wchar_t** stop) const
    {
        const wchar_t* found = std::wcsstr(content, closing);
        *stop = found != nullptr ? found : m_end;
        return found != nullptr ? found + std::wcslen(closing) : m_end;
    }

    XMLParseSettings& m_settings;
    const wchar_t* const m_end;  // the terminator of the text
};

CKwzStringW XMLParser::Value(const wchar_t* begin, const wchar_t* end) const
{
    if (m_settings.trimText) {
        while (begin < end && KwzIsWideSpace(*begin))
            ++begin;
        while (end > begin && KwzIsWideSpace(end[-1]))
            --end;
    }
    if (m_settings.decodeEntities && m_settings.entities != nullptr)
        return XMLDecodeEntities(begin, static_cast<long>(end - begin), *m_settings.entities);
    return RangeString(begin, end);
}

// The run of text up to the next "<" (or the end) becomes the value unless it is
// empty; answers where the run ends.
const wchar_t* XMLParser::Text(XMLNode& node, const wchar_t* p)
{
    const wchar_t* runEnd = std::wcschr(p, L'<');
    if (runEnd == nullptr)
        runEnd = m_end;
    if (runEnd > p)
        node.value = Value(p, runEnd);
    return runEnd;
}

void XMLParser::ProcessingInstruction(XMLNode& node, const wchar_t* start, const wchar_t* stop)
{
    XMLNode* document = node.doc;
    if (document == nullptr)
        return;
    auto* instruction = new XMLNode;
    instruction->type = XNODE_PI;
    instruction->parent = document;
    instruction->doc = document;
    const wchar_t* nameStart = start + 2;
    const wchar_t* nameEnd = FindAny(nameStart, stop, L" ?>");
    if (nameEnd == nullptr)
        nameEnd = stop;
    instruction->name = RangeString(nameStart, nameEnd);
    Attributes(*instruction, nameEnd, stop, true);
    document->childs.push_back(instruction);
}

void XMLParser::RawNode(XMLNode& node, const wchar_t* content, const wchar_t* stop, uint32_t kind,
                        const wchar_t* rawName)
{
    XMLNode* receiver = node.parent != nullptr ? node.parent : node.doc;
    if (receiver == nullptr)
        return;
    auto* raw = new XMLNode;
    raw->type = kind;
    raw->name = rawName;
    raw->value = RangeString(content, stop);
    raw->parent = receiver;
    raw->doc = node.doc;
    receiver->childs.push_back(raw);
}

const wchar_t* XMLParser::LeadingMarkup(XMLNode& node, const wchar_t* p, bool* returnNow)
{
    const bool returnAfterRaw = node.parent != nullptr && node.parent->type != XNODE_DOC;
    for (;;) {
        const wchar_t* const passStart = p;
        const wchar_t* stop = nullptr;
        p = SkipSpace(p, m_end);
        if (StartsWithNoCase(p, m_end, L"<?")) {
            const wchar_t* after = Construct(p + 2, L"?>", &stop);
            ProcessingInstruction(node, p, stop);
            p = after;
        }
        p = SkipSpace(p, m_end);
        if (StartsWithNoCase(p, m_end, L"<!--")) {
            const wchar_t* after = Construct(p + 4, L"-->", &stop);
            RawNode(node, p + 4, stop, XNODE_COMMENT, L"#COMMENT");
            p = after;
            if (returnAfterRaw) {
                *returnNow = true;
                return p;
            }
        }
        p = SkipSpace(p, m_end);
        if (StartsWithNoCase(p, m_end, L"<![CDATA[")) {
            const wchar_t* after = Construct(p + 9, L"]]>", &stop);
            RawNode(node, p + 9, stop, XNODE_CDATA, L"#CDATA");
            p = after;
            if (returnAfterRaw) {
                *returnNow = true;
                return p;
            }
        }
        if (p == passStart)
            return p;
    }
}

// Reads attributes from p until ">" or "/" (or, bounded, until end). Null when the
// text ends first or an attribute name has no delimiter.
const wchar_t* XMLParser::Attributes(XMLNode& node, const wchar_t* p, const wchar_t* end, bool bounded)
{
    while (p < end) {
        p = SkipSpace(p, end);
        if (p >= end)
            break;
        if (!bounded && (*p == L'>' || *p == L'/'))
            return p;
        const wchar_t* nameEnd = FindAny(p, end, L" =");
        if (nameEnd == nullptr) {
            m_settings.SetError(p, XML_ERROR_ATTRIBUTE, L"<%.768s> attribute has error ",
                                static_cast<const wchar_t*>(node.name));
            return nullptr;
        }
        auto* attr = new XMLAttr;
        attr->name = RangeString(p, nameEnd);
        attr->parent = &node;
        node.attrs.push_back(attr);
        p = SkipSpace(nameEnd, end);
        if (p >= end || *p != L'=')
            continue;
        p = SkipSpace(p + 1, end);
        if (p < end && (*p == L'"' || *p == L'\'')) {
            const wchar_t* close = FindChar(p + 1, end, *p);
            attr->value = Value(p + 1, close != nullptr ? close : end);
            p = close != nullptr ? close + 1 : end;
        } else {
            const wchar_t* valueEnd = FindAny(p, end, L" >");
            if (valueEnd == nullptr)
                valueEnd = end;
            attr->value = Value(p, valueEnd);
            p = valueEnd;
        }
    }
    return bounded ? p : nullptr;
}

const wchar_t* XMLParser::LoadNode(XMLNode& node, const wchar_t* text, int depth)
{
    node.Close();
    // The element starts at a "<" that no markup construct claims; text left behind a
    // comment, CDATA section or processing instruction is skipped like text before the
    // first "<", so its first character is never taken for the element's "<".
    const wchar_t* p = text;
    for (;;) {
        p = std::wcschr(p, L'<');
        // Markup with nothing behind it holds no element.
        if (p == nullptr)
            return nullptr;
        if (p[1] == L'/')
            return p;  // an end tag belongs to the caller
        bool returnNow = false;
        const wchar_t* const after = LeadingMarkup(node, p, &returnNow);
        if (returnNow)
            return after;
        if (after == p)
            break;
        p = after;
    }
    if (depth > XML_MAX_DEPTH) {
        m_settings.SetError(p, XML_ERROR_TOO_DEEP, L"Elements are nested deeper than %d levels.", XML_MAX_DEPTH);
        return nullptr;
    }

    // The "<" of the element, then any space before the name, which an end tag may
    // have too: a name never begins with space, so every name read comes back.
    p = SkipSpace(p + 1, m_end);
    const wchar_t* nameEnd = FindAny(p, m_end, kNameDelimiters);
    if (nameEnd == nullptr)
        return nullptr;
    node.name = RangeString(p, nameEnd);

    p = Attributes(node, nameEnd, m_end, false);
    if (p == nullptr)
        return nullptr;
    if (*p == L'/') {
        ++p;
        if (*p == L'>')
            return p + 1;
        m_settings.SetError(p, XML_ERROR_NOT_CLOSED, L"Element must be closed.");
        return nullptr;
    }

    ++p;  // ">"
    if (XIsEmptyString(node.value))
        p = Text(node, p);

    while (p != nullptr && *p != 0) {
        auto* child = new XMLNode;
        child->parent = &node;
        child->doc = node.doc;
        child->type = node.type;
        p = LoadNode(*child, p, depth + 1);
        if (!child->name.IsEmpty())
            node.childs.push_back(child);
        else
            delete child;

        if (p != nullptr && p[0] == L'<' && p[1] == L'/') {
            const wchar_t* tagName = SkipSpace(p + 2, m_end);
            const wchar_t* tagEnd = FindAny(tagName, m_end, L" >");
            if (tagEnd == nullptr) {
                m_settings.SetError(tagName, XML_ERROR_END_TAG_OPEN, L"it must be closed with </%.768s>",
                                    static_cast<const wchar_t*>(node.name));
                return nullptr;
            }
            if (RangeEquals(node.name, tagName, tagEnd))
                return tagEnd + 1;
            p = tagEnd + 1;
            if (!m_settings.tolerateMismatch) {
                const CKwzStringW endName = RangeString(tagName, tagEnd);
                m_settings.SetError(p, XML_ERROR_NOT_WELL_FORMED, L"'<%.256s> ... </%.256s>' is not wel-formed.",
                                    static_cast<const wchar_t*>(node.name), static_cast<const wchar_t*>(endName));
                return nullptr;
            }
        } else if (p != nullptr && XIsEmptyString(node.value) && *p != L'<') {
            p = Text(node, p);
        }
    }
    return p;
}

}  // namespace

bool XMLNameReadsBack(const CKwzStringW& name)
{
    const wchar_t* begin = name;
    const wchar_t* const end = begin + name.GetLength();
    if (begin == end || KwzIsWideSpace(*begin) || *begin == L'/' || *begin == L'?' ||
        StartsWithNoCase(begin, end, L"!--") || StartsWithNoCase(begin, end, L"![CDATA["))
        return false;
    return std::find_if(begin, end, [](wchar_t c) { return c == 0 || std::wcschr(kNameDelimiters, c) != nullptr; }) ==
           end;
}

const wchar_t* XMLNode::Load(const wchar_t* text, XMLParseSettings& settings)
{
    if (text == nullptr) {
        Close();
        return nullptr;
    }
    XMLParser parser(settings, text + std::wcslen(text));
    return parser.LoadNode(*this, text, 0);
}

}  // namespace CommonMain::XMLite
