#include "platform/image/BmpDecoder.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/graphics/CGraphicsImage.h"

// The reader is compiled here for BMP alone, with its own size cap, and reports errors
// through its return values only.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STBI_MAX_DIMENSIONS kMaxGraphicsSide
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

constexpr double kInchesPerMetre = 0.0254;
constexpr size_t kFileHeaderBytes = 14;
// The sizes of the information headers the reader knows.
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kInfoHeaderSizes[] = {40, 56, 108, 124};
constexpr uint32_t kCompressedRle8 = 1;
constexpr uint32_t kCompressedRle4 = 2;

uint32_t Read16(std::span<const uint8_t> data, size_t at)
{
    return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8;
}

uint32_t Read32(std::span<const uint8_t> data, size_t at)
{
    return Read16(data, at) | Read16(data, at + 2) << 16;
}

// What the headers say about the rows, read before the reader runs so that a file too
// short for its rows is refused without being decoded.
struct BmpLayout {
    uint32_t pixelOffset = 0;
    int64_t width = 0;
    int64_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = 0;
    double dpiX = 0;
    double dpiY = 0;
};

BmpLayout ReadLayout(std::span<const uint8_t> data)
{
    BmpLayout layout;
    layout.pixelOffset = Read32(data, 10);
    if (Read32(data, 14) == kCoreHeaderBytes) {
        layout.width = Read16(data, 18);
        layout.height = Read16(data, 20);
        layout.bitsPerPixel = Read16(data, 24);
        return layout;
    }
    layout.width = int32_t(Read32(data, 18));
    layout.height = int32_t(Read32(data, 22));
    layout.bitsPerPixel = Read16(data, 28);
    layout.compression = Read32(data, 30);
    layout.dpiX = int32_t(Read32(data, 38)) * kInchesPerMetre;
    layout.dpiY = int32_t(Read32(data, 42)) * kInchesPerMetre;
    return layout;
}

// Why the headers cannot be decoded, or nothing.
std::string CheckLayout(std::span<const uint8_t> data, const BmpLayout& layout)
{
    if (data.size() > size_t(INT_MAX))
        return "the file is too large";
    if (layout.compression == kCompressedRle8 || layout.compression == kCompressedRle4)
        return "run-length compressed BMP images are not read";
    const int64_t height = layout.height < 0 ? -layout.height : layout.height;
    if (layout.width <= 0 || height <= 0)
        return "damaged BMP image: empty image";
    if (layout.width > kMaxGraphicsSide || height > kMaxGraphicsSide || layout.width * height > kMaxGraphicsPixels)
        return "the image has too many pixels";
    const int64_t rowBytes = (layout.width * layout.bitsPerPixel + 31) / 32 * 4;
    if (int64_t(layout.pixelOffset) + rowBytes * height > int64_t(data.size()))
        return "damaged BMP image: the data ends before the image does";
    return {};
}

void Premultiply(uint8_t* rgba, size_t pixels, uint8_t* bgra)
{
    for (size_t i = 0; i < pixels; ++i, rgba += 4, bgra += 4) {
        const unsigned alpha = rgba[3];
        bgra[0] = uint8_t((rgba[2] * alpha + 127) / 255);
        bgra[1] = uint8_t((rgba[1] * alpha + 127) / 255);
        bgra[2] = uint8_t((rgba[0] * alpha + 127) / 255);
        bgra[3] = uint8_t(alpha);
    }
}

DecodedPicture Run(std::span<const uint8_t> data, bool pixels)
{
    DecodedPicture out;
    if (!IsBmpData(data)) {
        out.error = "damaged BMP image: unknown header";
        return out;
    }
    const BmpLayout layout = ReadLayout(data);
    out.error = CheckLayout(data, layout);
    if (!out.error.empty())
        return out;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data.data(), int(data.size()), &width, &height, &channels)) {
        out.error = std::string("damaged BMP image: ") + stbi_failure_reason();
        return out;
    }
    // The reader's header pass gives a top-down picture's height as stored: negative.
    out.width = width;
    out.height = std::abs(height);
    if (layout.dpiX > 0 && layout.dpiY > 0) {
        out.hasDpi = true;
        out.dpiX = layout.dpiX;
        out.dpiY = layout.dpiY;
    }
    if (!pixels)
        return out;
    stbi_uc* rgba = stbi_load_from_memory(data.data(), int(data.size()), &width, &height, &channels, 4);
    if (!rgba || width != out.width || height != out.height) {
        out = DecodedPicture{};
        out.error = std::string("damaged BMP image: ") + (rgba ? "inconsistent size" : stbi_failure_reason());
        stbi_image_free(rgba);
        return out;
    }
    out.pixelWidth = width;
    out.pixelHeight = height;
    out.pixels.resize(size_t(width) * size_t(height) * 4);
    Premultiply(rgba, size_t(width) * size_t(height), out.pixels.data());
    stbi_image_free(rgba);
    return out;
}

}  // namespace

bool IsBmpData(std::span<const uint8_t> data)
{
    if (data.size() < kFileHeaderBytes + 4 || data[0] != 'B' || data[1] != 'M')
        return false;
    const uint32_t infoBytes = Read32(data, kFileHeaderBytes);
    if (infoBytes == kCoreHeaderBytes)
        return data.size() >= kFileHeaderBytes + kCoreHeaderBytes;
    for (uint32_t known : kInfoHeaderSizes)
        if (infoBytes == known)
            return data.size() >= kFileHeaderBytes + 40;
    return false;
}

DecodedPicture DecodeBmp(std::span<const uint8_t> data)
{
    return Run(data, true);
}

DecodedPicture ReadBmpHeader(std::span<const uint8_t> data)
{
    return Run(data, false);
}
