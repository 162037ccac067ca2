// The drawing library's designer as the map model uses it: the drawing objects that
// stand for topics and items on the canvases are released and checked through it, and
// pictures are measured and loaded through it.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

// A drawing object of the drawing library; the model only holds and hands back handles.
class IPresentObject;

class IPresentDesigner {
public:
    // Releases the object and removes it from its canvas; owner is the holder that
    // registered it.
    virtual void ReleaseObject(IPresentObject* object, const void* owner) = 0;
    // True when the object is not null, not released and bound to a drawing.
    virtual bool IsObjectLive(IPresentObject* object, const void* owner) = 0;
    // An image object of the picture file (a, b and color as the image's caller gives
    // them); null when none is made.
    virtual IPresentObject* ImageOperationB(const wchar_t* path, int32_t a, int32_t b, uint32_t color) = 0;
    // The picture's width and height in units of xScale and yScale per inch; false, size
    // untouched, when the picture cannot be read.
    virtual bool MeasureImage(const wchar_t* path, tagSIZE& size, uint32_t xScale, uint32_t yScale) = 0;

protected:
    virtual ~IPresentDesigner() = default;
};

// The drawing library enters its designer here when it starts and clears the entry
// when it ends.
inline IPresentDesigner* g_pPlvPresentDesigner = nullptr;

inline IPresentDesigner* PlvGetPresentDesigner()
{
    return g_pPlvPresentDesigner;
}
