// The engine's small XML tree: elements with ordered attributes, a text value and
// ordered children, plus comment, CDATA and processing-instruction nodes. The parser
// is forgiving and walks a whole wide text in memory; the writer indents with TABs.
// Files are UTF-16 little-endian without byte-order mark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CKwzStringW.h"
#include "params/xml/XMLiteSettings.h"

namespace CommonMain::XMLite {

// Node kinds.
inline constexpr uint32_t XNODE_ELEMENT = 0;
inline constexpr uint32_t XNODE_PI = 1;
inline constexpr uint32_t XNODE_COMMENT = 2;
inline constexpr uint32_t XNODE_CDATA = 3;
inline constexpr uint32_t XNODE_DOC = 4;

class XMLNode;

struct XMLAttr {
    CKwzStringW name;
    CKwzStringW value;  // entity references decoded
    XMLNode* parent = nullptr;
};

using XMLNodes = std::vector<XMLNode*>;
using XMLAttrs = std::vector<XMLAttr*>;

class XMLNode {
public:
    CKwzStringW name;           // "#COMMENT", "#CDATA", or a processing instruction's target
    CKwzStringW value;          // element text, decoded; raw content of a comment or CDATA
    XMLNode* parent = nullptr;  // not owned
    XMLNodes childs;            // owned, in document order
    XMLAttrs attrs;             // owned, in document order; names need not be unique
    uint32_t type = XNODE_ELEMENT;
    XMLNode* doc = nullptr;  // not owned

    XMLNode() = default;
    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;
    ~XMLNode();

    // Frees the children and attributes, then parses one node with its subtree from
    // the terminated text. Answers the position after the parsed node, or null when
    // the parse failed (what was built stays) or the text holds no "<".
    const wchar_t* Load(const wchar_t* text, XMLParseSettings& settings);
    // Reads a UTF-16 little-endian file and parses it with the shared settings. True
    // only when the file was read and decoded whole and its text parsed into a named
    // element; on false the node holds whatever parsed before the fault.
    bool LoadFile(const wchar_t* path);

    // The XML text of this node and its subtree.
    CKwzStringW GetXML(XMLWriteOptions& options) const;
    // Writes GetXML with the shared options as UTF-16 little-endian, through a new
    // file in the same folder that then replaces the target. False, with the target
    // untouched, when an element name would not read back (FindUnreadableName), the
    // text cannot be encoded or anything fails to be written; error, when given,
    // then receives why.
    bool SaveFile(const wchar_t* path, CKwzStringW* error = nullptr) const;
    // The first element of the subtree, in document order, whose name the parser
    // would not read back as written; null when there is none.
    const XMLNode* FindUnreadableName() const;

    // Lookups compare names exactly. Returned texts live while the node and the
    // value are unchanged.
    XMLNode* GetChild(const wchar_t* name) const;
    XMLNode* GetChild(int index) const;  // null outside 0..count-1
    int GetChildCount() const { return static_cast<int>(childs.size()); }
    const wchar_t* GetChildValue(const wchar_t* name) const;
    XMLNodes GetChilds() const { return childs; }
    XMLNodes GetChilds(const wchar_t* name) const;
    XMLAttr* GetAttr(const wchar_t* name) const;
    XMLAttr* GetAttr(int index) const;  // null outside 0..count-1
    int GetAttrCount() const { return static_cast<int>(attrs.size()); }
    const wchar_t* GetAttrValue(const wchar_t* name) const;

    // A new element (null name or value: empty), appended.
    XMLNode* AppendChild(const wchar_t* name, const wchar_t* value = nullptr);
    // Takes ownership of node and appends it; its parent becomes this node and its
    // document this node's document.
    XMLNode* AppendChild(XMLNode* node);
    XMLAttr* AppendAttr(const wchar_t* name, const wchar_t* value = nullptr);
    XMLAttr* AppendAttr(const wchar_t* name, int value);
    // Destroys node when it is a child of this one (by identity).
    bool RemoveChild(XMLNode* node);
    // Destroys attr when it belongs to this node (by identity).
    bool RemoveAttr(XMLAttr* attr);
    // Destroys all children and attributes; name and value stay.
    void Close();

private:
    void WriteTo(std::wstring& out, XMLWriteOptions& options) const;
};

// True when an element of this name, written, reads back with the same name: the name
// is not empty, holds no blank, "/", ">" or zero, and does not begin like an end tag,
// a comment, a CDATA section, a processing instruction or with space.
bool XMLNameReadsBack(const CKwzStringW& name);

// True when text is empty or holds only space, LF, CR and TAB.
bool XIsEmptyString(const wchar_t* text);

}  // namespace CommonMain::XMLite
