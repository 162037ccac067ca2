// The preset shape builders of the four diagram families, looked up by catalogue. A
// builder fills an empty geometry from the axiom; a point list too short for the shape
// leaves the path empty, which makes the diagram invalid.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/Geometry.h"

namespace Present::Drawing::Presets {

using Builder = void (*)(const Axiom& axiom, Geometry& geometry);

// The builder of a catalogue of the family; null for a catalogue outside its range.
Builder FigureBuilder(uint32_t catalog);
Builder TwigBuilder(uint32_t catalog);
Builder RelationBuilder(uint32_t catalog);
Builder OutlineBuilder(uint32_t catalog);

// The entry of a family's table whose first entry builds catalogue first.
template <size_t N>
Builder BuilderAt(const Builder (&table)[N], uint32_t first, uint32_t catalog)
{
    return catalog >= first && catalog - first < N ? table[catalog - first] : nullptr;
}

// Runs build with the axiom's points and the path, or does nothing when the axiom has
// fewer than count points.
template <class Build>
void WithPoints(const Axiom& axiom, uint32_t count, Geometry& geometry, const Build& build)
{
    if (axiom.GetCount() >= count)
        build(axiom.GetPoints(), geometry.GetSegmentList());
}

}  // namespace Present::Drawing::Presets
