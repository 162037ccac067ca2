// A designer whose figures are the boxes the test gives them: the outline point toward a
// point is where the line from the box's centre to it leaves the box.
#pragma once

#include <map>

#include "engine/layout/PlvCalloutTail.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"

class OutlineDesigner : public DesignerDouble {
public:
    tagPOINT SnapToOutline(IPresentObject* diagram, int64_t x, int64_t y) override
    {
        auto found = boxes.find(diagram);
        if (found == boxes.end())
            return {};
        CKwzPoint edge;
        _ClipPointToRect(x, y, found->second, &edge);
        return edge;
    }

    std::map<IPresentObject*, CKwzRect> boxes;
};
