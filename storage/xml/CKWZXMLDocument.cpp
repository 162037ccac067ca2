/*
 * Makes elements and text nodes for a document, finds its root element and tells its load errors
 * apart. A new node has no parent yet, so it is first given to the TiXmlExDocument with Hold and
 * then wrapped in a DOM object; appendChild later ends the hold when it links the node into the
 * tree.
 */
#include "storage/xml/CKWZXMLDocument.h"

#include "storage/xml/CKWZXMLElement.h"
#include "storage/xml/CKWZXMLText.h"
#include "storage/xml/TiXmlExDocument.h"
#include "storage/xml/TiXmlExNodeData.h"
#include "storage/xml/TiXmlExPrepare.h"

namespace {

// Detached nodes made for a document are kept by it until they are linked.
template <class I>
I* Detached(TiXmlNode* document, TiXmlNode* node)
{
    if (auto* keeper = dynamic_cast<TiXmlExDocument*>(document))
        keeper->Hold(node);
    return dynamic_cast<I*>(CKWZXMLNode::Wrap(node));
}

}  // namespace

CKWZXMLDocument::~CKWZXMLDocument()
{
    // Objects made by CKWZXMLNode::Wrap pass false as owner, so releasing them leaves the tree
    // alone.
    if (m_owner)
        delete m_target;
}

std::string CKWZXMLDocument::_GetLoadError() const
{
    const auto* document = dynamic_cast<const TiXmlExDocument*>(m_target);
    return document != nullptr ? document->LoadError() : std::string();
}

bool CKWZXMLDocument::_IsNestedTooDeep() const
{
    return _GetLoadError() == TIXMLEX_TOO_DEEP;
}

bool CKWZXMLDocument::_HasTooManyElements() const
{
    return _GetLoadError() == TIXMLEX_TOO_MANY;
}

IKWZXMLElement* CKWZXMLDocument::getDocumentElement()
{
    // Passes over a declaration or comments before the root; null when the document has no
    // element.
    TiXmlElement* root = m_target->FirstChildElement();
    return root ? new CKWZXMLElement(root) : nullptr;
}

IKWZXMLElement* CKWZXMLDocument::createElement(const wchar_t* tagName)
{
    return Detached<IKWZXMLElement>(m_target, new TiXmlElement(TiXmlExUtf8(tagName)));
}

IKWZXMLText* CKWZXMLDocument::createTextNode(const wchar_t* data)
{
    return Detached<IKWZXMLText>(m_target, new TiXmlText(TiXmlExUtf8(data)));
}

IKWZXMLNodeList* CKWZXMLDocument::getElementsByTagName(const wchar_t* tagName)
{
    return CKWZXMLElement::ElementsByTagName(m_target, tagName);
}
