/*
 * Answers list requests from the snapshot, wrapping the stored pointer in a new node object on
 * each call.
 */
#include "storage/xml/CKWZXMLNodeList.h"

#include "storage/xml/CKWZXMLNode.h"

IKWZXMLNode* CKWZXMLNodeList::item(int32_t index)
{
    if (index < 0)
        return nullptr;
    return CKWZXMLNode::Wrap(m_target->At(static_cast<size_t>(index)));
}

uint32_t CKWZXMLNodeList::getLength()
{
    return static_cast<uint32_t>(m_target->Count());
}
