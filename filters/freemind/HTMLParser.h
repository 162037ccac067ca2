// The parser of the XHTML a map keeps in a "richcontent" element: the "body" becomes a
// list of entries (HTML::Contents), one per element or text directly below it. Element
// names are compared without regard to case. Known elements shape the runs of an entry
// or start lines of their own (paragraphs, list items, table cells, other blocks); any
// other element is read for the text it holds, but for scripts, styles and a head, and
// nothing is ever reported. Text follows HTML's white-space rule: a run of blanks, tabs
// and line feeds is one blank, and none is kept at the start or end of a line, so the
// line breaks and indentation of a pretty-printed document neither glue words together
// nor show; inside a "pre", or where a "style" says white-space:pre or pre-wrap, the
// text keeps its blanks and each line feed ends a line.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "filters/freemind/HTMLContents.h"

class IKWZXMLElement;
class IKWZXMLNode;

namespace HTML {

class HTMLParser {
public:
    HTMLParser() = default;
    virtual ~HTMLParser();
    HTMLParser(const HTMLParser&) = delete;
    HTMLParser& operator=(const HTMLParser&) = delete;

    // The element to read (kept alive by the caller until parsing ends); a second
    // element empties the entries first. False for null.
    bool SetElement(IKWZXMLElement* element);
    // False when no element is set; otherwise true, the entries filled.
    bool Parse();
    std::vector<Contents> GetContentsList() const& { return m_contents; }
    // The entries handed over by a parser that is done with them, without a copy.
    std::vector<Contents> GetContentsList() && { return std::move(m_contents); }
    // The colour of the last "body" that had one.
    MainFontInfo GetMainFontInfo() const { return m_mainFont; }

protected:
    virtual bool ParseBody();

private:
    void _ReadBodyChild(IKWZXMLNode* node, const FontInfo& bodyFont);
    // Appends the words of a text node in the font, its blanks collapsed unless the
    // text keeps them.
    void _Words(Contents& entry, const wchar_t* text, const FontInfo& font);
    // The text as written, a line feed ending a line.
    void _KeptWords(Contents& entry, std::wstring_view text, const FontInfo& font);
    // Before anything is appended: the line owed ends, or the blank held back is written.
    void _Open(Contents& entry);
    // The blank held back at the end of the last words, when words follow it.
    void _FlushBlank(Contents& entry);
    // Ends the line: a line feed, the held blank and any owed line end dropped.
    void _EndLine(Contents& entry);
    // A text node that is a line of its own, when it holds more than blanks.
    void _Line(Contents& entry, IKWZXMLNode* node, const FontInfo& font);
    // A block starts on a line of its own; what follows it starts a new line.
    void _BeginBlock(Contents& entry);
    void _EndBlock(Contents& entry);
    // The element's children as text in the font: text nodes as words, elements each
    // read by _Element.
    void _Content(IKWZXMLElement* element, Contents& entry, const FontInfo& font);
    // An element where text is read, by the table of elements; one not in the table is
    // read for its content.
    void _Element(IKWZXMLElement* element, Contents& entry, const FontInfo& font);
    void _Block(IKWZXMLElement* element, Contents& entry, FontInfo font);
    void _Inline(IKWZXMLElement* element, Contents& entry, FontInfo font);
    static void _Image(IKWZXMLElement* element, Contents& entry);
    void _Table(IKWZXMLElement* element, Contents& entry, FontInfo font);
    void _Row(IKWZXMLElement* element, Contents& entry, FontInfo font);
    void _Cell(IKWZXMLElement* element, Contents& entry, FontInfo font);
    void _List(IKWZXMLElement* element, Contents& entry, FontInfo font);
    void _ListItem(IKWZXMLElement* element, Contents& entry, FontInfo font);

    std::vector<Contents> m_contents;
    IKWZXMLElement* m_element = nullptr;
    bool m_hasElement = false;
    MainFontInfo m_mainFont;
    // The font of a blank that ended the words written last, while it is held back.
    std::optional<FontInfo> m_blank;
    // A line end owed to whatever is appended next: after a block, or a line feed kept.
    bool m_breakOwed = false;
    // Whether the text being read keeps its blanks and line feeds.
    bool m_keepBlanks = false;
};

}  // namespace HTML
