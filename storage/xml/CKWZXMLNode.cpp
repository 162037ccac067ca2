/*
 * Implements the DOM's tree calls over TinyXML nodes. Navigation wraps the neighbouring node in a
 * new object that the caller releases; apart from an owning document object, these objects do not
 * own their nodes. A node belongs to its parent or, while detached, to the TiXmlExDocument that
 * holds it, and the calls that insert, append or clone must leave it with exactly one of these
 * owners. An object is usable only while its node exists.
 */
#include "storage/xml/CKWZXMLNode.h"

#include <tinyxml.h>

#include "storage/xml/CKWZXMLDocument.h"
#include "storage/xml/CKWZXMLElement.h"
#include "storage/xml/CKWZXMLNodeList.h"
#include "storage/xml/CKWZXMLText.h"
#include "storage/xml/TiXmlExDocument.h"
#include "storage/xml/TiXmlExNodeData.h"
#include "storage/xml/TiXmlExNodeList.h"
#include "storage/xml/TiXmlExTree.h"

namespace {

// The document that keeps node's detached tree, or that node's tree belongs to.
TiXmlExDocument* KeeperOf(TiXmlNode* node)
{
    // Starting from the root makes this work for a node deep inside a detached tree, where the
    // holder is recorded at the top node.
    TiXmlNode* root = TiXmlExRoot(node);
    if (auto* document = dynamic_cast<TiXmlExDocument*>(root))
        return document;
    const TiXmlExNodeData* data = TiXmlExFindData(*root);
    return data ? data->holder : nullptr;
}

// From node on along the siblings, the first element whose tag is name, as a new object.
IKWZXMLElement* FirstElementFrom(TiXmlNode* node, const wchar_t* name)
{
    if (!name)
        return nullptr;
    // The search includes node itself, so NextSiblingElement passes the following sibling. Text
    // whose content happens to equal name is not taken for an element.
    for (; node; node = node->NextSibling())
        if (node->Type() == TiXmlNode::TINYXML_ELEMENT && TiXmlExSameText(node->ValueStr(), name))
            return new CKWZXMLElement(node);
    return nullptr;
}

// A copy of a whole document: a new document of the DOM, owned by the object answered.
IKWZXMLNode* CloneDocument(const TiXmlNode& source)
{
    auto* copy = new TiXmlExDocument(source.Value());
    // The byte order mark is a property of the document, not a child, so the loop below would not
    // carry it over.
    if (const auto* exSource = dynamic_cast<const TiXmlExDocument*>(&source))
        copy->SetByteOrderMark(exSource->HasByteOrderMark());
    for (const TiXmlNode* child = source.FirstChild(); child; child = child->NextSibling()) {
        TiXmlNode* childCopy = child->Clone();
        // TinyXML's Clone copies the user data pointer too; the copy drops it so that it does not
        // share a record with the source.
        TiXmlExForgetData(childCopy);
        copy->LinkEndChild(childCopy);
    }
    return static_cast<IKWZXMLDocument*>(new CKWZXMLDocument(copy, true));
}

}  // namespace

IKWZXMLNode* CKWZXMLNode::Wrap(TiXmlNode* node)
{
    if (!node)
        return nullptr;
    switch (node->Type()) {
        // Not an owner: releasing an object reached by navigation must not destroy the document.
        case TiXmlNode::TINYXML_DOCUMENT: return static_cast<IKWZXMLDocument*>(new CKWZXMLDocument(node, false));
        case TiXmlNode::TINYXML_ELEMENT: return static_cast<IKWZXMLElement*>(new CKWZXMLElement(node));
        case TiXmlNode::TINYXML_TEXT: return static_cast<IKWZXMLText*>(new CKWZXMLText(node));
        // Null thus means either no node or a comment; FirstChildElement and NextSiblingElement
        // step past comments because they walk the TinyXML nodes directly.
        case TiXmlNode::TINYXML_COMMENT: return nullptr;
        default: return new CKWZXMLNode(node);
    }
}

CKWZXMLNode* CKWZXMLNode::FromInterface(IKWZXMLNode* node)
{
    // Gives null for a null interface and for an object of another class, which the callers test
    // before using the node.
    return dynamic_cast<CKWZXMLNode*>(node);
}

const wchar_t* CKWZXMLNode::getNodeName()
{
    switch (m_target->Type()) {
        case TiXmlNode::TINYXML_DOCUMENT: return L"#document";
        case TiXmlNode::TINYXML_ELEMENT: return TiXmlExWideValue(*m_target, m_target->ValueStr());
        case TiXmlNode::TINYXML_COMMENT: return L"#comment";
        case TiXmlNode::TINYXML_TEXT: return L"#text";
        default: return L"";
    }
}

const wchar_t* CKWZXMLNode::getNodeValue()
{
    // A declaration keeps its fields apart; its value is empty.
    if (m_target->Type() == TiXmlNode::TINYXML_DECLARATION)
        return L"";
    return TiXmlExWideValue(*m_target, m_target->ValueStr());
}

void CKWZXMLNode::setNodeValue(const wchar_t* value)
{
    // For an element the TinyXML value is its tag, so this renames it.
    m_target->SetValue(TiXmlExUtf8(value));
}

int32_t CKWZXMLNode::getNodeType()
{
    switch (m_target->Type()) {
        case TiXmlNode::TINYXML_DOCUMENT: return KWZXML_DOCUMENT_NODE;
        case TiXmlNode::TINYXML_ELEMENT: return KWZXML_ELEMENT_NODE;
        case TiXmlNode::TINYXML_COMMENT: return KWZXML_COMMENT_NODE;
        case TiXmlNode::TINYXML_TEXT: return KWZXML_TEXT_NODE;
        default: return KWZXML_OTHER_NODE;
    }
}

IKWZXMLNode* CKWZXMLNode::getParentNode()
{
    return Wrap(m_target->Parent());
}

IKWZXMLNodeList* CKWZXMLNode::getChildNodes()
{
    auto* list = new TiXmlExNodeList;
    list->AddChildren(m_target);
    return new CKWZXMLNodeList(list);
}

IKWZXMLNode* CKWZXMLNode::getFirstChild()
{
    return Wrap(m_target->FirstChild());
}

IKWZXMLNode* CKWZXMLNode::getLastChild()
{
    return Wrap(m_target->LastChild());
}

IKWZXMLNode* CKWZXMLNode::getPreviousSibling()
{
    return Wrap(m_target->PreviousSibling());
}

IKWZXMLNode* CKWZXMLNode::getNextSibling()
{
    return Wrap(m_target->NextSibling());
}

IKWZXMLNode* CKWZXMLNode::insertBefore(IKWZXMLNode* newChild, IKWZXMLNode* refChild)
{
    CKWZXMLNode* child = FromInterface(newChild);
    CKWZXMLNode* reference = FromInterface(refChild);
    if (!child || !reference)
        return nullptr;
    TiXmlNode* source = child->m_target;
    // Refuses a node that contains this one: with b inside a, inserting a into b would put a tree
    // inside itself.
    if (source->Type() == TiXmlNode::TINYXML_DOCUMENT || TiXmlExIsWithin(m_target, source))
        return nullptr;
    // TinyXML inserts a copy of source and answers it, or null when the reference is not a child
    // of this node.
    TiXmlNode* inserted = m_target->InsertBeforeChild(reference->m_target, *source);
    if (!inserted)
        return nullptr;
    TiXmlExForgetData(inserted);
    if (inserted->Type() == TiXmlNode::TINYXML_ELEMENT) {
        // The caller's object follows the copy, so later changes through newChild reach the node
        // in the tree.
        child->m_target = inserted;
        // A detached original has been replaced by the copy and goes; one that still has a parent
        // belongs to that tree. The hold ends before the delete, or the document would keep a
        // pointer to a destroyed node.
        if (!source->Parent()) {
            TiXmlExDocument::Unhold(source);
            TiXmlExFreeData(source);
            delete source;
        }
    }
    return newChild;
}

IKWZXMLNode* CKWZXMLNode::appendChild(IKWZXMLNode* newChild)
{
    CKWZXMLNode* child = FromInterface(newChild);
    if (!child)
        return nullptr;
    TiXmlNode* node = child->m_target;
    // Unlike insertBefore, this links the node itself, so a node that already has a parent is
    // refused; two parents would both delete it.
    if (node->Type() == TiXmlNode::TINYXML_DOCUMENT || node->Parent() || TiXmlExIsWithin(m_target, node))
        return nullptr;
    // From LinkEndChild on the parent owns the node, so the document must give up its hold first.
    TiXmlExDocument::Unhold(node);
    m_target->LinkEndChild(node);
    return newChild;
}

IKWZXMLNode* CKWZXMLNode::removeChild(IKWZXMLNode* oldChild)
{
    CKWZXMLNode* child = FromInterface(oldChild);
    if (!child || child->m_target->Parent() != m_target)
        return nullptr;
    // Must come before RemoveChild, which deletes the node. That is also why success answers null:
    // oldChild's node no longer exists, and the object may only be released.
    TiXmlExFreeData(child->m_target);
    m_target->RemoveChild(child->m_target);
    return nullptr;
}

int32_t CKWZXMLNode::hasChildNodes()
{
    return m_target->FirstChild() ? 1 : 0;
}

IKWZXMLNode* CKWZXMLNode::cloneNode(int32_t)
{
    if (m_target->Type() == TiXmlNode::TINYXML_DOCUMENT)
        return CloneDocument(*m_target);
    // Clone copies the whole subtree, whatever the argument says.
    TiXmlNode* copy = m_target->Clone();
    TiXmlExForgetData(copy);
    // The copy has no parent, so the document that keeps the original takes it until it is linked.
    if (TiXmlExDocument* keeper = KeeperOf(m_target))
        keeper->Hold(copy);
    return Wrap(copy);
}

IKWZXMLElement* CKWZXMLNode::FirstChildElement(const wchar_t* name)
{
    return FirstElementFrom(m_target->FirstChild(), name);
}

IKWZXMLElement* CKWZXMLNode::NextSiblingElement(const wchar_t* name)
{
    return FirstElementFrom(m_target->NextSibling(), name);
}

const wchar_t* CKWZXMLNode::getTextContent()
{
    // Looks at the first child alone: for <p>ab<b/>cd</p> the answer is "ab". Without children it
    // is null, not an empty text.
    TiXmlNode* first = m_target->FirstChild();
    if (!first)
        return nullptr;
    if (first->Type() == TiXmlNode::TINYXML_DECLARATION)
        return L"";
    return TiXmlExWideValue(*first, first->ValueStr());
}
