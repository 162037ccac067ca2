// The looks a field result takes: the hyperlink look from the user's settings
// ("PLV\HyperLink\Setting"), and red or blue italics for results that stand in for
// what a template cannot compute.
#pragma once

#include <cstdint>

class CKwzCharShape;
class CPlvCharShapeCtx;

// Text colours of the red and blue italic styles, and the hyperlink defaults.
inline constexpr uint64_t PLVFIELD_COLOR_RED = 0xFF0000FFFF0000ull;
inline constexpr uint64_t PLVFIELD_COLOR_BLUE = 0xFF0000FF0000FFull;
inline constexpr uint64_t PLVFIELD_COLOR_OPENED = 0xFF0000FF800080ull;
inline constexpr uint64_t PLVFIELD_COLOR_NO_BACKGROUND = 0x1000000000000000ull;

// Fills the context with the style of a result word's bits 8 to 15 (PLVFIELD_STYLE_*)
// and marks what it set as specified; other styles change nothing.
void PlvSetFieldStyle(uint32_t style, CPlvCharShapeCtx& ctx, uint32_t linkAttr);
// Whether the shape lacks the style's look; false for other styles.
bool PlvIsFieldStyleMissing(uint32_t style, const CKwzCharShape& shape, uint32_t linkAttr);

// The hyperlink look for the link attribute (PLVFIELD_LINK_*): the full look (font,
// background, colour, underline), then the opened colour, then the unopened colour,
// a later bit overriding the colours of an earlier one.
void PlvSetHyperlinkStyle(CPlvCharShapeCtx& ctx, uint32_t linkAttr);
bool PlvIsHyperlinkStyleMissing(const CKwzCharShape& shape, uint32_t linkAttr);
