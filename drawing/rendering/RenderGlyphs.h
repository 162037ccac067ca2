// Runs of glyphs of one face drawn as filled outlines: the text is set from its origin
// on the baseline, each character in its own glyph, and the run's advance is the sum of
// the glyphs' advances, all in the face's points taken as render units.
#pragma once

#include <string_view>

#include "drawing/type/Point.h"

class CFontFace;
class CGlyphPath;
class CGraphicsContext;

namespace Present::Rendering {

using Present::Type::Point;

// The width the run takes.
float _GetGlyphRunAdvance(const CFontFace& face, std::u32string_view text);
// Fills the run with the current fill colour, its baseline at origin, upright in a
// user space whose y grows downward; answers the advance.
float _FillGlyphRun(CGraphicsContext* context, const CFontFace& face, std::u32string_view text, const Point& origin);
// Adds one glyph outline (y-up, in the face's points taken as render units) to the current
// path, its origin at origin in a user space whose y grows downward, slanted right by
// lean per unit of height.
void _AddGlyphOutline(CGraphicsContext* context, const CGlyphPath& outline, const Point& origin, float lean = 0);

}  // namespace Present::Rendering
