// A view as the update contexts of a change reach it: it repaints a part of the map or
// all of it.
#pragma once

#include "foundation/CKwzRect.h"

class IPlvUpdateView {
public:
    // Marks the rectangle of the map (the whole view for null) for repainting, erasing
    // the background first when asked; false when the view cannot repaint.
    virtual bool _InvalidateRect(const tagRECT* rect, bool erase) = 0;

protected:
    virtual ~IPlvUpdateView() = default;
};
