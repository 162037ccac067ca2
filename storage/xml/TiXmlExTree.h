// Walks over TinyXML trees without recursion, so a deep tree costs no stack.
#pragma once

class TiXmlNode;

// The node after node in document order (parent before its children) within the
// subtree of root; null after the last one.
TiXmlNode* TiXmlExNextInTree(TiXmlNode* node, const TiXmlNode* root);
const TiXmlNode* TiXmlExNextInTree(const TiXmlNode* node, const TiXmlNode* root);
// The topmost ancestor of node (node itself when it has no parent).
TiXmlNode* TiXmlExRoot(TiXmlNode* node);
// Whether ancestor is node or one of node's ancestors.
bool TiXmlExIsWithin(const TiXmlNode* node, const TiXmlNode* ancestor);
