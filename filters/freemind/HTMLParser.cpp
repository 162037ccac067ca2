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

// How an element inside text is handled, and where it counts.
enum class Action { Inline, Break, Image, List };
constexpr uint32_t kInParagraph = 1;
constexpr uint32_t kInInline = 2;
constexpr uint32_t kInListItem = 4;
constexpr uint32_t kInAll = kInParagraph | kInInline | kInListItem;

struct TextElement {
    const wchar_t* name;
    bool anyCase;
    uint32_t fontBit;
    Action action;
    uint32_t contexts;
};
constexpr std::array<TextElement, 27> kTextElements{{
    {L"font", false, 0, Action::Inline, kInAll},
    {L"abbr", false, 0, Action::Inline, kInAll},
    {L"acronym", false, 0, Action::Inline, kInAll},
    {L"code", false, 0, Action::Inline, kInAll},
    {L"kbd", false, 0, Action::Inline, kInAll},
    {L"samp", false, 0, Action::Inline, kInAll},
    {L"q", false, 0, Action::Inline, kInAll},
    {L"b", true, kFontBold, Action::Inline, kInAll},
    {L"strong", true, kFontBold, Action::Inline, kInAll},
    {L"i", false, kFontItalic, Action::Inline, kInAll},
    {L"cite", false, kFontItalic, Action::Inline, kInAll},
    {L"dfn", false, kFontItalic, Action::Inline, kInAll},
    {L"em", false, kFontItalic, Action::Inline, kInAll},
    {L"var", false, kFontItalic, Action::Inline, kInAll},
    {L"u", false, kFontUnderline, Action::Inline, kInAll},
    {L"s", false, kFontStrikeout, Action::Inline, kInAll},
    {L"strike", false, kFontStrikeout, Action::Inline, kInAll},
    {L"small", false, kFontSmaller, Action::Inline, kInAll},
    {L"big", false, kFontBigger, Action::Inline, kInAll},
    {L"sub", true, kFontSubscript, Action::Inline, kInAll},
    {L"sup", true, kFontSuperscript, Action::Inline, kInAll},
    {L"a", false, 0, Action::Inline, kInParagraph},
    {L"br", false, 0, Action::Break, kInParagraph},
    {L"img", false, 0, Action::Image, kInParagraph | kInListItem},
    {L"ol", true, 0, Action::List, kInListItem},
    {L"ul", true, 0, Action::List, kInListItem},
    {nullptr, false, 0, Action::Inline, 0},
}};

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

bool IsText(IKWZXMLNode* node)
{
    return node->getNodeType() == KWZXML_TEXT_NODE;
}

// The colour of the element's "color" into the font state; a text that is neither a
// keyword nor begins with "#" leaves the state as it was.
void ReadColour(IKWZXMLElement* element, FontInfo& font)
{
    std::wstring text = FmAttribute(element, L"color");
    if (text.empty())
        return;
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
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

const TextElement* FindTextElement(IKWZXMLElement* element, uint32_t context)
{
    for (const TextElement& row : kTextElements)
        if (row.name != nullptr && (row.contexts & context) != 0 && FmTagIs(element, row.name, row.anyCase))
            return &row;
    return nullptr;
}

// The first "body" below the element; an "html" element without one is its own body.
IKWZXMLElement* FirstBody(IKWZXMLElement* element)
{
    CKwzComPtr<IKWZXMLNodeList> bodies(element->getElementsByTagName(L"body"));
    if (bodies && bodies->getLength() > 0)
        return FmAsElement(bodies->item(0));
    if (!FmTagIs(element, L"html", true))
        return nullptr;
    element->AddRef();
    return element;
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
    if (IsText(node)) {
        _Line(entry, node, bodyFont);
        if (!entry.text.empty())
            m_contents.push_back(std::move(entry));
        return;
    }
    IKWZXMLElement* element = FmAsElement(node);
    if (element == nullptr)
        return;
    if (FmTagIs(element, L"p", false))
        _Paragraph(element, entry, bodyFont);
    else if (FmTagIs(element, L"table", false))
        _Table(element, entry, bodyFont);
    else if (FmTagIs(element, L"ol", false) || FmTagIs(element, L"ul", false))
        _List(element, entry, bodyFont);
    else if (FmTagIs(element, L"img", false))
        _Image(element, entry);
    else if (FmTagIs(element, L"font", false))
        _Inline(element, entry, bodyFont);
    _EndLine(entry);
    m_contents.push_back(std::move(entry));
}

void HTMLParser::_Words(Contents& entry, const wchar_t* text, const FontInfo& font)
{
    const std::wstring words = Collapse(text);
    size_t begin = 0;
    size_t end = words.size();
    // A blank joins the one held back; none is kept at the start of a line.
    if (begin < end && words[begin] == L' ') {
        ++begin;
        if (!m_blank && !AtLineStart(entry))
            m_blank = font;
    }
    const bool trailing = end > begin && words[end - 1] == L' ';
    if (trailing)
        --end;
    if (begin == end)
        return;
    _FlushBlank(entry);
    Record(entry, words.substr(begin, end - begin), font);
    if (trailing)
        m_blank = font;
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
    entry.text += L'\n';
}

void HTMLParser::_Line(Contents& entry, IKWZXMLNode* node, const FontInfo& font)
{
    const size_t before = entry.text.size();
    m_blank.reset();
    _Words(entry, node->getNodeValue(), font);
    if (entry.text.size() != before)
        _EndLine(entry);
}

void HTMLParser::_Paragraph(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    const std::wstring style = FmAttribute(element, L"style");
    if (style.find(L"text-align") != std::wstring::npos) {
        entry.para.mask |= 0x01;
        for (const auto& [word, alignment] : {std::pair{L"left", 1u}, {L"center", 3u}, {L"right", 2u}})
            if (style.find(word) != std::wstring::npos)
                entry.para.alignment = alignment;
    }
    ReadColour(element, font);
    FmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = FmAsElement(node))
            _TextElement(child, entry, font, Context::Paragraph);
        else if (IsText(node))
            _Words(entry, node->getNodeValue(), font);
        return true;
    });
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
    FmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = FmAsElement(node))
            _TextElement(child, entry, font, Context::Inline);
        else if (IsText(node))
            _Words(entry, node->getNodeValue(), font);
        return true;
    });
}

void HTMLParser::_TextElement(IKWZXMLElement* element, Contents& entry, const FontInfo& font, Context context)
{
    const uint32_t where = context == Context::Paragraph ? kInParagraph
                           : context == Context::Inline  ? kInInline
                                                         : kInListItem;
    const TextElement* row = FindTextElement(element, where);
    if (row == nullptr)
        return;
    switch (row->action) {
        case Action::Inline: {
            FontInfo inner = font;
            inner.mask |= row->fontBit;
            _Inline(element, entry, inner);
            break;
        }
        case Action::Break:
            _EndLine(entry);
            entry.contentKinds |= kContentText;
            break;
        case Action::Image: _Image(element, entry); break;
        case Action::List:
            // A list inside a list item starts on a line of its own.
            if (!AtLineStart(entry))
                _EndLine(entry);
            _List(element, entry, font);
            break;
    }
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
    ReadColour(element, font);
    FmEachChildElement(element, [&](IKWZXMLElement* child) {
        if (FmTagIs(child, L"tr", false))
            _Row(child, entry, font);
        return true;
    });
}

void HTMLParser::_Row(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    ReadColour(element, font);
    FmEachChildElement(element, [&](IKWZXMLElement* child) {
        if (FmTagIs(child, L"td", false))
            _Cell(child, entry, font);
        return true;
    });
}

void HTMLParser::_Cell(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    ReadColour(element, font);
    FmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = FmAsElement(node)) {
            if (FmTagIs(child, L"p", false)) {
                m_blank.reset();
                _Paragraph(child, entry, font);
                _EndLine(entry);
            } else if (FmTagIs(child, L"img", false)) {
                _Image(child, entry);
            }
        } else if (IsText(node)) {
            _Line(entry, node, font);
        }
        return true;
    });
}

void HTMLParser::_List(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    ReadColour(element, font);
    FmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = FmAsElement(node)) {
            if (FmTagIs(child, L"li", true))
                _ListItem(child, entry, font);
        } else if (IsText(node)) {
            _Line(entry, node, font);
        }
        return true;
    });
}

void HTMLParser::_ListItem(IKWZXMLElement* element, Contents& entry, FontInfo font)
{
    // An item is one line, an empty one too; a list inside it ends its own lines.
    ReadColour(element, font);
    m_blank.reset();
    const size_t start = entry.text.size();
    FmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = FmAsElement(node))
            _TextElement(child, entry, font, Context::ListItem);
        else if (IsText(node))
            _Words(entry, node->getNodeValue(), font);
        return true;
    });
    if (entry.text.size() == start || !AtLineStart(entry))
        _EndLine(entry);
}

}  // namespace HTML
