// A font at a size: a face of a font file together with a size in points. Copies share the
// opened file. Measurements are the face's design values scaled linearly to the size (no
// hinting), so they are fractional and the same at any resolution.
#pragma once

#include "platform/text/CFontFile.h"

#include <memory>
#include <optional>
#include <string>

class CFontFace {
public:
    // The largest size a font is made at: advances at this size still fit the 1/100-point
    // integers that text measuring deals in.
    static constexpr double kMaxPointSize = 65536;

    // None when file is null or the size is not a finite number in (0, kMaxPointSize].
    static std::optional<CFontFace> Make(std::shared_ptr<const CFontFile> file, double pointSize);

    const std::string& FamilyName() const { return m_file->FamilyName(); }
    const std::string& StyleName() const { return m_file->StyleName(); }
    bool IsBold() const { return m_file->IsBold(); }
    bool IsItalic() const { return m_file->IsItalic(); }
    const std::string& FilePath() const { return m_file->Path(); }
    double PointSize() const { return m_pointSize; }
    int UnitsPerEm() const { return m_file->UnitsPerEm(); }
    GlyphIndex GlyphCount() const { return m_file->GlyphCount(); }
    const std::optional<PanoseBytes>& Panose() const { return m_file->Panose(); }
    const CFontFile& File() const { return *m_file; }
    const std::shared_ptr<const CFontFile>& SharedFile() const { return m_file; }

    // Points per font unit at this size.
    double Scale() const { return m_pointSize / m_file->UnitsPerEm(); }

    // The glyph for a Unicode character; 0 when the face has none.
    GlyphIndex GlyphForChar(char32_t c) const { return m_file->GlyphForChar(c); }

    // Horizontal advance in font units, and in points at this size; none for a glyph the face
    // does not have.
    std::optional<std::int32_t> AdvanceInUnits(GlyphIndex glyph) const { return m_file->Advance(glyph); }
    std::optional<double> Advance(GlyphIndex glyph) const;

    // Outline in font units, and in points at this size (y-up, origin on the baseline at the
    // glyph's origin); none for a glyph the face does not have or that is not an outline.
    std::optional<CGlyphPath> OutlineInUnits(GlyphIndex glyph) const { return m_file->Outline(glyph, 1.0); }
    std::optional<CGlyphPath> Outline(GlyphIndex glyph) const { return m_file->Outline(glyph, Scale()); }

    // Vertical metrics in font units, and in points at this size.
    const FontMetrics& MetricsInUnits() const { return m_file->Metrics(); }
    FontMetrics Metrics() const;

private:
    CFontFace(std::shared_ptr<const CFontFile> file, double pointSize) : m_file(std::move(file)), m_pointSize(pointSize)
    {
    }

    std::shared_ptr<const CFontFile> m_file;
    double m_pointSize;
};
