// A boundary around a group of topics: filled and lined, or only lined for the bracket
// catalogues; hit twice as far from its line as other kinds.
#pragma once

#include "drawing/paint/Diagram.h"

namespace Present::Drawing {

class Outline final : public Diagram {
public:
    Outline() : Diagram(kDiagramOutline) {}

    int Draw(PaintBox& box, const Point& offset) override;
    // The frame mark around the outline.
    int DrawMarks(PaintBox& box, const SketchEasel& easel) override;
    void GetHitTolerance(Testee& testee) const override;
};

}  // namespace Present::Drawing
