// The designer's cache of drawing attribute objects built from shape records: for every
// record id the object is built once, kept while the record stays the same (its cache
// index names the slot), and handed to every diagram that paints with the id.
//
// An object points to its parts without owning them (a shape to its line, fill, ...); a
// diagram or canvas bound to a shape points to it the same way. So that no pointer is
// left dangling when a record is released or rebuilt, every object keeps its parts
// alive, and the cache keeps each bound shape alive for its diagram or canvas: an object
// that leaves its slot is freed when the last of them lets go.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "drawing/type/Fill.h"
#include "drawing/type/Format3D.h"
#include "drawing/type/Line.h"
#include "drawing/type/Picture.h"
#include "drawing/type/Shadow.h"
#include "drawing/type/Shape.h"

namespace Present::Drawing {
class Canvas;
class Diagram;
}  // namespace Present::Drawing

class PresentAttributeCache {
public:
    PresentAttributeCache();
    ~PresentAttributeCache();
    PresentAttributeCache(const PresentAttributeCache&) = delete;
    PresentAttributeCache& operator=(const PresentAttributeCache&) = delete;

    // The object of a record id, built on first use; null for id 0 and ids no table can
    // hold. An id beyond its table builds from entry 0's content.
    Present::Drawing::Shape* GetShape(uint32_t id);
    Present::Drawing::Line* GetLine(uint32_t id);
    Present::Drawing::Fill* GetFill(uint32_t id);
    Present::Drawing::GradientFill* GetGradientFill(uint32_t id);
    Present::Drawing::TextureFill* GetTextureFill(uint32_t id);
    Present::Drawing::HatchFill* GetHatchFill(uint32_t id);
    Present::Drawing::Shadow* GetShadow(uint32_t id);
    Present::Drawing::Format3D* GetFormat3D(uint32_t id);
    Present::Drawing::Picture* GetPicture(uint32_t id);

    // The diagram's (or the canvas's own) shape becomes the shape of the id, null for 0;
    // the cache keeps it alive for the diagram until it is bound again or unbound.
    Present::Drawing::Shape* BindDiagram(Present::Drawing::Diagram* diagram, uint32_t shapeId);
    void UnbindDiagram(Present::Drawing::Diagram* diagram);
    void BindCanvasShape(Present::Drawing::Canvas* canvas, uint32_t shapeId);

    // The release hook of the record tables: the object of that record leaves its slot.
    void _Release(int32_t table, int32_t index);

    // Lookups answered, and objects built, since construction.
    uint64_t _GetLookups() const { return m_lookups; }
    uint64_t _GetBuilds() const { return m_builds; }

private:
    template <class T>
    using Slots = std::vector<std::shared_ptr<T>>;

    template <class T, class R, class B>
    std::shared_ptr<T> _Lookup(Slots<T>& slots, R* record, uint32_t id, B&& build);
    std::shared_ptr<Present::Drawing::Shape> _Shape(uint32_t id);
    std::shared_ptr<Present::Drawing::Line> _Line(uint32_t id);
    std::shared_ptr<Present::Drawing::Fill> _Fill(uint32_t id);
    std::shared_ptr<Present::Drawing::GradientFill> _GradientFill(uint32_t id);
    std::shared_ptr<Present::Drawing::TextureFill> _TextureFill(uint32_t id);
    std::shared_ptr<Present::Drawing::HatchFill> _HatchFill(uint32_t id);
    std::shared_ptr<Present::Drawing::Shadow> _Shadow(uint32_t id);
    std::shared_ptr<Present::Drawing::Format3D> _Format3D(uint32_t id);
    std::shared_ptr<Present::Drawing::Picture> _Picture(uint32_t id);

    // Destroyed in the order pictures, 3D formats, ..., shapes (the reverse of this one).
    Slots<Present::Drawing::Shape> m_shapes;
    Slots<Present::Drawing::Line> m_lines;
    Slots<Present::Drawing::Fill> m_fills;
    Slots<Present::Drawing::GradientFill> m_gradientFills;
    Slots<Present::Drawing::TextureFill> m_textureFills;
    Slots<Present::Drawing::HatchFill> m_hatchFills;
    Slots<Present::Drawing::Shadow> m_shadows;
    Slots<Present::Drawing::Format3D> m_format3Ds;
    Slots<Present::Drawing::Picture> m_pictures;
    // The shapes bound to diagrams and canvases, by the bound object.
    std::unordered_map<const void*, std::shared_ptr<Present::Drawing::Shape>> m_bound;
    uint64_t m_lookups = 0;
    uint64_t m_builds = 0;
};
