// The object behind everything drawn on a map: a topic shape, a branch line, a
// relationship line or a boundary. A diagram keeps its kind, catalogue and control
// parameters, the geometry built from them, the drawing shape that formats it, the host
// texts drawn on it and the values the facade carries for its item.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/DiagramType.h"
#include "drawing/type/Rect.h"

class CPlvList;

namespace Present::Type {
class Color;
}

namespace Present::Drawing {

using Present::Type::Rect;
using Present::Type::Size;

class DiagramStore;
class Extent;
class Geometry;
class PaintBox;
class PaintBrush;
class Shape;
struct SketchEasel;
struct Testee;

// Sign type bits: which marks a diagram shows and how.
enum SignTypeBit : uint32_t {
    kSignFrameMark = 0x1,
    kSignPathMark = 0x2,
    kSignStrokeMark = 0x100,
    kSignFillMark = 0x200,
    // A figure's frame with knobs and move zone.
    kSignGuidelineMark = 0x800,
    kSignTightFrame = 0x10000,
};

// The host text a diagram shows, drawn through the host view at an offset from the
// diagram's sketch position.
struct TextBlock {
    CPlvList* text = nullptr;
    Point offset;
};

// The second text with the rule drawn under it.
struct RuledTextBlock : TextBlock {
    Point ruleStart;
    float ruleLength = 0;
    // Null draws the rule in the default rule colour.
    std::unique_ptr<Type::Color> ruleColor;
};

// Values the facade copies from an item's description and reads back; the drawing
// library only carries them.
struct DiagramValues {
    DiagramValues();
    ~DiagramValues();

    uint64_t firstOwner = 0;
    uint64_t secondOwner = 0;
    uint32_t value32 = 0;
    uint64_t firstExtra = 0;
    Point innerSize;
    uint64_t secondExtra = 0;
    Point appearancePoint;
    float appearanceLengths[3] = {};
    std::unique_ptr<Type::Color> appearanceColor;
};

class Diagram {
public:
    // Statuses besides 0.
    static constexpr int kNotHandled = 6;
    // Hit tolerances: 3 and 6 pixels at 96 per inch.
    static constexpr float kHitTolerance = 28575;
    static constexpr float kOutlineHitTolerance = 57150;

    Diagram(const Diagram&) = delete;
    Diagram& operator=(const Diagram&) = delete;
    virtual ~Diagram();

    // Paints the diagram with its sketch at offset (logical).
    virtual int Draw(PaintBox& box, const Point& offset);
    // Paints the hover, selection and focus marks for the easel's state.
    virtual int DrawMarks(PaintBox& box, const SketchEasel& easel);
    virtual int Update(int64_t argument);
    // The catalogue the geometry is built for.
    virtual Catalog GetCatalog() const { return m_catalog; }
    // kHitTolerance over the zoom plus half the line width.
    virtual void GetHitTolerance(Testee& testee) const;

    DiagramType GetType() const { return m_type; }
    // The catalogue the diagram was made for (a picture frame's is 401 whatever its frame).
    Catalog GetOwnCatalog() const { return m_catalog; }
    Geometry* GetGeometry() const { return m_geometry.get(); }
    Shape* GetShape() const { return m_shape; }
    void SetShape(Shape* shape);
    uint32_t GetSignType() const { return m_signType; }
    void SetSignType(uint32_t signType) { m_signType = signType; }
    const Axiom& GetAxiom() const { return m_axiom; }
    Size GetSize() const { return {m_axiom.GetWidth(), m_axiom.GetHeight()}; }
    float GetWidth() const { return m_axiom.GetWidth(); }
    float GetHeight() const { return m_axiom.GetHeight(); }
    float GetRotation() const { return m_axiom.GetRotation(); }
    bool IsFigure() const { return _IsFigureType(m_type); }
    bool IsPicFrame() const { return _IsPicFrameType(m_type); }
    bool IsEqual(const Axiom& axiom) const { return m_axiom == axiom; }
    void SetDisposed(bool disposed) { m_disposed = disposed; }
    bool IsDisposed() const { return m_disposed; }
    // Not disposed, with a geometry.
    bool IsValid() const;
    // Valid, formatted, and with a path to paint.
    bool IsVisible() const;

    TextBlock& GetFirstText() { return m_firstText; }
    const TextBlock& GetFirstText() const { return m_firstText; }
    RuledTextBlock& GetSecondText() { return m_secondText; }
    const RuledTextBlock& GetSecondText() const { return m_secondText; }
    DiagramValues& GetValues() { return m_values; }
    const DiagramValues& GetValues() const { return m_values; }

    // A different catalogue drops the geometry until the next rebuild.
    void SetCatalog(const Catalog& catalog);
    // Builds the geometry anew from the catalogue and the axiom; whether one was built.
    bool _RebuildGeometry();
    // Exchanges the axiom with the diagram's (the caller gets the old points) and
    // rebuilds.
    bool SetAxiom(Axiom& axiom);
    bool SetSize(const Size& size);
    // False, unchanged, for an index outside the axiom's points.
    bool SetAxiomPoint(uint32_t index, const Point& point);
    void SetGeometry(std::unique_ptr<Geometry> geometry);
    // A valid copy for the same catalogue: axiom, shape, sign type, both texts and
    // the first owner and 32-bit values (not the rule); null when that cannot be built.
    std::unique_ptr<Diagram> Clone() const;
    // The store that holds the diagram (set by the store), told whenever the geometry
    // or the shape changes, since canvases index where sketches may be hit.
    void _SetStore(DiagramStore* store) { m_store = store; }
    // Tells the store of a change made in place through the geometry (a frame's move
    // zone, a collapse marker) that may move where the diagram can be hit; sketching the
    // diagram again tells it too.
    void _Moved();

    // The path bounds, widened by half the line width when formatted; empty without a
    // geometry.
    Rect GetLayout() const;
    // The path bounds with the whole line width and the shadow.
    Rect GetVisualLayout() const;
    // Everything a paint of the diagram may cover: the visual layout, room for arrow
    // heads and the collapse button.
    Rect GetPaintBounds() const;
    // Everything a hit test may find before the radii that follow the zoom (local):
    // the path widened by half the line width, the frame with its knobs and move zone,
    // the adjust handles, the connection sites and the collapse marker's reach. Nothing
    // without a geometry.
    void GetHitExtent(Extent& extent) const;
    // The part of the diagram under the local point or touched by the local rectangle.
    uint8_t HitTest(const Point& point, Testee& testee) const;
    uint8_t HitTestRect(const Rect& rect, Testee& testee) const;

protected:
    explicit Diagram(uint16_t type);

    // The text blocks, each when it has text; the first refusal's status or 0.
    int DrawTextBlocks(PaintBox& box, const Point& offset) const;
    // Prepares a brush for the shape with the paint box's effector and the geometry.
    void PrepareBrush(PaintBox& box, PaintBrush& brush) const;

private:
    DiagramType m_type;
    Catalog m_catalog;
    Axiom m_axiom;
    std::unique_ptr<Geometry> m_geometry;
    Shape* m_shape = nullptr;
    uint32_t m_signType = 0;
    bool m_disposed = false;
    TextBlock m_firstText;
    RuledTextBlock m_secondText;
    DiagramValues m_values;
    DiagramStore* m_store = nullptr;
};

// The kind of diagram for a type word; null for a word of no kind.
std::unique_ptr<Diagram> _NewDiagram(uint16_t type);
// The type word for a catalogue: 400 underline, 401 picture frame, 402-411 figure,
// then twig, relation and outline by range; 0 outside them.
uint16_t _CatalogToDiagramType(uint32_t catalog);
// A diagram of the catalogue's kind with that catalogue (no geometry yet); null
// outside the catalogue ranges.
std::unique_ptr<Diagram> _CreateDiagram(uint32_t catalog);
// A new catalogue for a diagram. Within its kind the diagram takes it; another kind of
// the same family answers a new diagram with that catalogue, which the caller puts in
// place of the old one in the store. Null means the diagram stays in use: its kind
// took the catalogue, the family would change (the diagram is unchanged) or the new
// kind could not be made.
std::unique_ptr<Diagram> _ChangeDiagramCatalog(uint32_t catalog, Diagram& diagram);

}  // namespace Present::Drawing
