#include "platform/graphics/CPdfContext.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <new>
#include <string>

namespace {

// Called from inside cairo: an exception must not unwind through its C frames, so running
// out of memory is answered as a write error, which leaves the surface unsound.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

std::string FormatNumber(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Cairo always writes at least one page, so a document of no pages is written here: a
// catalog, an empty page tree and the cross-reference table that points at them. Like
// cairo's pages, the box is given from the origin.
std::vector<uint8_t> PdfWithoutPages(const GRect& mediaBox)
{
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [] /Count 0 /MediaBox [0 0 " + FormatNumber(mediaBox.width) + " " +
            FormatNumber(mediaBox.height) + "] >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::string xref = "xref\n0 3\n0000000000 65535 f \n";
    int number = 1;
    for (const std::string& object : objects) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
        xref += entry;
        pdf += std::to_string(number++) + " 0 obj\n" + object + "\nendobj\n";
    }
    const size_t xrefOffset = pdf.size();
    pdf += xref;
    pdf += "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
    return {pdf.begin(), pdf.end()};
}

}  // namespace

std::unique_ptr<CPdfContext> CPdfContext::Create(const GRect& mediaBox)
{
    if (!(mediaBox.width > 0) || !(mediaBox.height > 0) || !std::isfinite(mediaBox.x) || !std::isfinite(mediaBox.y) ||
        !std::isfinite(mediaBox.x + mediaBox.width) || !std::isfinite(mediaBox.y + mediaBox.height))
        return nullptr;
    auto output = std::make_unique<std::vector<uint8_t>>();
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(AppendBytes, output.get(), mediaBox.width, mediaBox.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::unique_ptr<CPdfContext>(new CPdfContext(surface, mediaBox, std::move(output)));
}

CPdfContext::CPdfContext(cairo_surface_t* surface, const GRect& mediaBox, std::unique_ptr<std::vector<uint8_t>> output)
    : CGraphicsContext(surface, mediaBox), m_mediaBox(mediaBox), m_output(std::move(output))
{
}

CPdfContext::~CPdfContext()
{
    // The surface may still write its trailer while it is destroyed; let it write into the
    // buffer rather than into freed memory.
    cairo_surface_finish(Surface());
}

bool CPdfContext::BeginPage()
{
    if (m_pageOpen || m_closed)
        return false;
    SaveState();
    m_pageOpen = true;
    return true;
}

void CPdfContext::EndPage()
{
    if (!m_pageOpen)
        return;
    RestoreToDepth(0);
    cairo_show_page(Cairo());
    m_pageOpen = false;
    ++m_pageCount;
}

bool CPdfContext::Close()
{
    if (m_closed)
        return false;
    EndPage();
    m_closed = true;
    cairo_surface_finish(Surface());
    if (!IsSound()) {
        m_data.clear();
        return false;
    }
    m_data = m_pageCount == 0 ? PdfWithoutPages(m_mediaBox) : std::move(*m_output);
    m_output->clear();
    return true;
}
