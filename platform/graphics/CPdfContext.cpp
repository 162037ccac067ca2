#include "platform/graphics/CPdfContext.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <new>
#include <string>

struct PdfOutput {
    std::vector<uint8_t> bytes;
    // When set, the bytes go here instead of into the buffer.
    CPdfContext::Sink sink;
};

namespace {

// Called from inside cairo: an exception must not unwind through its C frames, so running
// out of memory, or a sink that throws or refuses, is answered as a write error, which
// leaves the surface unsound.
cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<PdfOutput*>(closure);
    try {
        if (out->sink)
            return out->sink(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
        out->bytes.insert(out->bytes.end(), data, data + length);
    } catch (...) {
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
    return Open(mediaBox, std::make_unique<PdfOutput>());
}

std::unique_ptr<CPdfContext> CPdfContext::CreateStreaming(const GRect& mediaBox, Sink sink)
{
    if (!sink)
        return nullptr;
    auto output = std::make_unique<PdfOutput>();
    output->sink = std::move(sink);
    return Open(mediaBox, std::move(output));
}

std::unique_ptr<CPdfContext> CPdfContext::Open(const GRect& mediaBox, std::unique_ptr<PdfOutput> output)
{
    if (!(mediaBox.width > 0) || !(mediaBox.height > 0) || !std::isfinite(mediaBox.x) || !std::isfinite(mediaBox.y) ||
        !std::isfinite(mediaBox.x + mediaBox.width) || !std::isfinite(mediaBox.y + mediaBox.height))
        return nullptr;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(WriteBytes, output.get(), mediaBox.width, mediaBox.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::unique_ptr<CPdfContext>(new CPdfContext(surface, mediaBox, std::move(output)));
}

CPdfContext::CPdfContext(cairo_surface_t* surface, const GRect& mediaBox, std::unique_ptr<PdfOutput> output)
    : CGraphicsContext(surface, mediaBox), m_mediaBox(mediaBox), m_output(std::move(output))
{
}

CPdfContext::~CPdfContext()
{
    // The surface may still write its trailer while it is destroyed; let it write into the
    // buffer rather than into freed memory.
    cairo_surface_finish(Surface());
    for (const auto& [key, face] : m_fontFaces)
        cairo_font_face_destroy(face);
}

cairo_font_face_t* CPdfContext::FontFace(const GTextFace& face)
{
    const auto found = m_fontFaces.find(face.key);
    if (found != m_fontFaces.end())
        return found->second;
    cairo_font_face_t* made = face.make ? face.make() : nullptr;
    if (made != nullptr && cairo_font_face_status(made) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(made);
        made = nullptr;
    }
    // A face that cannot be had is remembered too, so it is not asked for again.
    m_fontFaces.emplace(face.key, made);
    return made;
}

// One cluster per glyph, so every glyph keeps its own characters.
bool CPdfContext::ShowGlyphs(const GTextFace& face, std::span<const GTextGlyph> glyphs)
{
    if (!m_pageOpen || !(face.size > 0) || !std::isfinite(face.size) || !std::isfinite(face.lean))
        return false;
    cairo_font_face_t* font = FontFace(face);
    if (font == nullptr)
        return false;
    std::vector<cairo_glyph_t> placed;
    std::vector<cairo_text_cluster_t> clusters;
    std::string text;
    for (const GTextGlyph& glyph : glyphs) {
        placed.push_back({glyph.index, glyph.x, glyph.y});
        clusters.push_back({static_cast<int>(glyph.text.size()), 1});
        text += glyph.text;
    }
    cairo_t* cairo = Cairo();
    cairo_save(cairo);
    cairo_set_font_face(cairo, font);
    // Font space runs downward like the user space the glyphs are placed in.
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, face.size, 0, -face.lean * face.size, face.size, 0, 0);
    cairo_set_font_matrix(cairo, &matrix);
    UseFillColor();
    cairo_show_text_glyphs(cairo, text.data(), static_cast<int>(text.size()), placed.data(),
                           static_cast<int>(placed.size()), clusters.data(), static_cast<int>(clusters.size()),
                           cairo_text_cluster_flags_t{});
    if (face.bold) {
        cairo_new_path(cairo);
        cairo_glyph_path(cairo, placed.data(), static_cast<int>(placed.size()));
        UseStrokeColor();
        cairo_stroke(cairo);
    }
    cairo_restore(cairo);
    return IsSound();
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
    if (!IsSound() || (m_output->sink && m_pageCount == 0)) {
        m_data.clear();
        return false;
    }
    if (!m_output->sink)
        m_data = m_pageCount == 0 ? PdfWithoutPages(m_mediaBox) : std::move(m_output->bytes);
    m_output->bytes.clear();
    return true;
}
