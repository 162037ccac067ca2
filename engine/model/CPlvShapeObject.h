// What a text list asks of the drawing object that owns it (a caption's object): its
// text margins, its placements and the size it takes in a formatting context. The
// object kinds themselves live with the drawing objects.
#pragma once

#include <cstdint>

#include "engine/model/CPlvShapePlacement.h"
#include "engine/text/CPlvCtrl.h"

class CPlvShapeObject : public CPlvCtrl {
public:
    // Placement n, or null when the object has none.
    virtual CPlvShapePlacement* _GetPlacement(uint32_t n) = 0;
    // The object's width and height in a formatting context.
    virtual void _CalcSize(void* validateCtx, int32_t* width, int32_t* height, int flag) = 0;

    // Text margin i: 0 left, 1 right, 2 top, 3 bottom.
    int16_t _GetMargin(uint32_t i) const { return i < 4 ? m_margins[i] : int16_t{0}; }
    void _SetMargin(uint32_t i, int16_t value)
    {
        if (i < 4)
            m_margins[i] = value;
    }
    int32_t _CalcHorzMargin() const { return int32_t{m_margins[0]} + m_margins[1]; }
    // No object of this system has extra margins.
    int32_t _GetExtraMargin(uint32_t) const { return 0; }

private:
    int16_t m_margins[4] = {};
};
