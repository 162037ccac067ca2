/*
 * Reads and sets the CDATA flag directly on the TinyXML text node.
 */
#include "storage/xml/CKWZXMLText.h"

#include <tinyxml.h>

bool CKWZXMLText::isCDATA()
{
    return m_target->ToText()->CDATA();
}

void CKWZXMLText::setCDATA(int32_t flag)
{
    m_target->ToText()->SetCDATA(flag != 0);
}
