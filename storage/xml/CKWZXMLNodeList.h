// The DOM's node list: a snapshot of node pointers taken when the list was made.
#pragma once

#include "storage/xml/CKWZXMLImplBase.h"
#include "storage/xml/IKWZXMLNode.h"
#include "storage/xml/TiXmlExNodeList.h"

class CKWZXMLNodeList : public CKWZXMLImplBase<TiXmlExNodeList>, public virtual IKWZXMLNodeList {
public:
    // Takes over list.
    explicit CKWZXMLNodeList(TiXmlExNodeList* list) : CKWZXMLImplBase<TiXmlExNodeList>(list) {}

    IKWZXMLNode* item(int32_t index) override;
    uint32_t getLength() override;

protected:
    ~CKWZXMLNodeList() override { delete m_target; }
};
