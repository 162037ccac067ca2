// Where the sketches of one family may be hit, kept in an R-tree so that a pointer move
// tests the few sketches near the pointer instead of every sketch of the map. Each entry
// is its diagram's hit extent placed at the sketch's position: everything the diagram's
// hit test may find before the radii that follow the zoom. A point's candidates are the
// entries within the largest of those radii (over the zoom) of it; every other sketch
// would answer no hit, so testing the candidates topmost first answers what testing every
// sketch answers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/type/Point.h"

namespace Present::Drawing {

class Diagram;
class Sketch;
using Present::Type::Point;

class SketchIndex {
public:
    SketchIndex();
    ~SketchIndex();
    SketchIndex(const SketchIndex&) = delete;
    SketchIndex& operator=(const SketchIndex&) = delete;

    // The sketches were renumbered or dropped: the next query builds the index anew.
    void Invalidate();
    // The sketch was placed in the slot.
    void Add(int32_t slot, const Sketch& sketch);
    // Where the diagram may be hit changed: its entries are placed anew before the next
    // query.
    void Move(const Diagram* diagram);
    // The slots whose sketches may answer a hit at the point, topmost (highest) first.
    // False when the zoom gives the radii no finite reach: then every sketch is a
    // candidate and the caller tests them all.
    bool Query(const Point& point, float zoom, const std::vector<Sketch>& sketches, int32_t count,
               std::vector<int32_t>& slots);

private:
    struct Tree;
    struct Box {
        float left, top, right, bottom;
    };

    // The sketch's entry; none for a sketch that cannot be hit.
    static std::optional<Box> BoxOf(const Sketch& sketch);
    void Build(const std::vector<Sketch>& sketches, int32_t count);
    void Place(int32_t slot, const Sketch& sketch);

    std::unique_ptr<Tree> m_tree;
    bool m_built = false;
    // Each slot's entry as placed, so that it can be taken out again.
    std::vector<std::optional<Box>> m_boxes;
    std::vector<const Diagram*> m_moved;
};

}  // namespace Present::Drawing
