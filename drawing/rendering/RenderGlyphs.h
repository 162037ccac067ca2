// Runs of glyphs of one face drawn as filled outlines: the text is set from its origin
// on the baseline, each character in its own glyph, and the run's advance is the sum of
// the glyphs' advances, all in the face's points taken as render units.
#pragma once

#include <string_view>

#include "drawing/type/Point.h"

class CFontFace;
class CGraphicsContext;

namespace Present::Rendering {

using Present::Type::Point;

// The width the run takes.
float _GetGlyphRunAdvance(const CFontFace& face, std::u32string_view text);
// Fills the run with the current fill colour, its baseline at origin, upright in a
// user space whose y grows downward; answers the advance.
float _FillGlyphRun(CGraphicsContext* context, const CFontFace& face, std::u32string_view text, const Point& origin);

}  // namespace Present::Rendering
