// The drawing canvas of a view: the diagrams of topics and items are created and placed
// on it for the next frame, and text drawing paints on it. Coordinates are absolute map
// coordinates in engine units.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

struct DiagramDesc;
struct PRESENTTEXTATTR;
struct SketchInfo;

namespace Present::Util {
class View;
}

class IPresentCanvas {
public:
    // Creates the diagram the record describes, or replaces the one whose handle it
    // carries, and writes the new handle into it; false on failure.
    virtual bool UpdateDiagram(DiagramDesc* desc) = 0;
    // Places the diagram the record names for the next frame; true when placed.
    virtual bool SketchDiagram(SketchInfo* info) = 0;
    // The view the canvas draws for; null before one is bound.
    virtual Present::Util::View* GetPresentView() = 0;
    // Draws count characters with their advances, the first at (x, y) on the baseline;
    // shade, when given, is the rectangle behind the run.
    virtual void _DrawText(const PRESENTTEXTATTR& attr, int64_t x, int64_t y, const wchar_t* chars, int32_t count,
                           const int32_t* advances, const tagRECT* shade) = 0;
    // Draws a line from one point to another in a packed colour; dash is the canvas's
    // dash code (0 solid), doubled draws two parallel lines within the thickness.
    virtual void _DrawLine(const tagPOINT& from, const tagPOINT& to, uint64_t color, uint32_t dash, bool doubled,
                           int32_t thickness) = 0;

protected:
    virtual ~IPresentCanvas() = default;
};
