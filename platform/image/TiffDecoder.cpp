#include "platform/image/TiffDecoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/CGraphicsImage.h"
#include "platform/image/PixelReducer.h"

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

// A band of rows is converted at once: as many rows as a strip or tile holds, or fewer
// when that many rows would hold more pixels than this.
constexpr int64_t kBandPixels = int64_t(1) << 22;
// A band cut shorter than a strip holds a multiple of this many rows, so that it never
// ends inside a block of subsampled colour.
constexpr uint32_t kBandRowMultiple = 16;

// The rows of each band: those of a strip or tile, cut down to the band budget.
uint32_t BandRows(TIFF* tiff, uint32_t width, uint32_t height)
{
    uint32_t rows = height;
    if (TIFFIsTiled(tiff))
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &rows);
    else
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rows);
    rows = std::clamp<uint32_t>(rows, 1, height);
    const auto budget = uint32_t(std::max<int64_t>(kBandPixels / width, 1));
    if (rows > budget)
        rows = std::max(budget / kBandRowMultiple * kBandRowMultiple, std::min(kBandRowMultiple, rows));
    return rows;
}

// Whether the file stores its rows bottom-up.
bool RowsBottomUp(uint16_t orientation)
{
    return orientation == ORIENTATION_BOTLEFT || orientation == ORIENTATION_BOTRIGHT ||
           orientation == ORIENTATION_LEFTBOT || orientation == ORIENTATION_RIGHTBOT;
}

// Converts the file's rows a band at a time, top to bottom of the picture, into the
// reducer. The library's pixels are premultiplied R, G, B, A words; the image's are
// B, G, R, A bytes. A file that stores its rows bottom-up is read from its last band.
bool ReadBands(TIFFRGBAImage& image, uint32_t bandRows, PixelReducer& reducer)
{
    const uint32_t width = image.width;
    const uint32_t height = image.height;
    const bool bottomUp = RowsBottomUp(image.orientation);
    image.req_orientation = ORIENTATION_TOPLEFT;
    std::vector<uint32_t> band(size_t(width) * bandRows);
    std::vector<uint8_t> row(size_t(width) * 4);
    const uint32_t bands = (height - 1) / bandRows + 1;
    for (uint32_t i = 0; i < bands; ++i) {
        const uint32_t first = (bottomUp ? bands - 1 - i : i) * bandRows;
        const uint32_t rows = std::min(bandRows, height - first);
        image.row_offset = int(first);
        image.col_offset = 0;
        if (!TIFFRGBAImageGet(&image, band.data(), width, rows))
            return false;
        for (uint32_t y = 0; y < rows; ++y) {
            uint8_t* pixel = row.data();
            for (const uint32_t* word = &band[size_t(y) * width]; pixel != row.data() + row.size(); ++word) {
                *pixel++ = uint8_t(TIFFGetB(*word));
                *pixel++ = uint8_t(TIFFGetG(*word));
                *pixel++ = uint8_t(TIFFGetR(*word));
                *pixel++ = uint8_t(TIFFGetA(*word));
            }
            reducer.AddRow(row.data());
        }
    }
    return true;
}

// The picture shrunk by the reduction as its bands arrive.
bool ReadPixels(TIFF* tiff, int reduction, DecodedPicture& out)
{
    TIFFRGBAImage image{};
    char reason[1024] = {};
    if (!TIFFRGBAImageBegin(&image, tiff, 1, reason))
        return false;
    PixelReducer reducer(out.width, out.height, reduction);
    const bool read = ReadBands(image, BandRows(tiff, image.width, image.height), reducer);
    TIFFRGBAImageEnd(&image);
    if (!read)
        return false;
    out.pixelWidth = reducer.OutputWidth();
    out.pixelHeight = reducer.OutputHeight();
    out.pixels = reducer.TakePixels();
    return true;
}

// reduction 0 reads the first directory alone.
DecodedPicture Run(std::span<const uint8_t> data, int reduction)
{
    DecodedPicture out;
    TiffInput input;
    input.data = data;
    TIFF* tiff = Open(input);
    std::string error = tiff ? ReadSize(tiff, out) : std::string();
    const bool failed = !tiff || !error.empty() || (reduction > 0 && !ReadPixels(tiff, reduction, out));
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

DecodedPicture DecodeTiff(std::span<const uint8_t> data, int reduction)
{
    return Run(data, std::max(reduction, 1));
}

DecodedPicture ReadTiffHeader(std::span<const uint8_t> data)
{
    return Run(data, 0);
}
