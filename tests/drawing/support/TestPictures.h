// Pictures written from pixels as PNG bytes and a host view that names picture files by
// id: shared by the drawing tests and the paint benchmark.
#pragma once

#include <png.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/drawing/support/QuietView.h"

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

// A view that names picture files by id: own files, substitutes, and ids without a file.
class FakeView final : public QuietView {
public:
    void SetOwnFile(uint32_t id, std::wstring path) { m_pictures[id] = {kOwnFile, std::move(path)}; }
    void SetSubstitute(uint32_t id, std::wstring path) { m_pictures[id] = {kSubstitute, std::move(path)}; }

    int32_t GetPicturePath(uint32_t id, std::wstring& path) override
    {
        ++requests;
        const auto found = m_pictures.find(id);
        if (found == m_pictures.end())
            return QuietView::GetPicturePath(id, path);
        path = found->second.second;
        return found->second.first;
    }

    int requests = 0;

private:
    std::map<uint32_t, std::pair<int32_t, std::wstring>> m_pictures;
};

}  // namespace plv_test
