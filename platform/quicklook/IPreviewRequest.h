// What a preview generator may ask of the browser's request for a preview.
#pragma once

#include "platform/graphics/CPdfContext.h"
#include "platform/graphics/GraphicsGeometry.h"

class IPreviewRequest {
public:
    // A PDF context whose pages take mediaBox, owned by the request; null when the request
    // cannot give one. The context stays valid until it is flushed.
    virtual CPdfContext* CreatePdfContext(const GRect& mediaBox) = 0;
    // Completes the document drawn into context and hands it to the browser as the preview;
    // context is gone afterwards. False when context is not this request's or cannot be completed.
    virtual bool FlushContext(CPdfContext* context) = 0;

protected:
    ~IPreviewRequest() = default;
};
