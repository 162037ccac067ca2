#include "platform/image/TiffDecoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/CGraphicsImage.h"

namespace {

constexpr double kCentimetresPerInch = 2.54;
// The largest single allocation the library may make while reading: enough for an
// uncompressed strip of a picture at the pixel cap with 16-bit samples.
constexpr tmsize_t kMaxLibraryAllocation = tmsize_t(kMaxGraphicsPixels) * 8;

// The bytes being read and the library's first complaint.
struct TiffInput {
    std::span<const uint8_t> data;
    toff_t offset = 0;
    std::string error;
};

tmsize_t ReadProc(thandle_t handle, void* out, tmsize_t size)
{
    auto* input = static_cast<TiffInput*>(handle);
    if (size <= 0 || input->offset >= input->data.size())
        return 0;
    const size_t count = std::min(size_t(size), size_t(input->data.size() - input->offset));
    std::memcpy(out, input->data.data() + input->offset, count);
    input->offset += count;
    return tmsize_t(count);
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* input = static_cast<TiffInput*>(handle);
    const toff_t base = whence == SEEK_CUR ? input->offset : whence == SEEK_END ? input->data.size() : 0;
    if (offset > UINT64_MAX - base)
        return toff_t(-1);
    input->offset = base + offset;
    return input->offset;
}

int CloseProc(thandle_t)
{
    return 0;
}

toff_t SizeProc(thandle_t handle)
{
    return static_cast<TiffInput*>(handle)->data.size();
}

// The bytes are already in memory: the library reads them in place, never writing. Its
// own reads of unmapped tiles refuse small uncompressed tiles that it maps correctly.
int MapProc(thandle_t handle, void** base, toff_t* size)
{
    auto* input = static_cast<TiffInput*>(handle);
    *base = const_cast<uint8_t*>(input->data.data());
    *size = input->data.size();
    return 1;
}

void UnmapProc(thandle_t, void*, toff_t) {}

// Keeps the first error as the explanation; nothing reaches the terminal.
int OnError(TIFF*, void* user, const char*, const char* format, va_list arguments)
{
    auto* input = static_cast<TiffInput*>(user);
    if (input->error.empty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, arguments);
        input->error = std::string("damaged TIFF image: ") + text;
    }
    return 1;
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

TIFF* Open(TiffInput& input)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &input);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxLibraryAllocation);
    TIFF* tiff = TIFFClientOpenExt("picture", "r", &input, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                   UnmapProc, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

void ReadResolution(TIFF* tiff, DecodedPicture& out)
{
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    if (!TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) || !TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y))
        return;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    const double perInch = unit == RESUNIT_CENTIMETER ? kCentimetresPerInch : unit == RESUNIT_INCH ? 1.0 : 0.0;
    if (!(x > 0 && y > 0 && perInch > 0))
        return;
    out.hasDpi = true;
    out.dpiX = x * perInch;
    out.dpiY = y * perInch;
}

// Why the size cannot be decoded, or nothing.
std::string ReadSize(TIFF* tiff, DecodedPicture& out)
{
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) ||
        width == 0 || height == 0)
        return "damaged TIFF image: no image size";
    if (width > uint32_t(kMaxGraphicsSide) || height > uint32_t(kMaxGraphicsSide) ||
        int64_t(width) * height > kMaxGraphicsPixels)
        return "the image has too many pixels";
    char reason[1024] = {};
    if (!TIFFRGBAImageOK(tiff, reason))
        return std::string("unsupported TIFF image: ") + reason;
    out.width = int(width);
    out.height = int(height);
    ReadResolution(tiff, out);
    return {};
}

// The library's pixels are premultiplied R, G, B, A words; the image's are B, G, R, A
// bytes.
bool ReadPixels(TIFF* tiff, DecodedPicture& out)
{
    std::vector<uint32_t> raster(size_t(out.width) * size_t(out.height));
    if (!TIFFReadRGBAImageOriented(tiff, uint32_t(out.width), uint32_t(out.height), raster.data(), ORIENTATION_TOPLEFT,
                                   1))
        return false;
    out.pixels.resize(raster.size() * 4);
    uint8_t* pixel = out.pixels.data();
    for (uint32_t word : raster) {
        *pixel++ = uint8_t(TIFFGetB(word));
        *pixel++ = uint8_t(TIFFGetG(word));
        *pixel++ = uint8_t(TIFFGetR(word));
        *pixel++ = uint8_t(TIFFGetA(word));
    }
    out.pixelWidth = out.width;
    out.pixelHeight = out.height;
    return true;
}

DecodedPicture Run(std::span<const uint8_t> data, bool pixels)
{
    DecodedPicture out;
    TiffInput input;
    input.data = data;
    TIFF* tiff = Open(input);
    std::string error = tiff ? ReadSize(tiff, out) : std::string();
    const bool failed = !tiff || !error.empty() || (pixels && !ReadPixels(tiff, out));
    if (tiff)
        TIFFClose(tiff);
    if (failed) {
        out = DecodedPicture{};
        // Where no step says why, the library's own complaint does.
        out.error = !error.empty() ? error : !input.error.empty() ? input.error : "damaged TIFF image";
    }
    return out;
}

}  // namespace

bool IsTiffData(std::span<const uint8_t> data)
{
    return data.size() >= 4 && ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
                                (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42));
}

DecodedPicture DecodeTiff(std::span<const uint8_t> data)
{
    return Run(data, true);
}

DecodedPicture ReadTiffHeader(std::span<const uint8_t> data)
{
    return Run(data, false);
}
