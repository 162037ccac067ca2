// The preset shape builders of the four diagram families, looked up by catalogue. A
// builder fills an empty geometry from the axiom; a point list too short for the shape
// leaves the path empty, which makes the diagram invalid.
#pragma once

#include <cstdint>

namespace Present::Drawing {

class Axiom;
class Geometry;

namespace Presets {

using Builder = void (*)(const Axiom& axiom, Geometry& geometry);

// The builder of a catalogue of the family; null for a catalogue outside its range.
Builder FigureBuilder(uint32_t catalog);
Builder TwigBuilder(uint32_t catalog);
Builder RelationBuilder(uint32_t catalog);
Builder OutlineBuilder(uint32_t catalog);

}  // namespace Presets
}  // namespace Present::Drawing
