// The drawing engine's geometer: the geometry of a catalogue built from an axiom, and
// the rectangle a figure keeps for its text.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/type/Rect.h"

namespace Present::Drawing {

class Axiom;
class Geometry;
using Present::Type::Rect;

class Geometer {
public:
    // A new geometry with the catalogue's preset shape and its frame: a figure's frame
    // is (0, 0)-(width, height), any other's the bounds of its path. Null for a
    // catalogue outside the four families.
    std::unique_ptr<Geometry> CreateGeometry(uint32_t catalog, const Axiom& axiom) const;
    // The figure's frame (0, 0, width, height) and its text rectangle, inset by the
    // shape's own margins (figures 404-411); other catalogues answer the frame.
    void GetFigureTextRect(uint32_t catalog, const Axiom& axiom, Rect& frame, Rect& text) const;
};

}  // namespace Present::Drawing
