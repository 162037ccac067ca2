// Shared by the rendering and painting tests: picture files, bitmaps flipped like a
// window (y down), and pixel readers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/CBitmapContext.h"
#include "tests/drawing/support/TestPictures.h"
#include "tests/support/PlvTempFolder.h"

namespace plv_test {

// A file in a private temporary folder, removed with the object.
class TestFile {
public:
    TestFile(const std::string& name, const std::vector<uint8_t>& bytes) : m_path(m_folder / name)
    {
        PlvWriteFile(m_path, bytes);
    }

    std::wstring WidePath() const { return m_path.wstring(); }

private:
    PlvTempFolder m_folder;
    std::filesystem::path m_path;
};

// A bitmap whose user space runs y down from its top-left corner, as a window's does.
inline std::unique_ptr<CBitmapContext> FlippedBitmap(int width, int height)
{
    auto bitmap = CBitmapContext::Create(width, height);
    bitmap->TranslateBy(0, height);
    bitmap->ScaleBy(1, -1);
    return bitmap;
}

// The pixel at column x of row y from the top, 0xAARRGGBB premultiplied.
inline uint32_t Pixel(const CBitmapContext& bitmap, int x, int y)
{
    const uint8_t* p = bitmap.Data() + y * bitmap.Stride() + x * 4;
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

inline bool IsNear(uint32_t a, uint32_t b, int tolerance = 8)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

}  // namespace plv_test
