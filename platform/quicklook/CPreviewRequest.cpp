/*
 * Lends out a single PDF context, closes it on flush and keeps its bytes.
 */
#include "platform/quicklook/CPreviewRequest.h"

CPdfContext* CPreviewRequest::CreatePdfContext(const GRect& mediaBox)
{
    if (m_context || m_flushed)
        return nullptr;
    m_context = CPdfContext::Create(mediaBox);
    return m_context.get();
}

bool CPreviewRequest::FlushContext(CPdfContext* context)
{
    if (!context || context != m_context.get())
        return false;
    std::unique_ptr<CPdfContext> flushed = std::move(m_context);
    // A failed close still destroys the context, but m_flushed stays false, so another one may be
    // requested.
    if (!flushed->Close())
        return false;
    m_pdf = flushed->Data();
    m_flushed = true;
    return true;
}
