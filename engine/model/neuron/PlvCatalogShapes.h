// The tables that turn a topic's catalogues into the drawing facade's figure and line
// kinds, the side of a topic's move zone, and the figure diagram of a topic that does
// not exist yet (the insertion preview).
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvDiagrams;
class IPresentCanvas;

// The figure kind of a topic-shape catalogue: 400 Underline, 402 Rectangle, 403
// RoundRectangle, 404 Octagon, 405 Hexagon, 407 Ellipse, 406 Diamond, 408
// RectangleBallon, 409 RoundendBallon, 410 EllipseBallon, 408 ThoughtBallon. A
// catalogue above 10 (a damaged callout) draws as 408, the callout default.
uint32_t PlvGetCatalogShapeType(uint32_t catalog);
// The line kind of a branch-line catalogue: the catalogue + 100.
uint32_t PlvGetFiberCatalogShapeType(uint32_t catalog);
// The side of the move zone for a mapping growth side; 0 for none.
int PlvGetMoveZoneSide(int side);
// A figure diagram of the holder's handle 0 for a topic of that kind and catalogue in
// the rectangle, drawn with the shape.
void PlvCreateNeuronPreviewDiagram(IPresentCanvas* canvas, CPlvDiagrams* holder, uint32_t kind, uint32_t catalog,
                                   uint32_t shapeID, const CKwzRect& rect);
