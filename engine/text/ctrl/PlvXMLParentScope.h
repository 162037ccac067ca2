// Makes an element the XML block's parent element for one scope and puts the previous
// one back when the scope ends, also when a serialiser inside it throws.
#pragma once

#include "storage/archive/CKwzXMLBlock.h"

class PlvXMLParentScope {
public:
    PlvXMLParentScope(CKwzXMLBlock& block, IKWZXMLElement* element)
        : m_block(block), m_saved(block._SetParentElement(element))
    {
    }
    ~PlvXMLParentScope() { m_block._SetParentElement(m_saved); }
    PlvXMLParentScope(const PlvXMLParentScope&) = delete;
    PlvXMLParentScope& operator=(const PlvXMLParentScope&) = delete;

private:
    CKwzXMLBlock& m_block;
    IKWZXMLElement* m_saved;
};
