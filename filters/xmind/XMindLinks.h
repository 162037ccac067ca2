// The links of XMind topics: a file or web address becomes a hyperlink item of the caret
// topic, an "xap:" part of the package an attached file, and an "xmind:#id" link to a
// topic of the package waits until every sheet is read, when it becomes a hyperlink to
// that topic showing its title.
#pragma once

#include <cstdint>
#include <string>

struct XMindShared;
struct XMindSheet;

class XMindLinks {
public:
    explicit XMindLinks(XMindSheet& sheet) : m_sheet(sheet) {}

    // The link of the caret topic; false when an attachment's part cannot be read.
    bool ReadHyperlink(const std::wstring& link);
    // Makes the pending topic links of every sheet, then forgets them and the tables
    // they were resolved with. A link whose id names no topic makes nothing.
    static void ResolveHyperlinks(XMindShared& shared);
    // The description of a hyperlink item: type 0 web, 1 file, 2 e-mail, 3 a place in
    // the book, 4 folder; empty for another type.
    static std::wstring MakeHyperlinkText(const std::wstring& link, bool absolute, uint32_t type,
                                          const std::wstring& text);
    // The name an attachment is stored under: the link's last path component when it is
    // a plain name, else "attachment" with the part's extension.
    static std::wstring AttachmentName(const std::wstring& part);
    // The extension of the part's last component, without its dot; empty without one.
    static std::wstring PartExtension(const std::wstring& part);

private:
    bool _InsertAttachment(const std::wstring& part);

    XMindSheet& m_sheet;
};
