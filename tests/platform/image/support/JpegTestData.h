// JPEG data made for tests: a plain picture of one colour with a JFIF density.
#pragma once

#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace plv_test {

// width x height pixels of rgb (0xRRGGBB); unit 0 (aspect ratio), 1 (per inch) or 2 (per
// centimetre) with the densities x and y.
inline std::vector<uint8_t> EncodeJpeg(int width, int height, uint32_t rgb, int unit, int x, int y)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    info.density_unit = UINT8(unit);
    info.X_density = UINT16(x);
    info.Y_density = UINT16(y);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * 3);
    for (int i = 0; i < width; ++i) {
        row[i * 3] = JSAMPLE(rgb >> 16);
        row[i * 3 + 1] = JSAMPLE(rgb >> 8);
        row[i * 3 + 2] = JSAMPLE(rgb);
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

}  // namespace plv_test
