// What a preview generator may ask of the browser's request for a thumbnail.
#pragma once

#include "platform/graphics/CBitmapContext.h"
#include "platform/graphics/GraphicsGeometry.h"

class IThumbnailRequest {
public:
    // A bitmap context of size pixels, owned by the request; null when the request cannot
    // give one. The context stays valid until it is flushed.
    virtual CBitmapContext* CreateBitmapContext(const GSize& size) = 0;
    // Hands the picture drawn into context to the browser; context is gone afterwards.
    virtual bool FlushContext(CBitmapContext* context) = 0;

protected:
    ~IThumbnailRequest() = default;
};
