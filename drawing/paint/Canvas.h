// The drawing surface of one view: it shares the sheet's diagram store, places one
// sketch per shown diagram for each layout pass, paints background, map, selection marks
// and preview in depth layers, tests points and rectangles against the sketches through
// a judge, and keeps the sketch states in step with its selection.
#pragma once

#include <cstdint>

#include "drawing/gesture/Preview.h"
#include "drawing/gesture/Selection.h"
#include "drawing/paint/CanvasEasel.h"
#include "drawing/paint/DiagramStore.h"
#include "drawing/paint/Paint.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/SketchMap.h"
#include "drawing/type/SchemePalette.h"
#include "foundation/CKwzRect.h"

namespace Present::Rendering {
class Context;
}

namespace Present::Drawing {

class HitTestJudge;

// The canvas's layout in logical units: the extent of the view's layout entry, the view
// (origin and client size), the paper and the map.
struct CanvasLayout {
    Type::Size extent;
    Rect view;
    Rect paper;
    Rect map;
};

// Option bits read by the drawing: several items are selected; a format preview shows.
enum CanvasOption : uint8_t { kCanvasMultiSelect = 0x01, kCanvasPreviewing = 0x02 };

class Canvas final : public Paint, private DiagramStore::Watcher {
public:
    // Shares the given store, or makes one of its own.
    explicit Canvas(DiagramStore* store = nullptr);
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    DiagramStore& GetStore() const { return *m_store; }
    SketchMap& GetSketchMap() { return m_sketches; }
    Selection& GetSelection() { return m_selection; }
    Preview& GetPreview() { return m_preview; }
    Type::SchemePalette& GetPalette() { return m_palette; }
    CanvasEasel& GetEasel() { return m_easel; }
    PaintBox& GetPaintBox() { return m_box; }
    uint8_t GetOption() const { return m_option; }
    void SetOption(uint8_t option) { m_option = option; }
    const CanvasLayout& GetLayout() const { return m_layout; }
    // Keeps the layout; the map's origin moves to the view's, the background covers the
    // view and takes the paper as its frame and the map as its picture's frame.
    void SetLayout(const CanvasLayout& layout);
    // A pointer position in the easel's units per inch to logical map coordinates.
    Point MouseToLogical(const tagPOINT& point) const;
    int32_t GetEtudeCount() const { return m_preview.GetEtudeCount(); }
    Etude& GetEtude(int32_t index) { return m_preview.GetEtude(index); }

    // Background, map (unless the layer already holds it), then, unless the box is a
    // drawing device, the selection marks (while no etude shows) and the preview.
    int Draw(PaintBox& box) override;
    int Update(int64_t argument) override;
    // Binds the paint box; 2 for a missing or invalid context.
    int SetContext(Rendering::Context* context);
    // Paints the canvas with its own paint box over the current sketch area; 2 while no
    // context is attached (a layout pass between two paints draws nothing).
    int PaintCanvas();
    // The paint box keeps no image to hand out.
    void* GetCachedImage() const { return nullptr; }

    // The sketch takes its diagram's selection state, and the selection its position.
    void AddSketch(const Sketch& sketch);
    // 0 a new pass (sketches, placements, preview), 3 the preview, 4 the selection.
    void Reset(uint8_t kind);
    void Invalidate(uint8_t, bool) {}

    // Bits 0x01 hovered, 0x02 selected, 0x20 focused. Setting needs a sketch.
    void SetSketchState(Diagram* diagram, uint8_t bits);
    // Clears the bits of the sketch and the selection entry (a sketch left without a low
    // bit loses its focus too); whether the selection held the diagram.
    bool ClearSketchState(const Diagram* diagram, uint8_t bits);
    bool HasSketchState(const Diagram* diagram, uint8_t bits) const;

    // Whether the judge accepted a hit.
    bool HitTest(const Point& point, HitTestJudge& judge);
    // The same answer by testing every sketch instead of those the index finds.
    bool _HitTestEvery(const Point& point, HitTestJudge& judge);
    bool HitTestRect(const Rect& rect, HitTestJudge& judge);

private:
    void _ForgetDiagram(const Diagram* diagram) override;
    void _ChangeDiagram(Diagram* old, Diagram* replacement) override;
    void _MoveDiagram(const Diagram* diagram) override;

    DiagramStore* m_store;
    SketchMap m_sketches;
    Selection m_selection;
    Preview m_preview;
    Type::SchemePalette m_palette;
    CanvasEasel m_easel;
    PaintBox m_box;
    CanvasLayout m_layout;
    uint8_t m_option = 0;
};

}  // namespace Present::Drawing
