#include "platform/image/JpegDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <optional>

#include <jpeglib.h>

#include "platform/graphics/CGraphicsImage.h"
#include "platform/image/PixelReducer.h"

namespace {

constexpr double kCentimetresPerInch = 2.54;
// Working memory the decoder may claim beyond the output rows (progressive images keep
// all their coefficients).
constexpr long kMaxDecoderMemory = 512L << 20;
// Progressive files can repeat scans without end; real ones have a few dozen.
constexpr int kMaxScans = 1000;
// The smallest scale the decoder computes itself: 1/8.
constexpr int kMaxDecoderScale = 8;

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

void ReadDensity(const jpeg_decompress_struct& info, DecodedPicture& out)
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

// What the decoding keeps outside the frame that the error handler may jump back to.
struct JpegWork {
    std::vector<uint8_t> cmykRow;
    std::vector<uint8_t> bgraRow;
    std::optional<PixelReducer> reducer;
};

// The largest of the decoder's own scales (1/1 to 1/8) that the reduction allows.
unsigned DecoderScale(int reduction)
{
    return unsigned(std::min(reduction, kMaxDecoderScale));
}

// Reads the scanlines, shrinking them further when the reduction is past the decoder's
// own scales.
void ReadScanlines(jpeg_decompress_struct& info, bool cmyk, DecodedPicture& out, JpegWork& work)
{
    const size_t rowBytes = size_t(info.output_width) * 4;
    if (work.reducer) {
        out.pixelWidth = work.reducer->OutputWidth();
        out.pixelHeight = work.reducer->OutputHeight();
        work.bgraRow.resize(rowBytes);
    } else {
        out.pixelWidth = int(info.output_width);
        out.pixelHeight = int(info.output_height);
        out.pixels.resize(rowBytes * info.output_height);
    }
    if (cmyk)
        work.cmykRow.resize(rowBytes);
    while (info.output_scanline < info.output_height) {
        uint8_t* target = work.reducer ? work.bgraRow.data() : out.pixels.data() + rowBytes * info.output_scanline;
        JSAMPROW rows[1] = {cmyk ? work.cmykRow.data() : target};
        jpeg_read_scanlines(&info, rows, 1);
        if (cmyk)
            CmykToBgra(work.cmykRow.data(), target, int(info.output_width));
        if (work.reducer)
            work.reducer->AddRow(target);
    }
    if (work.reducer)
        out.pixels = work.reducer->TakePixels();
}

// Only plain locals and the caller's objects live in this frame, which the error
// handler may jump back to. A reduction of 0 reads the headers only.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const uint8_t> data, int reduction,
            DecodedPicture& out, JpegWork& work)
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
    out.width = int(info.image_width);
    out.height = int(info.image_height);
    ReadDensity(info, out);
    if (reduction == 0)
        return true;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    info.scale_num = 1;
    info.scale_denom = DecoderScale(reduction);
    jpeg_start_decompress(&info);
    const int rest = reduction / int(info.scale_denom);
    if (rest > 1)
        work.reducer.emplace(int(info.output_width), int(info.output_height), rest);
    ReadScanlines(info, cmyk, out, work);
    jpeg_finish_decompress(&info);
    return true;
}

DecodedPicture Run(std::span<const uint8_t> data, int reduction)
{
    DecodedPicture out;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnProgress;
    info.progress = &progress;
    JpegWork work;
    const bool decoded = Decode(info, errors, data, reduction, out, work);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        out = DecodedPicture{};
        out.error = std::string("damaged JPEG image: ") + errors.message;
    }
    return out;
}

}  // namespace

bool IsJpegData(std::span<const uint8_t> data)
{
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

DecodedPicture DecodeJpeg(std::span<const uint8_t> data, int reduction)
{
    return Run(data, std::max(reduction, 1));
}

DecodedPicture ReadJpegHeader(std::span<const uint8_t> data)
{
    return Run(data, 0);
}
