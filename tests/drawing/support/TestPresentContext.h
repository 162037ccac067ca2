// A facade context as the canvas draws onto one: a white window-like bitmap at 96 per
// inch (one pixel is 75 engine units).
#pragma once

#include <memory>

#include "drawing/facade/PresentContext.h"
#include "tests/drawing/support/PaintTestSupport.h"

namespace plv_test {

class TestPresentContext final : public PresentContext {
public:
    // Without a bitmap the context has no native context.
    explicit TestPresentContext(int width = 0, int height = 0)
        : m_bitmap(width > 0 ? FlippedBitmap(width, height) : nullptr)
    {
        SetNativeContext(m_bitmap.get());
        SetResolution(96);
    }

    uint32_t At(int x, int y) const { return Pixel(*m_bitmap, x, y); }

private:
    std::unique_ptr<CBitmapContext> m_bitmap;
};

}  // namespace plv_test
