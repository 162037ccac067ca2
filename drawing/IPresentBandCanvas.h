// A drawing canvas that also paints areas behind text: the filled band of a line and
// the selection highlight. Coordinates are absolute map coordinates in engine units.
#pragma once

#include <cstdint>

#include "drawing/IPresentCanvas.h"

class IPresentBandCanvas : public IPresentCanvas {
public:
    // Fills the rectangle in a packed colour.
    virtual void _FillRect(const tagRECT& rect, uint64_t color) = 0;
    // Marks the rectangle as selected text.
    virtual void _DrawSelection(const tagRECT& rect) = 0;

protected:
    ~IPresentBandCanvas() override = default;
};
