/*
 * Raises the document's printing flag and later restores the saved one, so a nested scope ends
 * with it still raised.
 */
#include "frame/panels/print/RVPrintingScope.h"

#include "app/document/RVDocument.h"

RVPrintingScope::RVPrintingScope(RVDocument& document) : m_document(document), m_wasPrinting(document.nowPrinting())
{
    m_document.setNowPrinting(true);
}

RVPrintingScope::~RVPrintingScope()
{
    m_document.setNowPrinting(m_wasPrinting);
}
