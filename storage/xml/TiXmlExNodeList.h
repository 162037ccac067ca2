// A list of TinyXML node pointers, taken once: the nodes are not owned.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TiXmlNode;

class TiXmlExNodeList {
public:
    void Add(TiXmlNode* node) { m_nodes.push_back(node); }
    // Null for an index at or past the count.
    TiXmlNode* At(size_t index) const { return index < m_nodes.size() ? m_nodes[index] : nullptr; }
    size_t Count() const { return m_nodes.size(); }

    // Every direct child of node, of every kind, in order.
    void AddChildren(TiXmlNode* node);
    // Every element below node (not node itself) whose tag equals name byte for byte,
    // depth first with each parent before its children.
    void AddElementsByTag(TiXmlNode* node, const std::string& name);

private:
    std::vector<TiXmlNode*> m_nodes;
};
