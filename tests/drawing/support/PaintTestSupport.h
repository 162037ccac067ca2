// Shared by the rendering and painting tests: picture files written from pixels, a view
// that names them, bitmaps flipped like a window (y down), and pixel readers.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drawing/PresentUtilView.h"
#include "platform/graphics/CBitmapContext.h"

namespace plv_test {

// Pixels of a picture, 0xAARRGGBB straight, row 0 at the top.
struct TestPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// 4 x 2 pixels: the top row red, red, green, green; the bottom row blue, blue, white,
// white. Any flip or mirror shows.
inline TestPicture AsymmetricPicture()
{
    return {4, 2, {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF}};
}

inline void AppendBytes(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A PNG of the picture; dpi > 0 records that resolution.
inline std::vector<uint8_t> EncodeTestPng(const TestPicture& picture, double dpi = 0)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dpi > 0)
        png_set_pHYs(png, info, png_uint_32(dpi / 0.0254 + 0.5), png_uint_32(dpi / 0.0254 + 0.5), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(picture.width) * 4);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t c = picture.argb[size_t(y) * picture.width + x];
            row[x * 4] = uint8_t(c >> 16), row[x * 4 + 1] = uint8_t(c >> 8), row[x * 4 + 2] = uint8_t(c);
            row[x * 4 + 3] = uint8_t(c >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A file of this process in the test's temporary folder, removed with the object.
class TestFile {
public:
    TestFile(const std::string& name, const std::vector<uint8_t>& bytes)
        : m_path(testing::TempDir() + "plv_paint_" + std::to_string(getpid()) + "_" + name)
    {
        std::FILE* file = std::fopen(m_path.c_str(), "wb");
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    ~TestFile() { std::remove(m_path.c_str()); }
    TestFile(const TestFile&) = delete;
    TestFile& operator=(const TestFile&) = delete;

    std::wstring WidePath() const { return std::wstring(m_path.begin(), m_path.end()); }

private:
    std::string m_path;
};

// A view that names picture files by id: own files, substitutes, and ids without a file.
class FakeView final : public Present::Util::View {
public:
    void SetOwnFile(uint32_t id, std::wstring path) { m_pictures[id] = {kOwnFile, std::move(path)}; }
    void SetSubstitute(uint32_t id, std::wstring path) { m_pictures[id] = {kSubstitute, std::move(path)}; }

    bool DrawTextList(Present::Rendering::Surface*, CPlvList*, int32_t, int32_t) override { return false; }
    int32_t GetPicturePath(uint32_t id, std::wstring& path) override
    {
        ++requests;
        const auto found = m_pictures.find(id);
        if (found == m_pictures.end()) {
            path.clear();
            return kNoFile;
        }
        path = found->second.second;
        return found->second.first;
    }
    bool AutoScroll(bool) override { return false; }
    void ReservedA() override {}
    void ReservedB() override {}
    void ReservedC() override {}
    int32_t GetMousePoint(Present::Util::ViewPoint&) override { return 0; }
    void SnapToGrid(Present::Util::ViewPoint&) override {}

    int requests = 0;

private:
    std::map<uint32_t, std::pair<int32_t, std::wstring>> m_pictures;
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
