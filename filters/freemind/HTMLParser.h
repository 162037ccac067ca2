// The parser of the XHTML a map keeps in a "richcontent" element: the "body" becomes a
// list of entries (HTML::Contents), one per paragraph, table, list, picture or text
// directly below it. Known elements shape the runs of an entry; everything else is
// skipped with what it holds, and nothing is ever reported. Text follows HTML's
// white-space rule: a run of blanks, tabs and line feeds is one blank, and none is kept
// at the start or end of a line, so the line breaks and indentation of a pretty-printed
// document neither glue words together nor show.
#pragma once

#include <optional>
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
    std::vector<Contents> GetContentsList() const { return m_contents; }
    // The colour of the last "body" that had one.
    MainFontInfo GetMainFontInfo() const { return m_mainFont; }

protected:
    virtual bool ParseBody();

private:
    // Where an element inside text stands: which of the table's rows apply.
    enum class Context { Paragraph, Inline, ListItem };

    void _ReadBodyChild(IKWZXMLNode* node, const FontInfo& bodyFont);
    // Appends the words of a text node in the font, its blanks collapsed.
    void _Words(Contents& entry, const wchar_t* text, const FontInfo& font);
    // The blank held back at the end of the last words, when words follow it.
    void _FlushBlank(Contents& entry);
    // Ends the line: a line feed, and the held blank dropped.
    void _EndLine(Contents& entry);
    // A text node that is a line of its own, when it holds more than blanks.
    void _Line(Contents& entry, IKWZXMLNode* node, const FontInfo& font);
    void _Paragraph(IKWZXMLElement* element, Contents& entry, FontInfo font);
    void _Inline(IKWZXMLElement* element, Contents& entry, FontInfo font);
    void _TextElement(IKWZXMLElement* element, Contents& entry, const FontInfo& font, Context context);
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
};

}  // namespace HTML
