#include "platform/image/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/graphics/CGraphicsImage.h"

namespace {

constexpr double kCentimetresPerInch = 2.54;
// Working memory the decoder may claim beyond the output rows (progressive images keep
// all their coefficients).
constexpr long kMaxDecoderMemory = 512L << 20;
// Progressive files can repeat scans without end; real ones have a few dozen.
constexpr int kMaxScans = 1000;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr, int) {}

void OnProgress(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans) {
        auto* manager = reinterpret_cast<ErrorManager*>(info->err);
        std::snprintf(manager->message, sizeof manager->message, "too many scans");
        std::longjmp(manager->jump, 1);
    }
}

// Adobe writes CMYK inverted; that is the form decoders meet in practice.
void CmykToBgra(const uint8_t* cmyk, uint8_t* bgra, int width)
{
    for (int x = 0; x < width; ++x, cmyk += 4, bgra += 4) {
        const unsigned k = cmyk[3];
        bgra[0] = uint8_t(cmyk[2] * k / 255);
        bgra[1] = uint8_t(cmyk[1] * k / 255);
        bgra[2] = uint8_t(cmyk[0] * k / 255);
        bgra[3] = 255;
    }
}

void ReadDensity(const jpeg_decompress_struct& info, JpegImage& out)
{
    if (info.X_density == 0 || info.Y_density == 0)
        return;
    if (info.density_unit == 1) {
        out.dpiX = info.X_density;
        out.dpiY = info.Y_density;
    } else if (info.density_unit == 2) {
        out.dpiX = info.X_density * kCentimetresPerInch;
        out.dpiY = info.Y_density * kCentimetresPerInch;
    } else {
        return;
    }
    out.hasDpi = true;
}

// Only plain locals and the caller's objects live in this frame, which the error
// handler may jump back to.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const uint8_t> data, JpegImage& out,
            std::vector<uint8_t>& row)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (!IsGraphicsSizeAllowed(info.image_width, info.image_height)) {
        std::snprintf(errors.message, sizeof errors.message, "the image is too large");
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    const size_t rowBytes = size_t(out.width) * 4;
    out.pixels.resize(rowBytes * out.height);
    row.resize(rowBytes);
    while (info.output_scanline < info.output_height) {
        uint8_t* target = out.pixels.data() + rowBytes * info.output_scanline;
        JSAMPROW rows[1] = {cmyk ? row.data() : target};
        jpeg_read_scanlines(&info, rows, 1);
        if (cmyk)
            CmykToBgra(row.data(), target, out.width);
    }
    ReadDensity(info, out);
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool IsJpegData(std::span<const uint8_t> data)
{
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

JpegImage DecodeJpeg(std::span<const uint8_t> data)
{
    JpegImage out;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnProgress;
    info.progress = &progress;
    std::vector<uint8_t> row;
    const bool decoded = Decode(info, errors, data, out, row);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        out = JpegImage{};
        out.error = std::string("damaged JPEG image: ") + errors.message;
    }
    return out;
}
