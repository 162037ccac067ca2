/*
 * Builds, searches and frees the node tree. A node owns its children and attributes through raw
 * pointers in two vectors; Close deletes them and the destructor calls it, so freeing one node
 * frees its whole subtree. Lookups by name scan in order and hand out pointers into the tree,
 * which dangle once the node or attribute is removed.
 */
#include "params/xml/XMLite.h"

#include <algorithm>
#include <cwchar>

#include "foundation/KwzConvert.h"

namespace CommonMain::XMLite {

namespace {

bool SameName(const CKwzStringW& name, const wchar_t* wanted)
{
    // A null name is searched as the empty name, since wcscmp must not be given null.
    return std::wcscmp(name, wanted != nullptr ? wanted : L"") == 0;
}

}  // namespace

XMLNode::~XMLNode()
{
    Close();
}

void XMLNode::Close()
{
    for (XMLNode* child : childs)
        delete child;
    childs.clear();
    for (XMLAttr* attr : attrs)
        delete attr;
    attrs.clear();
}

XMLNode* XMLNode::GetChild(const wchar_t* childName) const
{
    for (XMLNode* child : childs) {
        if (SameName(child->name, childName))
            return child;
    }
    return nullptr;
}

XMLNode* XMLNode::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? childs[static_cast<size_t>(index)] : nullptr;
}

const wchar_t* XMLNode::GetChildValue(const wchar_t* childName) const
{
    const XMLNode* child = GetChild(childName);
    return child != nullptr ? static_cast<const wchar_t*>(child->value) : nullptr;
}

XMLNodes XMLNode::GetChilds(const wchar_t* childName) const
{
    XMLNodes found;
    for (XMLNode* child : childs) {
        if (SameName(child->name, childName))
            found.push_back(child);
    }
    return found;
}

const XMLNode* XMLNode::FindUnreadableName() const
{
    // Only elements are tested, so "#COMMENT" and "#CDATA" nodes pass. Testing the node before its
    // children yields the first such name in document order.
    if (type == XNODE_ELEMENT && !XMLNameReadsBack(name))
        return this;
    for (const XMLNode* child : childs) {
        if (const XMLNode* found = child->FindUnreadableName())
            return found;
    }
    return nullptr;
}

XMLAttr* XMLNode::GetAttr(const wchar_t* attrName) const
{
    for (XMLAttr* attr : attrs) {
        if (SameName(attr->name, attrName))
            return attr;
    }
    return nullptr;
}

XMLAttr* XMLNode::GetAttr(int index) const
{
    return index >= 0 && index < GetAttrCount() ? attrs[static_cast<size_t>(index)] : nullptr;
}

const wchar_t* XMLNode::GetAttrValue(const wchar_t* attrName) const
{
    const XMLAttr* attr = GetAttr(attrName);
    return attr != nullptr ? static_cast<const wchar_t*>(attr->value) : nullptr;
}

XMLNode* XMLNode::AppendChild(const wchar_t* childName, const wchar_t* childValue)
{
    auto* child = new XMLNode;
    child->name = childName;
    child->value = childValue;
    return AppendChild(child);
}

XMLNode* XMLNode::AppendChild(XMLNode* node)
{
    // Only the node itself gets the new parent and document; its descendants keep their doc. It
    // must not still be in another node's childs, or both owners would delete it.
    node->parent = this;
    node->doc = doc;
    childs.push_back(node);
    return node;
}

XMLAttr* XMLNode::AppendAttr(const wchar_t* attrName, const wchar_t* attrValue)
{
    auto* attr = new XMLAttr;
    attr->name = attrName;
    attr->value = attrValue;
    attr->parent = this;
    attrs.push_back(attr);
    return attr;
}

XMLAttr* XMLNode::AppendAttr(const wchar_t* attrName, int attrValue)
{
    wchar_t digits[66];
    return AppendAttr(attrName, _IntItow(attrValue, digits, 10));
}

bool XMLNode::RemoveChild(XMLNode* node)
{
    // The search compares addresses only, so a pointer that is not in the list is refused without
    // being dereferenced.
    const auto it = std::find(childs.begin(), childs.end(), node);
    if (it == childs.end())
        return false;
    childs.erase(it);
    delete node;
    return true;
}

bool XMLNode::RemoveAttr(XMLAttr* attr)
{
    const auto it = std::find(attrs.begin(), attrs.end(), attr);
    if (it == attrs.end())
        return false;
    attrs.erase(it);
    delete attr;
    return true;
}

bool XIsEmptyString(const wchar_t* text)
{
    if (text == nullptr)
        return true;
    for (; *text != 0; ++text) {
        // Other blanks count as text, a no-break space for one. The parser uses this test to let a
        // later text run replace a value of mere blanks.
        if (*text != L' ' && *text != L'\n' && *text != L'\r' && *text != L'\t')
            return false;
    }
    return true;
}

}  // namespace CommonMain::XMLite
