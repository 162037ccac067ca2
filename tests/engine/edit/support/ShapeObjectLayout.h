// A stand-in for the layout of floating shape objects: objects are put on page 1 by hand,
// and installed as the position validator it brings back every dropped placement of its
// objects at their offsets from the origin their settings measure them from (the paper's
// edge 1,000 before the page's, the paragraph's 2,000 after it), their size their own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "foundation/CKwzRect.h"

class IPlvMarker;

struct ShapeObjectLayout {
    // Puts the object's one placement on page 1 at the rectangle (no margins).
    static void Place(CPlvShapeObject* object, const CKwzRect& rect)
    {
        CPlvShapePlacement* placement = object->_PreparePlacement(0);
        placement->_SetHorzPos(static_cast<int32_t>(rect.left));
        placement->_SetVertPos(static_cast<int32_t>(rect.top));
        placement->_SetConSize(static_cast<int32_t>(rect.Width()), static_cast<int32_t>(rect.Height()));
        placement->_SetSizeX(static_cast<int32_t>(rect.Width()));
        placement->_SetSizeY(static_cast<int32_t>(rect.Height()));
        placement->_SetPageShown(1);
        object->_SetHasInvalidPlacement(false);
    }

    static int32_t Origin(uint32_t relTo)
    {
        return relTo == PLVSO_REL_PAPER ? -1000 : relTo == PLVSO_REL_PAGE ? 0 : 2000;
    }

    // The validator: lays out the objects of s_objects that have no placement.
    static CPlvList* LayOut(const CPlvListPos& position, IPlvMarkerCore*, int32_t* page, int32_t*, int32_t*)
    {
        for (CPlvGenShapeObject* object : *s_objects) {
            if (object->_GetPlacementCount() != 0)
                continue;
            const int32_t x = Origin(object->_GetHorzRelTo()) + object->_GetHorzOffset();
            const int32_t y = Origin(object->_GetVertRelTo()) + object->_GetVertOffset();
            Place(object, CKwzRect(x, y, x + object->_GetWidth(), y + object->_GetHeight()));
        }
        if (page != nullptr)
            *page = 1;
        return position._GetList()->_GetTopLevelList();
    }

    inline static std::vector<CPlvGenShapeObject*>* s_objects = nullptr;
};
