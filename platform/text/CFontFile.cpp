/*
 * Reads the names, metrics, advances and outlines of one face through FreeType, in design units.
 * Open makes and checks the FreeType face, the constructor copies what never changes into members,
 * and later queries go back to the face. Two locks divide the work: the library's lock covers
 * opening and closing faces, while m_mutex covers queries on this face, whose glyph slot is
 * overwritten by each load. NewCairoFace stands apart and opens the file a second time.
 */
#include "platform/text/CFontFile.h"

#include "platform/text/CFreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cairo-ft.h>

#include <algorithm>
#include <utility>

namespace {

// Design units; hinting would snap them to a pixel grid of some size.
constexpr FT_Int32 kUnscaledLoad = FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP;

// Surrogates D800 to DFFF are halves of UTF-16 pairs, not characters; 0x10FFFF is the last code
// point.
bool IsUnicodeScalar(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Receives the callbacks of FT_Outline_Decompose and copies each segment, scaled, into path; user
// carries the sink itself, and returning 0 lets the walk go on.
struct OutlineSink {
    CGlyphPath& path;
    double scale;

    GlyphPoint At(const FT_Vector* v) const
    {
        return {static_cast<double>(v->x) * scale, static_cast<double>(v->y) * scale};
    }

    static OutlineSink& From(void* user) { return *static_cast<OutlineSink*>(user); }

    static int Move(const FT_Vector* to, void* user)
    {
        OutlineSink& sink = From(user);
        sink.path.MoveTo(sink.At(to));
        return 0;
    }
    static int Line(const FT_Vector* to, void* user)
    {
        OutlineSink& sink = From(user);
        sink.path.LineTo(sink.At(to));
        return 0;
    }
    static int Conic(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        OutlineSink& sink = From(user);
        sink.path.QuadTo(sink.At(control), sink.At(to));
        return 0;
    }
    static int Cubic(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
    {
        OutlineSink& sink = From(user);
        sink.path.CubicTo(sink.At(control1), sink.At(control2), sink.At(to));
        return 0;
    }
};

}  // namespace

std::shared_ptr<CFontFile> CFontFile::Open(std::shared_ptr<CFreeTypeLibrary> library, const std::string& path,
                                           int index)
{
    if (!library || index < 0)
        return nullptr;
    FT_Face face = nullptr;
    {
        // FreeType requires that faces of one library are not opened or closed at the same time,
        // so the refusal below closes under the lock too.
        auto lock = library->Lock();
        if (FT_New_Face(library->Handle(), path.c_str(), index, &face) != 0)
            return nullptr;
        // units_per_EM is the divisor in CFontFace::Scale, so zero is refused here.
        if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
            FT_Done_Face(face);
            return nullptr;
        }
    }
    return std::shared_ptr<CFontFile>(new CFontFile(std::move(library), face, path, index));
}

CFontFile::CFontFile(std::shared_ptr<CFreeTypeLibrary> library, FT_Face face, std::string path, int index)
    : m_library(std::move(library)),
      m_face(face),
      m_path(std::move(path)),
      m_index(index),
      m_familyName(face->family_name ? face->family_name : ""),
      m_styleName(face->style_name ? face->style_name : ""),
      m_bold((face->style_flags & FT_STYLE_FLAG_BOLD) != 0),
      m_italic((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0),
      m_unitsPerEm(face->units_per_EM),
      m_glyphCount(static_cast<GlyphIndex>(std::max<FT_Long>(face->num_glyphs, 0)))
{
    m_metrics.ascent = face->ascender;
    // FreeType's descender is negative below the baseline; descent is stored positive. Ascender
    // 1900, descender -500 and height 2450 leave a leading of 50; a height below ascent plus
    // descent gives 0.
    m_metrics.descent = -static_cast<double>(face->descender);
    m_metrics.leading = std::max(0.0, face->height - m_metrics.ascent - m_metrics.descent);
    m_metrics.underlinePosition = face->underline_position;
    m_metrics.underlineThickness = face->underline_thickness;

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF.
    if (os2 && os2->version != 0xFFFF) {
        PanoseBytes panose;
        std::copy(std::begin(os2->panose), std::end(os2->panose), panose.begin());
        m_panose = panose;
    }
    // Cap and x-height are recorded from OS/2 version 2 on; older faces are measured.
    const bool recordsHeights = os2 && os2->version != 0xFFFF && os2->version >= 2;
    // OutlineTop loads glyphs without m_mutex, which works because the object is still under
    // construction and no other thread can reach it.
    m_metrics.capHeight = recordsHeights && os2->sCapHeight > 0 ? os2->sCapHeight : OutlineTop(U'H');
    m_metrics.xHeight = recordsHeights && os2->sxHeight > 0 ? os2->sxHeight : OutlineTop(U'x');
}

cairo_font_face_t* CFontFile::NewCairoFace(const std::shared_ptr<const CFontFile>& file)
{
    if (file == nullptr)
        return nullptr;
    // Cairo sets the size and transform of the FreeType face it draws with, and FreeType
    // applies that transform to every outline loaded from the face afterwards: cairo gets
    // a face of its own, so the outlines and advances read here stay the design's.
    struct Held {
        std::shared_ptr<CFreeTypeLibrary> library;
        FT_Face face;
    };
    // Cairo identifies user data by the key's address, hence a static.
    static const cairo_user_data_key_t kHeldFace{};
    const auto release = [](void* data) {
        const std::unique_ptr<Held> held(static_cast<Held*>(data));
        const auto lock = held->library->Lock();
        FT_Done_Face(held->face);
    };
    auto held = std::make_unique<Held>(Held{file->m_library, nullptr});
    {
        const auto lock = held->library->Lock();
        if (FT_New_Face(held->library->Handle(), file->m_path.c_str(), file->m_index, &held->face) != 0)
            return nullptr;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(held->face, 0);
    // If attaching fails, cairo will not call release, so it is called by hand, after the
    // reference to the cairo face is dropped.
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(face, &kHeldFace, held.get(), release) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        release(held.release());
        return nullptr;
    }
    static_cast<void>(held.release());
    return face;
}

CFontFile::~CFontFile()
{
    // lock ends with this body, before m_library gives up its reference to the library.
    auto lock = m_library->Lock();
    FT_Done_Face(m_face);
}

GlyphIndex CFontFile::GlyphForChar(char32_t c) const
{
    if (!IsUnicodeScalar(c))
        return 0;
    std::lock_guard lock(m_mutex);
    return FT_Get_Char_Index(m_face, c);
}

std::optional<std::int32_t> CFontFile::Advance(GlyphIndex glyph) const
{
    if (glyph >= m_glyphCount)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    FT_Fixed advance = 0;
    if (FT_Get_Advance(m_face, glyph, kUnscaledLoad, &advance) != 0)
        return std::nullopt;
    // With FT_LOAD_NO_SCALE the advance is in whole font units, not 16.16 fixed point, so no shift
    // is needed.
    return static_cast<std::int32_t>(advance);
}

std::optional<CGlyphPath> CFontFile::Outline(GlyphIndex glyph, double scale) const
{
    if (glyph >= m_glyphCount)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    // FT_Load_Glyph replaces the contents of the face's glyph slot, so the lock must last until
    // the outline has been walked.
    if (FT_Load_Glyph(m_face, glyph, kUnscaledLoad) != 0 || m_face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return std::nullopt;
    CGlyphPath path;
    OutlineSink sink{path, scale};
    const FT_Outline_Funcs funcs{
        &OutlineSink::Move, &OutlineSink::Line, &OutlineSink::Conic, &OutlineSink::Cubic, 0, 0};
    if (FT_Outline_Decompose(&m_face->glyph->outline, &funcs, &sink) != 0)
        return std::nullopt;
    // FreeType announces a contour only by its opening move, so nothing else marks the end of the
    // last one.
    path.Close();
    return path;
}

double CFontFile::OutlineTop(char32_t c) const
{
    const GlyphIndex glyph = FT_Get_Char_Index(m_face, c);
    if (glyph == 0 || FT_Load_Glyph(m_face, glyph, kUnscaledLoad) != 0 ||
        m_face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return 0;
    FT_BBox box;
    // The control box also takes in off-curve points, so the top may lie above the drawn curve.
    FT_Outline_Get_CBox(&m_face->glyph->outline, &box);
    return static_cast<double>(box.yMax);
}
