/*
 * Connects a view's sketches, selection and preview with the paint box that shows them and the
 * store that owns the news about diagrams. A layout pass resets the canvas, sets the layout and
 * adds sketches; painting then draws these in layers, and hit tests run against the same sketches.
 * The easel is shared by pointer with the paint box, so a changed origin or zoom counts for both
 * painting and pointer conversion. Store notices are passed on to the members that hold diagram
 * pointers.
 */
#include "drawing/paint/Canvas.h"

#include "drawing/geometry/DrawingUnits.h"
#include "drawing/geometry/Testee.h"
#include "drawing/gesture/Handler.h"
#include "drawing/gesture/HitTestJudge.h"
#include "drawing/paint/DrawingEngine.h"
#include "drawing/rendering/Context.h"
#include "drawing/rendering/Surface.h"

namespace Present::Drawing {

Canvas::Canvas(DiagramStore* store) : m_store(DiagramStore::_Acquire(store))
{
    m_store->AddWatcher(this);
    m_easel.palette = &m_palette;
    m_box.SetCanvasEasel(&m_easel);
}

Canvas::~Canvas()
{
    // The gesture side drops its pointer first, and the canvas stops watching before it gives up
    // its share of the store, which it must not touch afterwards.
    Gesture::_ForgetCanvas(this);
    m_store->RemoveWatcher(this);
    DiagramStore::_Release(m_store);
}

int Canvas::Draw(PaintBox& box)
{
    box.SetDepthLayer(DepthLayer(0));
    box._DrawBackground();
    // A result other than 0 skips drawing the sketches, but _EndCache runs either way to close the
    // step.
    if (box._BeginCache() == 0)
        m_sketches.Draw(box);
    box._EndCache();
    if (box.IsDrawingDevice())
        return 0;
    box.SetDepthLayer(DepthLayer(4));
    if (!m_preview.HasEtude())
        m_selection.Draw(box);
    box.SetDepthLayer(DepthLayer(5));
    m_preview.Draw(box);
    return 0;
}

int Canvas::Update(int64_t argument)
{
    m_sketches.Update(argument);
    m_selection.Update(argument);
    m_preview.Update(argument);
    return 0;
}

int Canvas::SetContext(Rendering::Context* context)
{
    if (!context || !context->IsValid())
        return PaintBox::kNothingToPaint;
    return m_box._AttachContext(context, GetDrawingEngine().IsAntiAlias());
}

int Canvas::PaintCanvas()
{
    // Sketches may have been added since the last paint, so their bounds are refreshed before
    // anything is drawn.
    m_easel.sketchArea = m_sketches.GetSketchArea();
    if (m_box.GetSurface()->GetContext() == nullptr)
        return PaintBox::kNothingToPaint;
    return Draw(m_box);
}

void Canvas::SetLayout(const CanvasLayout& layout)
{
    m_layout = layout;
    // The origin is the negated view corner: a view starting at 300 puts the map's zero at -300 on
    // the surface.
    m_easel.origin = Point(-layout.view.left, -layout.view.top);
    m_easel.backgroundArea = layout.view;
    m_easel.backgroundLayout = layout.paper;
    m_easel.backgroundPictureArea = layout.map;
}

Point Canvas::MouseToLogical(const tagPOINT& point) const
{
    // Pixels become inches, then logical units, then lose the zoom. At 96 units per inch and zoom
    // 2, x = 192 is two inches on the surface and one inch on the map; subtracting the negative
    // origin then adds the view's left edge.
    const float x = _InchToLogical(float(point.x) / m_easel.unitX.GetUnitDpi()) / m_easel.zoomX;
    const float y = _InchToLogical(float(point.y) / m_easel.unitY.GetUnitDpi()) / m_easel.zoomY;
    return Point(x, y) - m_easel.origin;
}

void Canvas::AddSketch(const Sketch& sketch)
{
    // Works on a copy, because Place writes to the sketch's easel and the caller's sketch is
    // const.
    Sketch placed = sketch;
    m_selection.Place(placed.GetDiagram(), placed.GetEasel());
    // The host sets a diagram's collapse marker in place before it sketches it again, so
    // its earlier sketches are placed anew too.
    if (placed.GetDiagram())
        m_sketches._MoveDiagram(placed.GetDiagram());
    m_sketches.AddSketch(placed);
}

void Canvas::Reset(uint8_t kind)
{
    switch (kind) {
        case 0:
            // Only the placements of the selection go here, so what is selected outlasts a layout
            // pass; kind 4 clears the selection itself.
            m_sketches.Reset();
            m_box._Reset();
            m_selection.ClearPlaced();
            m_preview.Initialize();
            break;
        case 3: m_preview.Initialize(); break;
        case 4: m_selection.Clear(); break;
        default: break;
    }
}

void Canvas::SetSketchState(Diagram* diagram, uint8_t bits)
{
    Sketch* sketch = m_sketches.FindSketch(diagram);
    if (!sketch)
        return;
    // The bits go in before the easel is handed to the selection, so that the entry carries the
    // new state.
    sketch->GetEasel().state.SetBits(bits, true);
    m_selection.Set({diagram, sketch->GetEasel(), true});
}

bool Canvas::ClearSketchState(const Diagram* diagram, uint8_t bits)
{
    if (Sketch* sketch = m_sketches.FindSketch(diagram)) {
        SketchState& state = sketch->GetEasel().state;
        state.SetBits(bits, false);
        if (!state.IsMarked())
            state = SketchState();
    }
    // Runs even when the diagram has no sketch in this pass, so a selected diagram that is not
    // shown can still be cleared.
    return m_selection.ClearState(diagram, bits);
}

bool Canvas::HasSketchState(const Diagram* diagram, uint8_t bits) const
{
    return m_selection.HasState(diagram, bits);
}

bool Canvas::HitTest(const Point& point, HitTestJudge& judge)
{
    Testee testee;
    // Diagrams divide their hit tolerance by this ratio, so it has to be set before the test; the
    // horizontal zoom stands for both directions.
    testee.m_zoomRatio = m_easel.zoomX;
    testee.m_judge = &judge;
    return m_sketches.HitTest(point, testee);
}

bool Canvas::_HitTestEvery(const Point& point, HitTestJudge& judge)
{
    Testee testee;
    testee.m_zoomRatio = m_easel.zoomX;
    testee.m_judge = &judge;
    return m_sketches._HitTestEvery(point, testee);
}

bool Canvas::HitTestRect(const Rect& rect, HitTestJudge& judge)
{
    Testee testee;
    testee.m_zoomRatio = m_easel.zoomX;
    testee.m_judge = &judge;
    return m_sketches.HitTestRect(rect, testee);
}

void Canvas::_ForgetDiagram(const Diagram* diagram)
{
    // Each of these may hold the pointer, so all are told to drop the diagram.
    m_sketches._ForgetDiagram(diagram);
    m_selection._ForgetDiagram(diagram);
    m_preview._ForgetDiagram(diagram);
    Gesture::_ForgetDiagram(diagram);
}

void Canvas::_MoveDiagram(const Diagram* diagram)
{
    m_sketches._MoveDiagram(diagram);
}

void Canvas::_ChangeDiagram(Diagram* old, Diagram* replacement)
{
    m_selection.ChangeDiagram(old, replacement);
    m_preview.ChangeDiagram(old, replacement);
}

}  // namespace Present::Drawing
