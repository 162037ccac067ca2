#include "drawing/paint/SketchIndex.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "drawing/geometry/Extent.h"
#include "drawing/geometry/HitRadii.h"
#include "drawing/paint/Diagram.h"
#include "drawing/paint/SketchMap.h"

namespace Present::Drawing {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using TreePoint = bg::model::point<float, 2, bg::cs::cartesian>;
using TreeBox = bg::model::box<TreePoint>;
using Entry = std::pair<TreeBox, int32_t>;

// The farthest a hit test that divides by the zoom reaches from a point of the extent:
// the move zone's far side, a whole side away from the point it stands beside.
constexpr float kZoomedReach =
    std::max({kKnobHitRadius, 2 * kMoveZoneHalfSize, Diagram::kHitTolerance, Diagram::kOutlineHitTolerance});
// The walk compares local coordinates, the index placed ones; both are rounded to
// floats (about 6e-8 of a coordinate), so the reach is widened by far more than their
// rounding can move a point: a part of itself and a part of the point's distance from 0.
constexpr float kRoundingSlack = 1.0f / 64;
constexpr float kPlacedSlack = 1e-5f;

// Past this many moved diagrams one build is cheaper than taking entries out and in.
constexpr size_t kMostMovesInPlace = 64;

}  // namespace

struct SketchIndex::Tree {
    static Entry EntryOf(const Box& box, int32_t slot)
    {
        return {TreeBox({box.left, box.top}, {box.right, box.bottom}), slot};
    }

    bgi::rtree<Entry, bgi::quadratic<16>> entries;
    // The entries of the last query, kept to spare an allocation per pointer move.
    std::vector<Entry> found;
};

SketchIndex::SketchIndex() : m_tree(std::make_unique<Tree>()) {}

SketchIndex::~SketchIndex() = default;

void SketchIndex::Invalidate()
{
    m_built = false;
    m_tree->entries.clear();
    m_boxes.clear();
    m_moved.clear();
}

std::optional<SketchIndex::Box> SketchIndex::BoxOf(const Sketch& sketch)
{
    const Diagram* diagram = sketch.GetDiagram();
    if (!diagram)
        return std::nullopt;
    Extent extent;
    diagram->GetHitExtent(extent);
    if (!extent.IsValid())
        return std::nullopt;
    const Point& at = sketch.GetPosition();
    return Box{extent.GetMin().x + at.x, extent.GetMin().y + at.y, extent.GetMax().x + at.x, extent.GetMax().y + at.y};
}

void SketchIndex::Place(int32_t slot, const Sketch& sketch)
{
    if (m_boxes.size() <= size_t(slot))
        m_boxes.resize(size_t(slot) + 1);
    std::optional<Box>& placed = m_boxes[size_t(slot)];
    if (placed)
        m_tree->entries.remove(Tree::EntryOf(*placed, slot));
    placed = BoxOf(sketch);
    if (placed)
        m_tree->entries.insert(Tree::EntryOf(*placed, slot));
}

void SketchIndex::Add(int32_t slot, const Sketch& sketch)
{
    if (m_built)
        Place(slot, sketch);
}

void SketchIndex::Move(const Diagram* diagram)
{
    // A preview resizes its diagram for each paint and back, so the same diagram often
    // moves many times between two pointer moves.
    if (!m_built || std::find(m_moved.begin(), m_moved.end(), diagram) != m_moved.end())
        return;
    if (m_moved.size() >= kMostMovesInPlace)
        Invalidate();
    else
        m_moved.push_back(diagram);
}

void SketchIndex::Build(const std::vector<Sketch>& sketches, int32_t count)
{
    std::vector<Entry> entries;
    m_boxes.assign(size_t(count), std::nullopt);
    for (int32_t slot = 0; slot < count; ++slot) {
        m_boxes[size_t(slot)] = BoxOf(sketches[size_t(slot)]);
        if (const std::optional<Box>& box = m_boxes[size_t(slot)])
            entries.push_back(Tree::EntryOf(*box, slot));
    }
    // The packing constructor builds a balanced tree in one pass.
    m_tree->entries = decltype(m_tree->entries)(entries.begin(), entries.end());
    m_moved.clear();
    m_built = true;
}

bool SketchIndex::Query(const Point& point, float zoom, const std::vector<Sketch>& sketches, int32_t count,
                        std::vector<int32_t>& slots)
{
    slots.clear();
    const float reach = kZoomedReach / zoom;
    if (!(zoom > 0) || !std::isfinite(reach))
        return false;
    if (!m_built)
        Build(sketches, count);
    for (const Diagram* moved : m_moved) {
        for (int32_t slot = 0; slot < count; ++slot) {
            if (sketches[size_t(slot)].GetDiagram() == moved)
                Place(slot, sketches[size_t(slot)]);
        }
    }
    m_moved.clear();
    const float widened =
        reach * (1 + kRoundingSlack) + std::max(std::fabs(point.x), std::fabs(point.y)) * kPlacedSlack;
    const TreeBox near({point.x - widened, point.y - widened}, {point.x + widened, point.y + widened});
    std::vector<Entry>& found = m_tree->found;
    found.clear();
    m_tree->entries.query(bgi::intersects(near), std::back_inserter(found));
    for (const Entry& entry : found)
        slots.push_back(entry.second);
    std::sort(slots.begin(), slots.end(), std::greater<>());
    return true;
}

}  // namespace Present::Drawing
