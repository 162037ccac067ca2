// The browser's side of one preview request: it gives the generator a PDF context and keeps
// the flushed document for whoever shows the preview.
#pragma once

#include "platform/quicklook/IPreviewRequest.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPreviewRequest final : public IPreviewRequest {
public:
    // One context per request: a second one is refused while the first is open or after it was flushed.
    CPdfContext* CreatePdfContext(const GRect& mediaBox) override;
    bool FlushContext(CPdfContext* context) override;

    // True once a context was flushed; the preview is then PdfData().
    bool IsFlushed() const { return m_flushed; }
    const std::vector<uint8_t>& PdfData() const { return m_pdf; }

private:
    std::unique_ptr<CPdfContext> m_context;
    std::vector<uint8_t> m_pdf;
    bool m_flushed = false;
};
