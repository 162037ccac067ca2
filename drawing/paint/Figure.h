// The figure family of diagrams, the shapes of topics: a plain figure of any figure
// catalogue, a picture in a frame of a figure shape, and a topic drawn as a line under
// its text.
#pragma once

#include "drawing/geometry/Collapse.h"
#include "drawing/paint/Diagram.h"

namespace Present::Drawing {

class Figure : public Diagram {
public:
    Figure() : Diagram(kDiagramFigure) {}

    // The shape, the collapse button while collapsed, and the texts.
    int Draw(PaintBox& box, const Point& offset) override;
    // The collapse button of an expanded figure under the pointer or selected, then
    // the frame (sign bit 0x800) or the hover or selection mark.
    int DrawMarks(PaintBox& box, const SketchEasel& easel) override;

protected:
    explicit Figure(uint16_t type) : Diagram(type) {}

    // The shape itself; the path painter's answer.
    virtual int DrawShape(PaintBox& box, PaintBrush& brush, const Point& offset);
    // Whether the collapse button shows in the main pass.
    virtual bool ShowsCollapse(uint8_t state) const { return state == kCollapseCollapsed; }
    // The hover or selection mark by state.
    int DrawStateMark(PaintBox& box, const SketchEasel& easel);
};

class PicFrame final : public Figure {
public:
    static constexpr uint32_t kDefaultFrameCatalog = 402;

    PicFrame() : Figure(kDiagramPicFrame) {}

    // The frame shape the geometry is built for.
    Catalog GetCatalog() const override { return m_frameCatalog; }
    // Rebuilds for a different frame; whether a geometry was built (true when equal).
    bool SetFrameCatalog(const Catalog& catalog);
    int DrawMarks(PaintBox& box, const SketchEasel& easel) override;

protected:
    // The picture fills the frame's box.
    int DrawShape(PaintBox& box, PaintBrush& brush, const Point& offset) override;
    bool ShowsCollapse(uint8_t state) const override { return state != kCollapseNone; }

private:
    Catalog m_frameCatalog{kDefaultFrameCatalog};
};

class Underline final : public Figure {
public:
    Underline() : Figure(kDiagramUnderline) {}

protected:
    // The fill as a box and the line only along the bottom edge.
    int DrawShape(PaintBox& box, PaintBrush& brush, const Point& offset) override;
};

}  // namespace Present::Drawing
