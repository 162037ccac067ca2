#include "platform/image/CImageSource.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/image/JpegDecoder.h"

namespace {

constexpr double kInchesPerMetre = 0.0254;

struct PngInput {
    std::span<const uint8_t> data;
    size_t offset = 0;
};

// Everything the reader fills in, kept outside the frame that libpng may jump back to, so
// the jump leaves no object with a destructor behind.
struct PngDecoded {
    PngInput input;
    char message[200] = {};
    uint32_t width = 0;
    uint32_t height = 0;
    double dpiX = kDefaultImageDpi;
    double dpiY = kDefaultImageDpi;
    bool recordedDpi = false;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (input->data.size() - input->offset < length)
        png_error(png, "the data ends before the image does");
    std::memcpy(out, input->data.data() + input->offset, length);
    input->offset += length;
}

void OnError(png_structp png, png_const_charp message)
{
    auto* decoded = static_cast<PngDecoded*>(png_get_error_ptr(png));
    std::strncpy(decoded->message, message, sizeof decoded->message - 1);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Reads the image as 8-bit B, G, R, A rows. Only plain locals live in this frame.
bool ReadPng(png_structp png, png_infop info, PngDecoded* out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;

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
    if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER && resX > 0 && resY > 0) {
        out->dpiX = resX * kInchesPerMetre;
        out->dpiY = resY * kInchesPerMetre;
        out->recordedDpi = true;
    }

    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(out->width) * 4) {
        std::strcpy(out->message, "unexpected pixel layout");
        return false;
    }

    out->pixels.resize(size_t(out->width) * out->height * 4);
    out->rows.resize(out->height);
    for (uint32_t row = 0; row < out->height; ++row)
        out->rows[row] = out->pixels.data() + size_t(row) * out->width * 4;
    png_read_image(png, out->rows.data());
    return true;
}

void Premultiply(std::vector<uint8_t>& pixels)
{
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        if (alpha == 255)
            continue;
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = uint8_t((pixels[i + c] * alpha + 127) / 255);
    }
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
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        error = "not a regular file";
    else if (info.st_size > kMaxImageFileBytes)
        error = "the file is too large";
    else
        bytes.resize(size_t(info.st_size));
    size_t done = 0;
    while (error.empty() && done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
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

CImageSource CImageSource::CreateWithData(std::span<const uint8_t> data)
{
    if (IsJpegData(data))
        return CreateWithJpeg(data);
    CImageSource source;
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
        source.m_error = "not a PNG or JPEG image";
        return source;
    }

    PngDecoded decoded;
    decoded.input.data = data;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoded, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        source.m_error = "out of memory";
        return source;
    }
    const bool read = ReadPng(png, info, &decoded);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        source.m_error = std::string("damaged PNG image: ") + decoded.message;
        return source;
    }

    Premultiply(decoded.pixels);
    source.m_image = CGraphicsImage::AdoptPixels(int(decoded.width), int(decoded.height), std::move(decoded.pixels));
    if (source.m_image.IsEmpty()) {
        source.m_error = "the image cannot be held";
        return source;
    }
    source.m_dpiX = decoded.dpiX;
    source.m_dpiY = decoded.dpiY;
    source.m_recordedDpi = decoded.recordedDpi;
    return source;
}

CImageSource CImageSource::CreateWithJpeg(std::span<const uint8_t> data)
{
    CImageSource source;
    JpegImage decoded = DecodeJpeg(data);
    if (!decoded.error.empty()) {
        source.m_error = std::move(decoded.error);
        return source;
    }
    source.m_image = CGraphicsImage::AdoptPixels(decoded.width, decoded.height, std::move(decoded.pixels));
    if (source.m_image.IsEmpty()) {
        source.m_error = "the image cannot be held";
        return source;
    }
    if (decoded.hasDpi) {
        source.m_dpiX = decoded.dpiX;
        source.m_dpiY = decoded.dpiY;
        source.m_recordedDpi = true;
    }
    return source;
}

CImageSource CImageSource::CreateWithFile(const char* path)
{
    CImageSource source;
    std::vector<uint8_t> bytes;
    source.m_error = ReadPictureFile(path, bytes);
    if (!source.m_error.empty())
        return source;
    return CreateWithData(bytes);
}
