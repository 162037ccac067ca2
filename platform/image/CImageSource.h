// Decodes a picture file, held in memory or read from a path, into an image, with its
// pixel size and resolution; or reads only the size and resolution from its header.
#pragma once

#include "platform/graphics/CGraphicsImage.h"
#include "platform/image/DecodedPicture.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Decoded pictures are bounded, so a small hostile file cannot claim memory without end:
// neither side may exceed kMaxGraphicsSide and the area may not exceed kMaxImagePixels.
inline constexpr int64_t kMaxImagePixels = kMaxGraphicsPixels;
// Largest picture file read from a path.
inline constexpr int64_t kMaxImageFileBytes = int64_t(64) << 20;

// Resolution reported when the file records none.
inline constexpr double kDefaultImageDpi = 72.0;

class CImageSource {
public:
    // Decodes PNG data (every colour type and bit depth, interlaced or not; transparency
    // kept), JPEG data (opaque), GIF data (its first image, transparency kept), BMP data
    // (uncompressed and bit-field forms) or TIFF data (its first directory). Damaged,
    // truncated or oversized data gives no image and an explanation. The preview plug-in's
    // build reads PNG and JPEG alone.
    //
    // With a reduction above 1 the image is the picture shrunk by that factor along each
    // axis (each side divided by it, rounded up; each pixel the mean of the block it
    // covers). The reduction is rounded down to a power of two. JPEG data is decoded at
    // the smaller size directly; PNG (unless interlaced), GIF and TIFF pictures are shrunk
    // as their rows arrive and never hold their full-size pixels; a BMP picture is read
    // whole (its file is as large as its pixels) and shrunk a row at a time. The size and
    // resolution stay the picture's own.
    static CImageSource CreateWithData(std::span<const uint8_t> data, int reduction = 1);
    // Reads and decodes the file at path (UTF-8). Only a regular file of at most
    // kMaxImageFileBytes is read; it is opened read-only and never waited on.
    static CImageSource CreateWithFile(const char* path, int reduction = 1);
    // Reads the file once and decodes it at ReductionToShow of its size.
    static CImageSource CreateToShow(const char* path, double shownWidth, double shownHeight);
    // The largest power-of-two reduction that leaves both sides of a width x height
    // picture at least the shown size (taken as at least one pixel); 1 when none does.
    static int ReductionToShow(int width, int height, double shownWidth, double shownHeight);
    // The size and resolution from the header alone, without decoding the pixels: no
    // image. Sizes that decoding would refuse are refused alike.
    static CImageSource MeasureData(std::span<const uint8_t> data);
    static CImageSource MeasureFile(const char* path);

    bool HasImage() const { return !m_image.IsEmpty(); }
    const CGraphicsImage& Image() const { return m_image; }
    // Whether the size was read: the header was sound.
    bool HasSize() const { return m_width > 0; }
    // The picture's size in pixels, as the file records it, whatever the reduction; 0
    // when it was not read.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Dots per inch along each axis: the file's own (a PNG's pixel size in metres, a JPEG's
    // density per inch or centimetre), else kDefaultImageDpi.
    double DpiX() const { return m_dpiX; }
    double DpiY() const { return m_dpiY; }
    // Whether the file recorded its resolution.
    bool HasRecordedDpi() const { return m_recordedDpi; }
    // The factor the image was shrunk by.
    int Reduction() const { return m_reduction; }
    // Why there is no image (or, for a measure, no size); empty otherwise.
    const std::string& Error() const { return m_error; }

private:
    static CImageSource Read(std::span<const uint8_t> data, int reduction, bool pixels);
    // The file's bytes, or an error.
    static CImageSource ReadBytes(const char* path, std::vector<uint8_t>& bytes);
    static CImageSource ReadPngData(std::span<const uint8_t> data, int reduction, bool pixels);
    // The image of another kind's decoder; pixels already shrunk by the reduction.
    static CImageSource FromDecoded(DecodedPicture decoded, int reduction, bool pixels);
    static CImageSource ReadFile(const char* path, int reduction, bool pixels);
    // Takes over decoded rows of the given size; an error when they cannot be held.
    void AdoptPixels(int width, int height, std::vector<uint8_t> pixels);

    CGraphicsImage m_image;
    int m_width = 0;
    int m_height = 0;
    double m_dpiX = kDefaultImageDpi;
    double m_dpiY = kDefaultImageDpi;
    bool m_recordedDpi = false;
    int m_reduction = 1;
    std::string m_error;
};
