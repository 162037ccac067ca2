// The pictures of XMind topics: a picture part of the package goes into the caret topic
// as a picture item, sized within the import's picture box; a web picture is not
// fetched but stands as a sub-topic "WebImage" linking to it.
#pragma once

#include <string>

class IKWZXMLElement;
struct XMindSheet;

class XMindPictures {
public:
    explicit XMindPictures(XMindSheet& sheet) : m_sheet(sheet) {}

    // An "image" or "xhtml:img" element of the caret topic.
    void ReadImage(IKWZXMLElement* image);

private:
    void _InsertPart(const std::wstring& part, int position);
    void _InsertWebImage(const std::wstring& source);

    XMindSheet& m_sheet;
};
