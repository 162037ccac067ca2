/*
 * Gathers node pointers from a TinyXML tree in document order; both methods only append, so
 * repeated calls accumulate and can list a node twice.
 */
#include "storage/xml/TiXmlExNodeList.h"

#include <tinyxml.h>

#include "storage/xml/TiXmlExTree.h"

void TiXmlExNodeList::AddChildren(TiXmlNode* node)
{
    for (TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        Add(child);
}

void TiXmlExNodeList::AddElementsByTag(TiXmlNode* node, const std::string& name)
{
    for (TiXmlNode* n = TiXmlExNextInTree(node, node); n; n = TiXmlExNextInTree(n, node))
        if (n->Type() == TiXmlNode::TINYXML_ELEMENT && n->ValueStr() == name)
            Add(n);
}
