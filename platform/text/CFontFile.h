// One face of a font file, opened once and shared by every size of it. Everything here is
// in the face's design units (font units); CFontFace scales to a size.
#pragma once

#include "platform/text/CGlyphPath.h"
#include "platform/text/FontMetrics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class CFreeTypeLibrary;
typedef struct FT_FaceRec_* FT_Face;
typedef struct _cairo_font_face cairo_font_face_t;

using GlyphIndex = std::uint32_t;
using PanoseBytes = std::array<std::uint8_t, 10>;

class CFontFile {
public:
    // Opens face index of the file at path. Null when the file cannot be read, is not a font,
    // or has no scalable outlines (a bitmap-only face has no design units to measure in).
    static std::shared_ptr<CFontFile> Open(std::shared_ptr<CFreeTypeLibrary> library, const std::string& path,
                                           int index);

    CFontFile(const CFontFile&) = delete;
    CFontFile& operator=(const CFontFile&) = delete;
    ~CFontFile();

    const std::string& Path() const { return m_path; }
    int Index() const { return m_index; }
    const std::string& FamilyName() const { return m_familyName; }
    const std::string& StyleName() const { return m_styleName; }
    bool IsBold() const { return m_bold; }
    bool IsItalic() const { return m_italic; }
    int UnitsPerEm() const { return m_unitsPerEm; }
    GlyphIndex GlyphCount() const { return m_glyphCount; }
    // The vertical metrics in font units.
    const FontMetrics& Metrics() const { return m_metrics; }
    // The PANOSE classification of the OS/2 table; none when the face has no such table.
    const std::optional<PanoseBytes>& Panose() const { return m_panose; }

    // The glyph for a Unicode character; 0 when the face has none (or c is no character).
    GlyphIndex GlyphForChar(char32_t c) const;
    // Unhinted horizontal advance in font units; none for a glyph the face does not have.
    std::optional<std::int32_t> Advance(GlyphIndex glyph) const;
    // The outline with every coordinate multiplied by scale (1 for font units); none for a
    // glyph the face does not have or one that is not an outline.
    std::optional<CGlyphPath> Outline(GlyphIndex glyph, double scale) const;

    // A new cairo face of the file's face, for writing its glyphs as text: cairo draws
    // through a FreeType face of its own, opened again from the file and closed when
    // cairo lets go of the face. Null when the file cannot be opened again or cairo makes
    // no face.
    static cairo_font_face_t* NewCairoFace(const std::shared_ptr<const CFontFile>& file);

private:
    CFontFile(std::shared_ptr<CFreeTypeLibrary> library, FT_Face face, std::string path, int index);
    // Top of the outline of a character, for faces that do not record cap or x-height.
    double OutlineTop(char32_t c) const;

    std::shared_ptr<CFreeTypeLibrary> m_library;
    FT_Face m_face;
    // FreeType faces keep per-call state (the loaded glyph slot).
    mutable std::mutex m_mutex;
    std::string m_path;
    int m_index;
    std::string m_familyName;
    std::string m_styleName;
    bool m_bold;
    bool m_italic;
    int m_unitsPerEm;
    GlyphIndex m_glyphCount;
    FontMetrics m_metrics;
    std::optional<PanoseBytes> m_panose;
};
