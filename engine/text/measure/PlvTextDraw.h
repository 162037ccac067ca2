// Drawing lines of text: text runs in a character shape, underlines and strikeouts, with
// the line metrics and dash styles they use, and the draw alignment of a paragraph's text
// alignment.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class IKwzCharShape;
class IPresentCalligraphy;
struct PLVPOSCTX;

// Draws count characters in the shape with the baseline at (x, y). With a position
// context the point and the shade rectangle are text coordinates that it converts, and
// its direction decides vertical text; without one they are absolute and the text is
// vertical when vertical is 1. The advances come from positions when given (the
// position after each character, counted from firstPos), else they are measured with
// the letter spacing when asked. Draws nothing when the text cannot be measured or no
// font can be made.
void PlvDrawText(IPresentCalligraphy* canvas, const PLVPOSCTX* posCtx, int64_t x, int64_t y, const wchar_t* chars,
                 int32_t count, const IKwzCharShape& shape, uint32_t drawFlags, bool letterSpacing,
                 const int32_t* positions, int32_t firstPos, int32_t vertical, const tagRECT* shade);

// The thickness of a line of the style index (underline shape) on a line of text height
// scale; offset (when given) receives how far from the given points it lies: the style's
// offset with offsetFlag, else half the thickness.
int32_t PlvGetLineMetrics(uint32_t index, int32_t scale, int32_t* offset, bool offsetFlag);
// The canvas dash code of a style index and whether it draws a double line; an index
// above 14 draws as 1.
void PlvGetLineStyle(uint32_t index, uint32_t& dash, bool& doubled);
// The draw flags that align a text run vertically on the point it is drawn at: at its
// top, its centre, its bottom or its baseline.
inline constexpr uint32_t PLVDRAWALIGN_TOP = 0;
inline constexpr uint32_t PLVDRAWALIGN_CENTER = 6;
inline constexpr uint32_t PLVDRAWALIGN_BOTTOM = 8;
inline constexpr uint32_t PLVDRAWALIGN_BASELINE = 24;
// The draw flags that align text as a paragraph's text alignment asks.
uint32_t PlvToDrawAlignment(uint32_t textAlignment);

// Draws the shape's underline along the line (x0, y0)-(x1, y1) for a line of text height
// scale: above the points with offsetFlag, below them otherwise, in the underline colour
// (the text colour when that is automatic).
void PlvDrawUnderline(IPresentCalligraphy* canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                      const IKwzCharShape& shape, bool offsetFlag, int32_t scale);
// Draws the shape's strikeout between the points, in the text colour.
void PlvDrawStrikeout(IPresentCalligraphy* canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                      const IKwzCharShape& shape, int32_t scale);
