// A facade context over a rendering context, as the canvas draws onto one: a white
// window-like bitmap at 96 per inch (one pixel is 75 engine units).
#pragma once

#include <memory>

#include "drawing/IPresentContext.h"
#include "drawing/facade/PresentRenderTarget.h"
#include "drawing/rendering/Context.h"
#include "tests/drawing/support/PaintTestSupport.h"

namespace plv_test {

class TestPresentContext final : public IPresentContext, public PresentRenderTarget {
public:
    // Without a bitmap the rendering context has no native context.
    explicit TestPresentContext(int width = 0, int height = 0)
        : m_bitmap(width > 0 ? FlippedBitmap(width, height) : nullptr), m_context(m_bitmap.get(), nullptr)
    {
        m_context.SetDefaultDpi(96);
    }

    CGraphicsContext* GetNativeContext() override { return m_bitmap.get(); }
    void LogicalToDevice(int32_t* x, int32_t* y) override
    {
        *x /= 75;
        *y /= 75;
    }
    Present::Rendering::Context* _GetRenderingContext() override { return &m_context; }

    uint32_t At(int x, int y) const { return Pixel(*m_bitmap, x, y); }

private:
    std::unique_ptr<CBitmapContext> m_bitmap;
    Present::Rendering::Context m_context;
};

}  // namespace plv_test
