// Runs of glyphs of one face: the text is set from its origin on the baseline, each
// character in its own glyph, and the run's advance is the sum of the glyphs' advances,
// all in the face's points taken as render units. On a context that draws pixels a glyph
// is laid from the glyph cache's coverage, and text too small to read is drawn as the
// line of its colour it would blur into; elsewhere glyphs are filled from their outlines.
#pragma once

#include <span>
#include <string_view>

#include "drawing/rendering/GlyphCache.h"
#include "drawing/type/Point.h"

class CFontFace;
class CGlyphPath;
class CGraphicsContext;

namespace Present::Rendering {

using Present::Type::Point;

// A glyph and its origin on the baseline, in a user space whose y grows downward.
struct PlacedGlyph {
    GlyphIndex glyph = 0;
    Point origin;
};

// Below this em size in device pixels, text is drawn as a line; above the second, glyphs
// are filled from their outlines rather than kept.
inline constexpr double kSmallestReadableEm = 2;
inline constexpr double kLargestCachedEm = 128;

// The width the run takes.
float _GetGlyphRunAdvance(const CFontFace& face, std::u32string_view text);
// Fills the run with the current fill colour, its baseline at origin, upright in a
// user space whose y grows downward; answers the advance.
float _FillGlyphRun(CGraphicsContext* context, const CFontFace& face, std::u32string_view text, const Point& origin);
// Draws the glyphs of the face in the style with the current fill colour, and a bold
// style's stroke with the current stroke colour.
void _DrawGlyphs(CGraphicsContext* context, const CFontFace& face, std::span<const PlacedGlyph> glyphs,
                 const GlyphStyle& style);
// The stroke width of the outline in a bold style: a share of its height (its control
// points' extent).
double _GetBoldStrokeWidth(const CGlyphPath& outline);

}  // namespace Present::Rendering
