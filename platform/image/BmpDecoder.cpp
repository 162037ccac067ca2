#include "platform/image/BmpDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/CGraphicsImage.h"
#include "platform/image/PixelReducer.h"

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
    uint32_t headerBytes = 0;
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
    layout.headerBytes = Read32(data, 14);
    if (layout.headerBytes == kCoreHeaderBytes) {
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

int64_t RowBytes(const BmpLayout& layout)
{
    return (layout.width * layout.bitsPerPixel + 31) / 32 * 4;
}

bool HasPalette(const BmpLayout& layout)
{
    return layout.bitsPerPixel == 1 || layout.bitsPerPixel == 4 || layout.bitsPerPixel == 8;
}

// The palette entries the reader takes: as many as fit between the headers and the
// pixels, 4 bytes each, or 3 each after the oldest header (counted from 24 bytes past
// the file header, as the reader counts them).
int64_t PaletteEntries(const BmpLayout& layout)
{
    const int64_t gap = int64_t(layout.pixelOffset) - int64_t(kFileHeaderBytes);
    if (layout.headerBytes == kCoreHeaderBytes)
        return (gap - 24) / 3;
    const int64_t bytes = gap - int64_t(layout.headerBytes);
    return bytes < 0 ? -1 : bytes / 4;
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
    if (int64_t(layout.pixelOffset) + RowBytes(layout) * height > int64_t(data.size()))
        return "damaged BMP image: the data ends before the image does";
    if (HasPalette(layout) && (PaletteEntries(layout) < 1 || PaletteEntries(layout) > 256))
        return "damaged BMP image: no palette of 1 to 256 entries before the pixels";
    return {};
}

// The reader looks an index up in a table of 256 entries of which it filled only the
// palette's: an index past the palette would paint whatever the rest held. Such an index
// is made the palette's last entry, in a copy of the data; data whose palette covers
// every index stays as it is.
std::span<const uint8_t> WithIndicesInPalette(std::span<const uint8_t> data, const BmpLayout& layout, int64_t entries,
                                              std::vector<uint8_t>& copy)
{
    const uint32_t bits = layout.bitsPerPixel;
    if (entries >= (int64_t(1) << bits))
        return data;
    copy.assign(data.begin(), data.end());
    const unsigned mask = (1u << bits) - 1;
    const unsigned last = unsigned(entries - 1);
    const int64_t rows = layout.height < 0 ? -layout.height : layout.height;
    for (int64_t row = 0; row < rows; ++row) {
        uint8_t* line = copy.data() + layout.pixelOffset + size_t(row * RowBytes(layout));
        for (int64_t x = 0; x < layout.width; ++x) {
            uint8_t& byte = line[size_t(x * bits / 8)];
            const unsigned shift = unsigned(8 - bits - x * bits % 8);
            if (((byte >> shift) & mask) > last)
                byte = uint8_t((byte & ~(mask << shift)) | (last << shift));
        }
    }
    return copy;
}

void Premultiply(const uint8_t* rgba, size_t pixels, uint8_t* bgra)
{
    for (size_t i = 0; i < pixels; ++i, rgba += 4, bgra += 4) {
        const unsigned alpha = rgba[3];
        bgra[0] = uint8_t((rgba[2] * alpha + 127) / 255);
        bgra[1] = uint8_t((rgba[1] * alpha + 127) / 255);
        bgra[2] = uint8_t((rgba[0] * alpha + 127) / 255);
        bgra[3] = uint8_t(alpha);
    }
}

// reduction 0 reads the headers alone.
DecodedPicture Run(std::span<const uint8_t> data, int reduction)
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
    if (reduction == 0)
        return out;
    std::vector<uint8_t> copy;
    if (HasPalette(layout))
        data = WithIndicesInPalette(data, layout, PaletteEntries(layout), copy);
    stbi_uc* rgba = stbi_load_from_memory(data.data(), int(data.size()), &width, &height, &channels, 4);
    if (!rgba || width != out.width || height != out.height) {
        out = DecodedPicture{};
        out.error = std::string("damaged BMP image: ") + (rgba ? "inconsistent size" : stbi_failure_reason());
        stbi_image_free(rgba);
        return out;
    }
    // Shrunk a row at a time, so that no second full-size copy is made.
    PixelReducer reducer(width, height, reduction);
    std::vector<uint8_t> row(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        Premultiply(rgba + size_t(y) * row.size(), size_t(width), row.data());
        reducer.AddRow(row.data());
    }
    stbi_image_free(rgba);
    out.pixelWidth = reducer.OutputWidth();
    out.pixelHeight = reducer.OutputHeight();
    out.pixels = reducer.TakePixels();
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

DecodedPicture DecodeBmp(std::span<const uint8_t> data, int reduction)
{
    return Run(data, std::max(reduction, 1));
}

DecodedPicture ReadBmpHeader(std::span<const uint8_t> data)
{
    return Run(data, 0);
}
