// A context that writes a PDF document of pages into memory.
#pragma once

#include "platform/graphics/CGraphicsContext.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPdfContext final : public CGraphicsContext {
public:
    // Every page takes mediaBox, in points. Null when the box has no area or is not finite.
    static std::unique_ptr<CPdfContext> Create(const GRect& mediaBox);
    ~CPdfContext() override;

    // Opens the next page with a fresh graphics state. False while a page is open or once the
    // document is closed. Drawing belongs between BeginPage and EndPage.
    bool BeginPage();
    // Closes the open page, popping any state its drawing left saved.
    void EndPage();

    // Closes an open page and completes the document. A document without pages is still
    // written, as a valid PDF of no pages. False when any drawing failed or the document was
    // already closed; after Close nothing more is drawn.
    bool Close();

    // The document's bytes: complete once Close succeeded.
    const std::vector<uint8_t>& Data() const { return m_data; }
    int PageCount() const { return m_pageCount; }

private:
    CPdfContext(cairo_surface_t* surface, const GRect& mediaBox, std::unique_ptr<std::vector<uint8_t>> data);

    GRect m_mediaBox;
    // Owned apart from the context so the surface's writer has a stable address from the start.
    std::unique_ptr<std::vector<uint8_t>> m_output;
    std::vector<uint8_t> m_data;
    int m_pageCount = 0;
    bool m_pageOpen = false;
    bool m_closed = false;
};
