// What the DOM keeps with a TinyXML node or attribute, behind its user-data pointer: the
// wide form of the value last asked for (text results point into it, so they stay valid
// until the next request or until the node goes), and for a detached node the document
// that keeps it until it is linked into a tree.
#pragma once

#include <string>

class TiXmlBase;
class TiXmlNode;
class TiXmlExDocument;

struct TiXmlExNodeData {
    std::wstring text;
    TiXmlExDocument* holder = nullptr;
};

// The node's or attribute's data, made on first use.
TiXmlExNodeData& TiXmlExDataOf(TiXmlBase& base);
// The data if the node has any.
TiXmlExNodeData* TiXmlExFindData(const TiXmlBase& base);
// Converts utf8 into the data's wide text and answers it.
const wchar_t* TiXmlExWideValue(TiXmlBase& base, const std::string& utf8);
// Converts utf8 into buffer (size characters, the terminator included) and answers the
// characters written before the terminator; -1 when utf8 has size bytes or more (each
// byte may be a character) or does not convert; the buffer's content is then
// unspecified.
int TiXmlExWideInto(const std::string& utf8, wchar_t* buffer, int size);
// Whether the UTF-8 text equals the wide one, compared without a copy of either.
bool TiXmlExSameText(const std::string& utf8, const wchar_t* wide);
// Frees the data of every node and attribute in root's subtree; called before TinyXML
// destroys that subtree.
void TiXmlExFreeData(TiXmlNode* root);
// Clears the data pointers of a fresh copy: TinyXML's Clone copies them from the source.
void TiXmlExForgetData(TiXmlNode* root);

// Wide text to UTF-8; a null text gives the empty string.
std::string TiXmlExUtf8(const wchar_t* text);
