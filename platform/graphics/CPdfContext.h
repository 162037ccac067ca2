// A context that writes a PDF document of pages, into memory or to a sink as it goes.
#pragma once

#include "platform/graphics/CGraphicsContext.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

// Where a document's bytes go as the surface writes them.
struct PdfOutput;

class CPdfContext final : public CGraphicsContext {
public:
    // Every page takes mediaBox, in points. Null when the box has no area or is not finite.
    static std::unique_ptr<CPdfContext> Create(const GRect& mediaBox);
    // Takes the document's bytes piece by piece as they are made; a sink answering false
    // fails the document. Nothing is kept in memory, so Data() stays empty, and a
    // document without pages fails at Close.
    using Sink = std::function<bool(const uint8_t* data, size_t length)>;
    static std::unique_ptr<CPdfContext> CreateStreaming(const GRect& mediaBox, Sink sink);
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

    // Glyphs are written as text in an embedded subset of their font.
    bool ShowsText() const override { return true; }
    bool ShowGlyphs(const GTextFace& face, std::span<const GTextGlyph> glyphs) override;

    // The document's bytes: complete once Close succeeded.
    const std::vector<uint8_t>& Data() const { return m_data; }
    int PageCount() const { return m_pageCount; }

private:
    CPdfContext(cairo_surface_t* surface, const GRect& mediaBox, std::unique_ptr<PdfOutput> output);
    static std::unique_ptr<CPdfContext> Open(const GRect& mediaBox, std::unique_ptr<PdfOutput> output);

    cairo_font_face_t* FontFace(const GTextFace& face);

    GRect m_mediaBox;
    // By the faces' keys; each holds one reference.
    std::map<const void*, cairo_font_face_t*> m_fontFaces;
    // Owned apart from the context so the surface's writer has a stable address from the start.
    std::unique_ptr<PdfOutput> m_output;
    std::vector<uint8_t> m_data;
    int m_pageCount = 0;
    bool m_pageOpen = false;
    bool m_closed = false;
};
