#include "filters/freemind/HTMLParser.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "filters/freemind/FreemindXml.h"

namespace HTML {

namespace {

// The sixteen colour keywords of HTML 4.
struct NamedColour {
    std::wstring_view name;
    uint32_t argb;
};
constexpr std::array<NamedColour, 16> kColourNames{{
    {L"aqua", 0xFF00FFFF},
    {L"black", 0xFF000000},
    {L"blue", 0xFF0000FF},
    {L"fuchsia", 0xFFFF00FF},
    {L"gray", 0xFF808080},
    {L"green", 0xFF008000},
    {L"lime", 0xFF00FF00},
    {L"maroon", 0xFF800000},
    {L"navy", 0xFF000080},
    {L"olive", 0xFF808000},
    {L"purple", 0xFF800080},
    {L"red", 0xFFFF0000},
    {L"silver", 0xFFC0C0C0},
    {L"teal", 0xFF008080},
    {L"white", 0xFFFFFFFF},
    {L"yellow", 0xFFFFFF00},
}};

// The points of the HTML font sizes 1 to 6; any other size is 12 points.
constexpr std::array<int32_t, 6> kFontSizePoints{8, 10, 12, 14, 18, 24};
constexpr int32_t kOtherSizePoints = 12;

// How an element is read where text is read: its font bit and then its content, a line
// break, a picture, a list, a table, a block of its own lines, nothing, or (any element
// not listed) its content in the font around it. Names are compared without regard to
// ASCII case.
enum class Action { Inline, Break, Image, List, Table, Block, Skip, Content };

struct TextElement {
    const wchar_t* name;
    uint32_t fontBit;
    Action action;
};
constexpr TextElement kTextElements[] = {
    {L"font", 0, Action::Inline},
    {L"abbr", 0, Action::Inline},
    {L"acronym", 0, Action::Inline},
    {L"code", 0, Action::Inline},
    {L"kbd", 0, Action::Inline},
    {L"samp", 0, Action::Inline},
    {L"q", 0, Action::Inline},
    {L"a", 0, Action::Inline},
    {L"b", kFontBold, Action::Inline},
    {L"strong", kFontBold, Action::Inline},
    {L"i", kFontItalic, Action::Inline},
    {L"cite", kFontItalic, Action::Inline},
    {L"dfn", kFontItalic, Action::Inline},
    {L"em", kFontItalic, Action::Inline},
    {L"var", kFontItalic, Action::Inline},
    {L"u", kFontUnderline, Action::Inline},
    {L"s", kFontStrikeout, Action::Inline},
    {L"strike", kFontStrikeout, Action::Inline},
    {L"small", kFontSmaller, Action::Inline},
    {L"big", kFontBigger, Action::Inline},
    {L"sub", kFontSubscript, Action::Inline},
    {L"sup", kFontSuperscript, Action::Inline},
    {L"br", 0, Action::Break},
    {L"img", 0, Action::Image},
    {L"ol", 0, Action::List},
    {L"ul", 0, Action::List},
    {L"table", 0, Action::Table},
    {L"p", 0, Action::Block},
    {L"div", 0, Action::Block},
    {L"pre", 0, Action::Block},
    {L"blockquote", 0, Action::Block},
    {L"center", 0, Action::Block},
    {L"address", 0, Action::Block},
    {L"h1", 0, Action::Block},
    {L"h2", 0, Action::Block},
    {L"h3", 0, Action::Block},
    {L"h4", 0, Action::Block},
    {L"h5", 0, Action::Block},
    {L"h6", 0, Action::Block},
    {L"dl", 0, Action::Block},
    {L"dt", 0, Action::Block},
    {L"dd", 0, Action::Block},
    {L"li", 0, Action::Block},
    {L"tr", 0, Action::Block},
    {L"hr", 0, Action::Block},
    {L"section", 0, Action::Block},
    {L"article", 0, Action::Block},
    {L"header", 0, Action::Block},
    {L"footer", 0, Action::Block},
    {L"head", 0, Action::Skip},
    {L"script", 0, Action::Skip},
    {L"style", 0, Action::Skip},
    {L"title", 0, Action::Skip},
};

// HTML's white space: blank, tab, line feed, form feed and carriage return.
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\f' || c == L'\r';
}

// The text with each run of white space as one blank.
std::wstring Collapse(const wchar_t* text)
{
    std::wstring out;
    for (const wchar_t* c = text != nullptr ? text : L""; *c != L'\0'; ++c) {
        if (!IsBlank(*c))
            out += *c;
        else if (out.empty() || out.back() != L' ')
            out += L' ';
    }
    return out;
}

bool AtLineStart(const Contents& entry)
{
    return entry.text.empty() || entry.text.back() == L'\n';
}

bool SameLook(const FontInfo& a, const FontInfo& b)
{
    return a.mask == b.mask && a.colour == b.colour && a.face == b.face && a.height == b.height;
}

// The text with its ASCII letters in lower case.
std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

bool IsText(IKWZXMLNode* node)
{
    return node->getNodeType() == KWZXML_TEXT_NODE;
}

// The colour of the element's "color" into the font state; a text that is neither a
// keyword nor begins with "#" leaves the state as it was.
void ReadColour(IKWZXMLElement* element, FontInfo& font)
{
    const std::wstring text = Lower(FmAttribute(element, L"color"));
    if (text.empty())
        return;
    const auto named = std::find_if(kColourNames.begin(), kColourNames.end(),
                                    [&](const NamedColour& colour) { return colour.name == text; });
    uint32_t value = 0;
    if (named != kColourNames.end())
        value = named->argb;
    else if (text[0] == L'#')
        value = FmColorValue(text);
    else
        return;
    font.mask |= kFontColour;
    font.colour = FmPackedColor(value);
}

// Appends the piece with a run of the font over it; a piece in the look of the run it
// follows lengthens that run.
void Record(Contents& entry, const std::wstring& piece, const FontInfo& font)
{
    const auto start = static_cast<int32_t>(entry.text.size());
    entry.text += piece;
    entry.contentKinds |= kContentText;
    const auto end = static_cast<int32_t>(entry.text.size()) - 1;
    if (!entry.para.runs.empty()) {
        FontInfo& last = std::prev(entry.para.runs.end())->second;
        if (last.end == start - 1 && SameLook(last, font)) {
            last.end = end;
            return;
        }
    }
    FontInfo run = font;
    run.start = start;
    run.end = end;
    entry.para.runs[start] = run;
}

// A signed decimal after blanks and tabs; 0 without digits, clamped to 32 bits.
int64_t SignedNumber(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - L'0'), std::numeric_limits<uint32_t>::max());
    return negative ? -value : value;
}

// An unsigned decimal up to the first other character, saturated.
uint64_t UnsignedNumber(const std::wstring& text)
{
    uint64_t value = 0;
    for (size_t i = 0; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(text[i] - L'0'),
                                   std::numeric_limits<uint32_t>::max());
    return value;
}

// Pixels at 132 per inch in 1/7200 inch, rounded.
uint32_t PixelsToUnits(uint64_t pixels)
{
    return static_cast<uint32_t>(std::min<uint64_t>((pixels * 7200 + 66) / 132, std::numeric_limits<uint32_t>::max()));
}

std::wstring Unblank(std::wstring path)
{
    for (size_t at = path.find(L"%20"); at != std::wstring::npos; at = path.find(L"%20", at + 1))
        path.replace(at, 3, L" ");
    return path;
}

const TextElement* FindTextElement(IKWZXMLElement* element)
{
    const wchar_t* tag = element->getTagName();
    if (tag == nullptr)
        return nullptr;
    const std::wstring name = Lower(tag);
    for (const TextElement& row : kTextElements)
        if (name == row.name)
            return &row;
    return nullptr;
}

// The first element named "body" below the element, in document order; null for none.
IKWZXMLElement* FindBody(IKWZXMLElement* element)
{
    IKWZXMLElement* body = nullptr;
    FmEachChildElement(element, [&body](IKWZXMLElement* child) {
        if (FmTagIs(child, L"body", true)) {
            child->AddRef();
            body = child;
        } else {
            body = FindBody(child);
        }
        return body == nullptr;
    });
    return body;
}

// The first "body" below the element; an "html" element without one is its own body.
IKWZXMLElement* FirstBody(IKWZXMLElement* element)
{
    if (IKWZXMLElement* body = FindBody(element))
        return body;
    if (!FmTagIs(element, L"html", true))
        return nullptr;
    element->AddRef();
    return element;
}

// Whether the element's text keeps its blanks and line feeds: a "pre", or a "style"
// whose "white-space" is pre or pre-wrap. Any other "white-space" collapses them; an
// element without one does as the element around it does.
bool KeepsBlanks(IKWZXMLElement* element, bool around)
{
    if (FmTagIs(element, L"pre", true))
        return true;
    const std::wstring style = Lower(FmAttribute(element, L"style"));
    const size_t name = style.find(L"white-space");
    if (name == std::wstring::npos)
        return around;
    size_t at = style.find_first_not_of(L" \t\r\n", name + std::wstring_view(L"white-space").size());
    if (at == std::wstring::npos || style[at] != L':')
        return around;
    at = std::min(style.find_first_not_of(L" \t\r\n", at + 1), style.size());
    const std::wstring value = style.substr(at, style.find_first_of(L" \t\r\n;!", at) - at);
    return value == L"pre" || value == L"pre-wrap";
}

}  // namespace

HTMLParser::~HTMLParser() = default;

bool HTMLParser::SetElement(IKWZXMLElement* element)
{
    if (m_hasElement)
        m_contents.clear();
    m_element = element;
    m_hasElement = element != nullptr;
    return m_hasElement;
}

bool HTMLParser::Parse()
{
    return m_hasElement && ParseBody();
}

bool HTMLParser::ParseBody()
{
    CKwzComPtr<IKWZXMLElement> body(FirstBody(m_element));
    if (!body)
        return true;
    FontInfo bodyFont;
    ReadColour(body, bodyFont);
    if ((bodyFont.mask & kFontColour) != 0)
        m_mainFont = {kFontColour, bodyFont.colour};
    m_keepBlanks = KeepsBlanks(body, false);
    FmEachChild(body, [&](IKWZXMLNode* node) {
        _ReadBodyChild(node, bodyFont);
        return true;
    });
    return true;
}

void HTMLParser::_ReadBodyChild(IKWZXMLNode* node, const FontInfo& bodyFont)
{
    Contents entry;
    m_blank.reset();
    m_breakOwed = false;
    if (IsText(node)) {
        _Line(entry, node, bodyFont);
        if (!entry.text.empty())
            m_contents.push_back(std::move(entry));
        return;
    }
    IKWZXMLElement* element = FmAsElement(node);
    if (element == nullptr)
        return;
    // Each element is an entry of its own lines; a line break alone is an empty line.
    if (!FmTagIs(element, L"br", true))
        _Element(element, entry, bodyFont);
    _EndLine(entry);
    m_contents.push_back(std::move(entry));
}

void HTMLParser::_Words(Contents& entry, const wchar_t* text, const FontInfo& font)
{
    if (m_keepBlanks) {
        _KeptWords(entry, text != nullptr ? text : L"", font);
        return;
    }
    const std::wstring words = Collapse(text);
    size_t begin = 0;
    size_t end = words.size();
    // A blank joins the one held back; none is kept at the start of a line.
    if (begin < end && words[begin] == L' ') {
        ++begin;
        if (!m_blank && !m_breakOwed && !AtLineStart(entry))
            m_blank = font;
    }
    const bool trailing = end > begin && words[end - 1] == L' ';
    if (trailing)
        --end;
    if (begin == end)
        return;
    _Open(entry);
    Record(entry, words.substr(begin, end - begin), font);
    if (trailing)
        m_blank = font;
}

void HTMLParser::_KeptWords(Contents& entry, std::wstring_view text, const FontInfo& font)
{
    // Each line feed ends a line once anything follows it, so that the one that ends
    // the text ends no more than its block does.
    for (size_t start = 0; start <= text.size();) {
        const size_t feed = std::min(text.find(L'\n', start), text.size());
        if (feed > start) {
            _Open(entry);
            Record(entry, std::wstring(text.substr(start, feed - start)), font);
        }
        if (feed == text.size())
            break;
        _Open(entry);
        entry.contentKinds |= kContentText;
        m_breakOwed = true;
        start = feed + 1;
    }
}

void HTMLParser::_Open(Contents& entry)
{
    if (m_breakOwed)
        _EndLine(entry);
    else
        _FlushBlank(entry);
}

void HTMLParser::_FlushBlank(Contents& entry)
{
    if (m_blank)
        Record(entry, L" ", *m_blank);
    m_blank.reset();
}

void HTMLParser::_EndLine(Contents& entry)
{
    m_blank.reset();
    m_breakOwed = false;
    entry.text += L'\n';
}

void HTMLParser::_Line(Contents& entry, IKWZXMLNode* node, const FontInfo& font)
{
    const size_t before = entry.text.size();
    m_blank.reset();
    const bool kept = m_keepBlanks;
    m_keepBlanks = false;
    _Words(entry, node->getNodeValue(), font);
    m_keepBlanks = kept;
    if (entry.text.size() != before)
        _EndLine(entry);
}

void HTMLParser::_BeginBlock(Contents& entry)
{
    if (m_breakOwed || !AtLineStart(entry))
        _EndLine(entry);
}

void HTMLParser::_EndBlock(Contents& entry)
{
    m_blank.reset();
    m_breakOwed = m_breakOwed || !AtLineStart(entry);
}

void HTMLParser::_Content(IKWZXMLElement* element, Contents& entry, const FontInfo& font)
{
    const bool around = m_keepBlanks;
    m_keepBlanks = KeepsBlanks(element, around);
    // A line feed right after the start of a "pre" is not part of its text.
    bool first = FmTagIs(element, L"pre", true);
    FmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = FmAsElement(node)) {
            _Element(child, entry, font);
        } else if (IsText(node)) {
            const wchar_t* text = node->getNodeValue();
            if (first && text != nullptr && text[0] == L'\n')
                ++text;
            _Words(entry, text, font);
        }
        first = false;
        return true;
    });
    m_keepBlanks = around;
}

void HTMLParser::_Element(IKWZXMLElement* element, Contents& entry, const FontInfo& font)
{
    const TextElement* row = FindTextElement(element);
    switch (row != nullptr ? row->action : Action::Content) {
        case Action::Inline: {
            FontInfo inner = font;
            inner.mask |= row->fontBit;
            _Inline(element, entry, inner);
            break;
        }
        case Action::Break:
            if (m_breakOwed)
                _EndLine(entry);
            _EndLine(entry);
            entry.contentKinds |= kContentText;
            break;
        case Action::Image: _Image(element, entry); break;
        case Action::List:
            _BeginBlock(entry);
            _List(element, entry, font);
            _EndBlock(entry);
            break;
        case Action::Table:
            _BeginBlock(entry);
            _Table(element, entry, font);
            _EndBlock(entry);
            break;
        case Action::Block:
            _BeginBlock(entry);
            _Block(element, entry, font);
            _EndBlock(entry);
            break;
        case Action::Skip: break;
        case Action::Content: _Content(element, entry, font); break;
    }
}

void HTMLParser::_Block(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    const std::wstring style = FmAttribute(element, L"style");
    if (style.find(L"text-align") != std::wstring::npos) {
        entry.para.mask |= 0x01;
        for (const auto& [word, alignment] : {std::pair{L"left", 1u}, {L"center", 3u}, {L"right", 2u}})
            if (style.find(word) != std::wstring::npos)
                entry.para.alignment = alignment;
    }
    ReadColour(element, font);
    _Content(element, entry, font);
}

void HTMLParser::_Inline(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    ReadColour(element, font);
    // A link shows its words; where it leads is kept apart.
    if (entry.link.empty())
        entry.link = FmAttribute(element, L"href");
    const std::wstring size = FmAttribute(element, L"size");
    if (!size.empty()) {
        const int64_t number = SignedNumber(size);
        const bool listed = number >= 1 && number <= static_cast<int64_t>(kFontSizePoints.size());
        font.height = 100 * (listed ? kFontSizePoints[static_cast<size_t>(number - 1)] : kOtherSizePoints);
        font.mask |= kFontHeight;
    }
    if (FmHasAttribute(element, L"face")) {
        font.mask |= kFontFace;
        font.face = FmAttribute(element, L"face");
    }
    _Content(element, entry, font);
}

void HTMLParser::_Image(IKWZXMLElement* element, Contents& entry)
{
    if (FmHasAttribute(element, L"src")) {
        entry.contentKinds |= kContentPicture;
        entry.image.path = Unblank(FmAttribute(element, L"src"));
    }
    const std::wstring height = FmAttribute(element, L"height");
    if (!height.empty())
        entry.image.height = PixelsToUnits(UnsignedNumber(height));
    const std::wstring width = FmAttribute(element, L"width");
    if (!width.empty())
        entry.image.width = PixelsToUnits(UnsignedNumber(width));
}

void HTMLParser::_Table(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    // The rows stand in the table or in its head, body and foot.
    ReadColour(element, font);
    FmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = FmAsElement(node)) {
            if (FmTagIs(child, L"tr", true))
                _Row(child, entry, font);
            else if (FmTagIs(child, L"thead", true) || FmTagIs(child, L"tbody", true) || FmTagIs(child, L"tfoot", true))
                _Table(child, entry, font);
            else
                _Element(child, entry, font);
        } else if (IsText(node)) {
            _Line(entry, node, font);
        }
        return true;
    });
}

void HTMLParser::_Row(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    ReadColour(element, font);
    FmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = FmAsElement(node)) {
            if (FmTagIs(child, L"td", true) || FmTagIs(child, L"th", true))
                _Cell(child, entry, font);
            else
                _Element(child, entry, font);
        } else if (IsText(node)) {
            _Line(entry, node, font);
        }
        return true;
    });
}

void HTMLParser::_Cell(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    // A cell's text is a line of its own; an empty cell adds none.
    ReadColour(element, font);
    _BeginBlock(entry);
    _Content(element, entry, font);
    if (!AtLineStart(entry))
        _EndLine(entry);
    m_breakOwed = false;
}

void HTMLParser::_List(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    ReadColour(element, font);
    FmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = FmAsElement(node)) {
            if (FmTagIs(child, L"li", true))
                _ListItem(child, entry, font);
            else
                _Element(child, entry, font);
        } else if (IsText(node)) {
            _Line(entry, node, font);
        }
        return true;
    });
}

void HTMLParser::_ListItem(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    // An item is one line, an empty one too; a block inside it starts a line of its own.
    ReadColour(element, font);
    _BeginBlock(entry);
    const size_t start = entry.text.size();
    _Content(element, entry, font);
    if (entry.text.size() == start || !AtLineStart(entry))
        _EndLine(entry);
    m_breakOwed = false;
}

}  // namespace HTML
