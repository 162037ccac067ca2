// An offscreen layer: a context of its own, of a fixed size in pixels, whose drawing can be
// drawn again and again into other contexts (CGraphicsContext::DrawLayerInRect).
#pragma once

#include <memory>

#include "platform/graphics/CGraphicsContext.h"

class CGraphicsLayer final : public CGraphicsContext {
public:
    // Transparent, y-up, with the origin at its lower-left corner, of the size rounded up
    // to whole pixels, made to suit context. Null when that size is not allowed or not finite.
    static std::unique_ptr<CGraphicsLayer> Create(const CGraphicsContext& context, GSize size);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    CGraphicsLayer(cairo_surface_t* surface, int width, int height);

    int m_width;
    int m_height;
};
