// Where a callout's pointer leaves its owner: the point of the owner's drawn outline that
// faces the callout, and the integer clipping of a point to a rectangle.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvNeuron;

// The tail point of the callout on its owner's outline. The owner stands at its layout
// offset in a prepare run, else at its drawn place, moved by the owner's pending shift
// when one is given; the callout stands at the given offset, else at its own place. A
// pointer that would cross the owner's signs right of its figure ends past them, on the
// box that holds the figure with its signs. True.
bool _GetCalloutTailPoint(CPlvNeuron* callout, CPlvNeuron* owner, int32_t view, CKwzPoint* out, bool prepare,
                          const CKwzPoint* ownerShift, const CKwzPoint* calloutOffset);
// The point where the ray from the centre of the owner's figure toward the centre of the
// rectangle leaves the figure, the owner standing at offset; the offset itself without a
// designer or figure.
void _GetShapeConnectPoint(CPlvNeuron* owner, const CKwzRect& rect, const CKwzPoint& offset, CKwzPoint* out);
// Outcode of a point against a rectangle: 2 above, 1 below; plus 4 left, 8 right.
int _GetRectOutCode(int64_t x, int64_t y, const CKwzRect& rect);
// Moves the point along the line toward the rectangle's centre onto its edge, with
// truncating integer steps; a point inside stays. True.
bool _ClipPointToRect(int64_t x, int64_t y, const CKwzRect& rect, CKwzPoint* out);
