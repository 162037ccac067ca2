// What the designer answers about one diagram for the engine: whether it is valid, a
// picture frame's figure, its connection sites and where a line from its centre leaves
// its outline, in engine units (1/7200 inch, truncated); and the size of a picture file.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

namespace Present::Drawing {
class Diagram;
}

// Not null, not disposed, with a geometry.
bool PresentIsDiagramValid(const Present::Drawing::Diagram* diagram);
// A valid picture frame takes a figure catalog (400 to 411); false for anything else.
// The same catalog again changes nothing.
bool PresentSetPictureFrameCatalog(Present::Drawing::Diagram* diagram, uint32_t catalog);
// The number of sites of a valid figure; 0 for anything else.
int32_t PresentGetConnectSiteCount(const Present::Drawing::Diagram* diagram);
// Cursor 1 when the figure has sites, else 0.
int64_t PresentFirstConnectSite(const Present::Drawing::Diagram* diagram);
// The site the low 32 bits of the cursor number (from 1); the cursor moves to the next
// one, or to 0 after the last. (0, 0) and cursor 0 for a number out of range.
tagPOINT PresentNextConnectSite(const Present::Drawing::Diagram* diagram, int64_t* cursor);
// Where the ray from the figure's centre towards (x, y) crosses its outline, extended far
// beyond the figure; when no edge crosses, the outline point within the bounds nearest
// that far end. (0, 0) for null, no geometry or when no buffer can be had.
tagPOINT PresentSnapToOutline(const Present::Drawing::Diagram* diagram, int64_t x, int64_t y);
// The picture's size in xScale and yScale units per inch, rounded half away from zero;
// false, size untouched, when it cannot be read.
bool PresentMeasureImage(const wchar_t* path, tagSIZE& size, uint32_t xScale, uint32_t yScale);
