/*
 * Turns picture bytes into a CImageSource: the kind is told from the leading bytes, PNG is decoded
 * here through libpng, and the other kinds go to their own decoders, whose DecodedPicture is then
 * converted. Reading from a path first loads the whole file into memory and then follows the same
 * route as data from memory. Measuring takes that route too, with pixels false and reduction 0.
 * Failures come back as text in m_error, with the size left at 0.
 */
#include "platform/image/CImageSource.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/image/JpegDecoder.h"
#ifndef PLV_IMAGE_PNG_JPEG_ONLY
#include "platform/image/BmpDecoder.h"
#include "platform/image/GifDecoder.h"
#include "platform/image/TiffDecoder.h"
#endif
#include "platform/image/PixelReducer.h"

namespace {

// Metres in one inch, which turns pixels per metre into dots per inch: 2835 gives about 72.009.
constexpr double kInchesPerMetre = 0.0254;

// A read position over the caller's bytes. The offset never passes the end of the data, so the
// subtraction in ReadFromMemory cannot wrap.
struct PngInput {
    std::span<const uint8_t> data;
    size_t offset = 0;
};

// Everything the reader fills in, kept outside the frame that libpng may jump back to, so
// the jump leaves no object with a destructor behind.
struct PngDecoded {
    PngInput input;
    // 0 reads the header only.
    int reduction = 1;
    // Zeroed, and filled to at most one byte less than its size, so the text always ends in a
    // zero.
    char message[200] = {};
    uint32_t width = 0;
    uint32_t height = 0;
    double dpiX = kDefaultImageDpi;
    double dpiY = kDefaultImageDpi;
    bool recordedDpi = false;
    // The decoded rows, of pixelWidth * 4 bytes each.
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::vector<uint8_t> pixels;
    // Pointers into pixels, good only until that vector is resized or replaced.
    std::vector<png_bytep> rows;
    std::vector<uint8_t> row;
    // Empty until the header has given the size the reducer needs.
    std::optional<PixelReducer> reducer;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    // Compares with what is left rather than adding length to offset, which could overflow.
    // png_error does not return.
    if (input->data.size() - input->offset < length)
        png_error(png, "the data ends before the image does");
    std::memcpy(out, input->data.data() + input->offset, length);
    input->offset += length;
}

// libpng requires that this handler not return, so it jumps back to the setjmp in ReadPng. The
// message is copied first, since its storage may belong to a frame the jump discards.
void OnError(png_structp png, png_const_charp message)
{
    auto* decoded = static_cast<PngDecoded*>(png_get_error_ptr(png));
    std::strncpy(decoded->message, message, sizeof decoded->message - 1);
    png_longjmp(png, 1);
}

// Warnings do not stop a read; without this handler libpng would print them to stderr.
void OnWarning(png_structp, png_const_charp) {}

// Adding 127 before dividing by 255 rounds to the nearest value: colour 200 at alpha 128 gives
// 25727 / 255 = 100. Alpha 0 clears the colour.
void PremultiplyRow(uint8_t* row, size_t bytes)
{
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        const unsigned alpha = row[i + 3];
        if (alpha == 255)
            continue;
        for (size_t c = 0; c < 3; ++c)
            row[i + c] = uint8_t((row[i + c] * alpha + 127) / 255);
    }
}

// The size and resolution from IHDR and pHYs, which come before the first image data.
bool ReadPngHeader(png_structp png, png_infop info, PngDecoded* out)
{
    // Must precede png_read_info, which checks IHDR against these limits. They bound each side
    // only, so the area is checked separately below.
    png_set_user_limits(png, kMaxGraphicsSide, kMaxGraphicsSide);
    png_set_read_fn(png, &out->input, ReadFromMemory);
    png_read_info(png, info);

    out->width = png_get_image_width(png, info);
    out->height = png_get_image_height(png, info);
    if (int64_t(out->width) * out->height > kMaxImagePixels) {
        std::strcpy(out->message, "the image has too many pixels");
        return false;
    }

    png_uint_32 resX = 0, resY = 0;
    int unit = PNG_RESOLUTION_UNKNOWN;
    // With an unknown unit pHYs gives only the shape of a pixel, so the default resolution stays.
    if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER && resX > 0 && resY > 0) {
        out->dpiX = resX * kInchesPerMetre;
        out->dpiY = resY * kInchesPerMetre;
        out->recordedDpi = true;
    }
    return true;
}

// Every row at once, at full size.
void ReadWholePng(png_structp png, PngDecoded* out)
{
    const size_t rowBytes = size_t(out->width) * 4;
    out->pixels.resize(rowBytes * out->height);
    out->rows.resize(out->height);
    for (uint32_t row = 0; row < out->height; ++row)
        out->rows[row] = out->pixels.data() + size_t(row) * rowBytes;
    // Runs all passes of an interlaced image itself, so this works for both kinds.
    png_read_image(png, out->rows.data());
    // The rows lie end to end without padding, so the whole buffer can be treated as one long row.
    PremultiplyRow(out->pixels.data(), out->pixels.size());
    out->pixelWidth = int(out->width);
    out->pixelHeight = int(out->height);
}

// Shrunk by the reduction. Rows of a plain image are read one at a time; an interlaced
// image completes its rows only in the last pass, so it is read whole first.
void ReadReducedPng(png_structp png, int passes, PngDecoded* out)
{
    PixelReducer& reducer = out->reducer.emplace(int(out->width), int(out->height), out->reduction);
    const size_t rowBytes = size_t(out->width) * 4;
    if (passes > 1) {
        // Leaves the full size and pixels in out; the assignments at the end replace them with the
        // reduced ones.
        ReadWholePng(png, out);
        for (uint32_t row = 0; row < out->height; ++row)
            reducer.AddRow(out->rows[row]);
        out->rows = {};
    } else {
        out->row.resize(rowBytes);
        for (uint32_t row = 0; row < out->height; ++row) {
            png_read_row(png, out->row.data(), nullptr);
            // Comes before the averaging, or the hidden colour of transparent pixels would tint
            // their neighbours in the block.
            PremultiplyRow(out->row.data(), rowBytes);
            reducer.AddRow(out->row.data());
        }
    }
    out->pixelWidth = reducer.OutputWidth();
    out->pixelHeight = reducer.OutputHeight();
    out->pixels = reducer.TakePixels();
}

// Reads the image as 8-bit premultiplied B, G, R, A rows. Only plain locals live in this
// frame.
bool ReadPng(png_structp png, png_infop info, PngDecoded* out)
{
    // An error in any libpng call below comes back here a second time, with the message already
    // set by OnError. The buffers belong to the caller's PngDecoded, so leaving now loses nothing.
    if (setjmp(png_jmpbuf(png)))
        return false;
    if (!ReadPngHeader(png, info, out))
        return false;
    if (out->reduction == 0)
        return true;

    // Together these bring every PNG form to four 8-bit channels: palettes, low-bit greys and
    // transparency entries are expanded, 16-bit samples scaled down, grey spread to three
    // channels, and opaque alpha added where there is none. They and the interlace handling must
    // be requested before png_read_update_info, which applies them to the row size.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row buffers are sized as width * 4, so a longer row from libpng would be written past
    // their end.
    if (png_get_rowbytes(png, info) != size_t(out->width) * 4) {
        std::strcpy(out->message, "unexpected pixel layout");
        return false;
    }
    if (out->reduction == 1)
        ReadWholePng(png, out);
    else
        ReadReducedPng(png, passes, out);
    return true;
}

// The reduction as the decoders take it: a power of two, at least 1.
int PowerOfTwoReduction(int reduction)
{
    // Comparing with half the reduction keeps the doubling from overflowing. A reduction of 7 goes
    // 1, 2, 4 and stops as 4 exceeds 3; zero and negative values give 1.
    int power = 1;
    while (power <= reduction / 2)
        power *= 2;
    return power;
}

// Reads the whole file into bytes; answers why it could not, or nothing.
std::string ReadPictureFile(const char* path, std::vector<uint8_t>& bytes)
{
    if (!path)
        return "no path";
    // Non-blocking, so a pipe or a device cannot hold the open; it is refused below anyway.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::string("cannot open the file: ") + std::strerror(errno);
    std::string error;
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        error = "not a regular file";
    else if (info.st_size > kMaxImageFileBytes)
        error = "the file is too large";
    else
        bytes.resize(size_t(info.st_size));
    // A read may return fewer bytes than asked, so it is repeated until the size found by fstat is
    // filled. Anything appended later is ignored.
    size_t done = 0;
    while (error.empty() && done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file has shrunk since fstat; going on would loop forever.
        if (got <= 0) {
            error = "cannot read the file";
            break;
        }
        done += size_t(got);
    }
    ::close(fd);
    return error;
}

}  // namespace

CImageSource CImageSource::CreateWithData(std::span<const uint8_t> data, int reduction)
{
    return Read(data, PowerOfTwoReduction(reduction), true);
}

CImageSource CImageSource::CreateWithFile(const char* path, int reduction)
{
    return ReadFile(path, PowerOfTwoReduction(reduction), true);
}

CImageSource CImageSource::MeasureData(std::span<const uint8_t> data)
{
    return Read(data, 0, false);
}

CImageSource CImageSource::MeasureFile(const char* path)
{
    return ReadFile(path, 0, false);
}

// The result carries only the error; an empty one means bytes holds the complete file.
CImageSource CImageSource::ReadBytes(const char* path, std::vector<uint8_t>& bytes)
{
    CImageSource source;
    source.m_error = ReadPictureFile(path, bytes);
    return source;
}

CImageSource CImageSource::ReadFile(const char* path, int reduction, bool pixels)
{
    std::vector<uint8_t> bytes;
    CImageSource failed = ReadBytes(path, bytes);
    return failed.m_error.empty() ? Read(bytes, reduction, pixels) : failed;
}

// Measures and decodes the same bytes, so the reduction chosen fits the picture decoded even if
// the file changes meanwhile.
CImageSource CImageSource::CreateToShow(const char* path, double shownWidth, double shownHeight)
{
    std::vector<uint8_t> bytes;
    CImageSource failed = ReadBytes(path, bytes);
    if (!failed.m_error.empty())
        return failed;
    const CImageSource measured = MeasureData(bytes);
    if (!measured.HasSize())
        return measured;
    return Read(bytes, ReductionToShow(measured.Width(), measured.Height(), shownWidth, shownHeight), true);
}

// For 4000 x 3000 shown at 900 x 600, a reduction of 4 leaves 1000 x 750, while 8 would leave a
// width of 500, so the answer is 4.
int CImageSource::ReductionToShow(int width, int height, double shownWidth, double shownHeight)
{
    // A size that is not a number shows nothing certain: the picture stays whole.
    if (std::isnan(shownWidth) || std::isnan(shownHeight))
        return 1;
    const double wantedWidth = std::max(shownWidth, 1.0);
    const double wantedHeight = std::max(shownHeight, 1.0);
    int reduction = 1;
    // The bound by the longer side ends the loop when the wanted size is a single pixel, which a
    // side rounded up never falls below.
    while (reduction * 2 <= std::max(width, height) && PixelReducer::ReducedSide(width, reduction * 2) >= wantedWidth &&
           PixelReducer::ReducedSide(height, reduction * 2) >= wantedHeight)
        reduction *= 2;
    return reduction;
}

CImageSource CImageSource::Read(std::span<const uint8_t> data, int reduction, bool pixels)
{
    // The length is checked first because png_sig_cmp reads eight bytes.
    if (data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0)
        return ReadPngData(data, reduction, pixels);
    if (IsJpegData(data))
        return FromDecoded(pixels ? DecodeJpeg(data, reduction) : ReadJpegHeader(data), reduction, pixels);
#ifndef PLV_IMAGE_PNG_JPEG_ONLY
    if (IsGifData(data))
        return FromDecoded(pixels ? DecodeGif(data, reduction) : ReadGifHeader(data), reduction, pixels);
    if (IsBmpData(data))
        return FromDecoded(pixels ? DecodeBmp(data, reduction) : ReadBmpHeader(data), reduction, pixels);
    if (IsTiffData(data))
        return FromDecoded(pixels ? DecodeTiff(data, reduction) : ReadTiffHeader(data), reduction, pixels);
#endif
    CImageSource source;
    source.m_error = "not a picture of a kind read here";
    return source;
}

CImageSource CImageSource::ReadPngData(std::span<const uint8_t> data, int reduction, bool pixels)
{
    CImageSource source;
    PngDecoded decoded;
    decoded.input.data = data;
    decoded.reduction = pixels ? reduction : 0;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoded, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers failure of either allocation; png is null if the first one failed.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        source.m_error = "out of memory";
        return source;
    }
    const bool read = ReadPng(png, info, &decoded);
    // Done on success and failure alike; the message and pixels live in decoded and outlast it.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        source.m_error = std::string("damaged PNG image: ") + decoded.message;
        return source;
    }
    // Pixels are adopted before the size is set, so a source whose image could not be held reports
    // no size either.
    if (pixels) {
        source.AdoptPixels(decoded.pixelWidth, decoded.pixelHeight, std::move(decoded.pixels));
        if (!source.HasImage())
            return source;
    }
    source.m_width = int(decoded.width);
    source.m_height = int(decoded.height);
    source.m_reduction = pixels ? reduction : 1;
    source.m_dpiX = decoded.dpiX;
    source.m_dpiY = decoded.dpiY;
    source.m_recordedDpi = decoded.recordedDpi;
    return source;
}

// Expects pixels already shrunk by reduction, which is only recorded here. Without a density the
// default resolution stays and is not marked as recorded.
CImageSource CImageSource::FromDecoded(DecodedPicture decoded, int reduction, bool pixels)
{
    CImageSource source;
    if (!decoded.error.empty()) {
        source.m_error = std::move(decoded.error);
        return source;
    }
    if (pixels) {
        source.AdoptPixels(decoded.pixelWidth, decoded.pixelHeight, std::move(decoded.pixels));
        if (!source.HasImage())
            return source;
    }
    source.m_width = decoded.width;
    source.m_height = decoded.height;
    source.m_reduction = pixels ? reduction : 1;
    if (decoded.hasDpi) {
        source.m_dpiX = decoded.dpiX;
        source.m_dpiY = decoded.dpiY;
        source.m_recordedDpi = true;
    }
    return source;
}

// On failure the image is empty and m_error set; callers test HasImage to stop there.
void CImageSource::AdoptPixels(int width, int height, std::vector<uint8_t> pixels)
{
    m_image = CGraphicsImage::AdoptPixels(width, height, std::move(pixels));
    if (m_image.IsEmpty())
        m_error = "the image cannot be held";
}
