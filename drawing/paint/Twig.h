// A branch line: stroked, or for catalogue 107 filled in its line's colours.
#pragma once

#include "drawing/paint/Diagram.h"

namespace Present::Drawing {

class Twig final : public Diagram {
public:
    // The tapered branch, painted as a filled shape.
    static constexpr uint32_t kFilledCatalog = 107;

    Twig() : Diagram(kDiagramTwig) {}

    int Draw(PaintBox& box, const Point& offset) override;
};

}  // namespace Present::Drawing
