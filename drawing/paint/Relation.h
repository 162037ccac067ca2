// A relationship line: drawn under the figures only, with its adjust handles as marks.
#pragma once

#include "drawing/paint/Diagram.h"

namespace Present::Drawing {

class Relation final : public Diagram {
public:
    Relation() : Diagram(kDiagramRelation) {}

    // Nothing while the paint box is over the figures.
    int Draw(PaintBox& box, const Point& offset) override;
    // The adjust handles when any bit of the sign type's low byte is set.
    int DrawMarks(PaintBox& box, const SketchEasel& easel) override;
};

}  // namespace Present::Drawing
