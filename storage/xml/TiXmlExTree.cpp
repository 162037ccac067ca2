/*
 * Steps through trees by their child, sibling and parent links alone, keeping no state between
 * calls.
 */
#include "storage/xml/TiXmlExTree.h"

#include <tinyxml.h>

const TiXmlNode* TiXmlExNextInTree(const TiXmlNode* node, const TiXmlNode* root)
{
    if (node->FirstChild())
        return node->FirstChild();
    // Stopping at root before looking at its siblings keeps the walk inside the subtree; a
    // childless root gives null at once.
    while (node && node != root) {
        if (node->NextSibling())
            return node->NextSibling();
        node = node->Parent();
    }
    return nullptr;
}

TiXmlNode* TiXmlExNextInTree(TiXmlNode* node, const TiXmlNode* root)
{
    return const_cast<TiXmlNode*>(TiXmlExNextInTree(static_cast<const TiXmlNode*>(node), root));
}

TiXmlNode* TiXmlExRoot(TiXmlNode* node)
{
    while (node->Parent())
        node = node->Parent();
    return node;
}

bool TiXmlExIsWithin(const TiXmlNode* node, const TiXmlNode* ancestor)
{
    // A null node answers false.
    for (; node; node = node->Parent())
        if (node == ancestor)
            return true;
    return false;
}
