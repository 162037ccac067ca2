// The calligraphy of the drawing facade: text runs drawn glyph by glyph onto a borrowed
// native graphics context and measured, at the resolutions of the surface or context it
// was made over. Characters fall in two script groups (Korean letters, everything else),
// each set in its own entry of the run's font record; a glyph the group's face lacks
// comes from the run's fallback record, else from the closest installed face that has
// it. Italic leans the outlines, bold strokes them as well.
#pragma once

#include <cstdint>

#include "drawing/IPresentCalligraphy.h"
#include "drawing/records/PresentUncounted.h"
#include "drawing/type/Point.h"
#include "platform/text/CFontFile.h"

class CFontFace;
class CGraphicsContext;
class PresentTypography;
struct PresentFontEntry;

class PresentCalligraphy : public PresentUncounted<IPresentCalligraphy> {
public:
    // dpi is the effective horizontal resolution of the surface or context drawn into;
    // every length converts with it, rounded to whole dots per inch.
    PresentCalligraphy(PresentTypography& typography, CGraphicsContext* native, float dpi, bool overContext);

    void SetPalette(const Present::Type::SchemePalette* palette) override { m_palette = palette; }
    bool DrawText(const PresentTextRun& run, const wchar_t* chars, int32_t count, const int32_t* advances) override;
    bool MeasureText(const PresentTextRun& run, const wchar_t* chars, int32_t count, int32_t* positions,
                     int64_t* size) override;
    bool GetFontMetrics(const PresentTextRun& run, uint8_t group, PresentFontMetrics* metrics) override;
    bool QueryCJKSupport(const PresentTextRun& run, uint8_t group, uint8_t* supported) override;
    bool DrawLine(const tagPOINT& a, const tagPOINT& b, uint64_t color, uint32_t dash, bool doubled,
                  int32_t width) override;
    bool DrawHighlight(const tagRECT& rect) override;
    int32_t ReservedB() override { return 0; }
    void SetSnapshotFlag(bool snapshot) override { m_snapshot = snapshot; }
    void _FillRect(const tagRECT& rect, uint64_t color) override;

    // The script group of a character: 1 for Korean letters, 0 for everything else
    // (every character above U+FFFF included).
    static uint8_t _GetGroup(uint32_t character);
    bool IsOverContext() const { return m_overContext; }
    bool GetSnapshotFlag() const { return m_snapshot; }

private:
    struct Pass;
    class GlyphFinder;

    // The face of the group's entry at the pixel size its height gives at the horizontal
    // resolution; null when none can be made.
    const CFontFace* GroupFace(const PresentFontEntry& entry);
    bool DrawGroup(const PresentTextRun& run, uint8_t group, const wchar_t* chars, int32_t count,
                   const int32_t* advances);
    bool ShowGlyphAsText(const PresentTextRun& run, const CFontFace& face, GlyphIndex glyph, char32_t c,
                         const Present::Type::Point& origin, const CGlyphPath& outline);
    bool MeasureGroup(const PresentTextRun& run, uint8_t group, const wchar_t* chars, int32_t count, Pass& pass);
    uint32_t ResolveColor(uint64_t color) const;
    double ToDevice(int64_t value) const;

    PresentTypography& m_typography;
    CGraphicsContext* m_native;
    bool m_overContext;
    bool m_snapshot = false;
    const Present::Type::SchemePalette* m_palette = nullptr;
    int32_t m_dpi;
};
