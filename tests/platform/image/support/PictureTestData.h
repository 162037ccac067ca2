// GIF, BMP and TIFF data made for tests, written by the formats' own rules (GIF and TIFF
// through their libraries' writers, BMP byte by byte).
#pragma once

#include <gif_lib.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace plv_test {

// Appends the low bytes of value, lowest first: 0x0102 in 4 bytes becomes 02 01 00 00. At most 4
// bytes may be asked for, since a shift by 32 or more is undefined for this type. Negative numbers
// cast to uint32_t keep their two's complement form.
inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// What EncodeGif writes. The defaults describe a 4 x 2 image that fills its screen; a smaller
// image with left and top set covers just part of it.
struct GifSpec {
    int screenWidth = 4;
    int screenHeight = 2;
    int left = 0;
    int top = 0;
    int width = 4;
    int height = 2;
    // 0xRRGGBB, a power of two of them.
    std::vector<uint32_t> palette = {0x000000, 0xff0000, 0x00ff00, 0x0000ff};
    // width * height colour indices, row by row.
    std::vector<uint8_t> indices = {0, 1, 2, 3, 3, 2, 1, 0};
    // -1 for none.
    int transparent = -1;
    bool interlaced = false;
    // The palette as the image's own table rather than the screen's.
    bool localPalette = false;
    // When false, the file has a screen but no image.
    bool withImage = true;
};

// Output callback for the GIF writer. UserData is the vector given to EGifOpen, and returning the
// full length reports that everything was written.
inline int AppendGif(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// The calls follow the order of the blocks in the file, because the writer sends each one out as
// it is called: screen, transparency, image, rows, end. The indices must number width * height.
inline std::vector<uint8_t> EncodeGif(const GifSpec& spec)
{
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendGif, &error);
    std::vector<GifColorType> colours;
    for (uint32_t rgb : spec.palette)
        colours.push_back({GifByteType(rgb >> 16), GifByteType(rgb >> 8), GifByteType(rgb)});
    // The library accepts only a power of two of colours here and gives null for other counts.
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    // Transparency needs the 89a version. It is chosen before the screen descriptor because that
    // call writes the file's signature.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, spec.screenWidth, spec.screenHeight, 8, 0, spec.localPalette ? nullptr : map);
    if (spec.transparent >= 0) {
        // Zeroed, so the block asks for no delay and no disposal and carries just the transparent
        // index.
        GraphicsControlBlock control{};
        control.TransparentColor = spec.transparent;
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        // A graphics control block applies to the image that follows it, so it goes before the
        // image descriptor.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
    }
    if (spec.withImage) {
        EGifPutImageDesc(gif, spec.left, spec.top, spec.width, spec.height, spec.interlaced,
                         spec.localPalette ? map : nullptr);
        // A copy, because EGifPutLine takes a pointer to mutable pixels and the spec is const.
        std::vector<uint8_t> rows = spec.indices;
        // An interlaced image is written in its passes' row order.
        std::vector<int> order;
        // First row and row distance of the four passes. Eight rows are written in the order 0, 4,
        // 2, 6, 1, 3, 5, 7; two rows need only the first and last pass and come out as 0, 1.
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < (spec.interlaced ? 4 : 1); ++pass)
            for (int row = spec.interlaced ? start[pass] : 0; row < spec.height;
                 row += spec.interlaced ? step[pass] : 1)
                order.push_back(row);
        for (int row : order)
            EGifPutLine(gif, rows.data() + size_t(row) * size_t(spec.width), spec.width);
    }
    EGifCloseFile(gif, &error);
    // The writer keeps copies of the colour table, so this one is still ours to free after
    // closing.
    GifFreeMapObject(map);
    return out;
}

// A BMP with a 40-byte header. bitsPerPixel 1, 4 or 8 take a palette and indices; 16 takes
// 5-6-5 pixels named by bit fields; 24 takes 0xRRGGBB pixels; 32 takes 0xAARRGGBB ones.
struct BmpSpec {
    int width = 2;
    int height = 2;
    int bitsPerPixel = 24;
    // Changes only how the rows are stored; pixels lists the top row first either way.
    bool topDown = false;
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> palette = {};
    // Pixels per metre; 0 for none.
    int32_t perMetre = 0;
    // Goes into the header alone: the pixels are written uncompressed whatever it says, and 16-bit
    // pictures ignore it in favour of bit fields.
    uint32_t compression = 0;
};

// Writes the file header, the info header, then masks or palette, then the rows. The offsets are
// worked out first, since the headers name positions that come later. The spec must hold width *
// height pixels.
inline std::vector<uint8_t> EncodeBmp(const BmpSpec& spec)
{
    constexpr uint32_t kBitFields = 3;
    const bool bitFields = spec.bitsPerPixel == 16;
    // Rows are padded to whole groups of 4 bytes: 2 pixels of 24 bits are 48 bits, and (48 + 31) /
    // 32 * 4 gives 8 bytes.
    const uint32_t rowBytes = uint32_t((spec.width * spec.bitsPerPixel + 31) / 32 * 4);
    // The file header takes 14 bytes, the info header 40, the three masks 12 and each palette
    // entry 4. A plain 24-bit picture therefore begins at 54, and a 2 x 2 one is 54 + 16 = 70
    // bytes long.
    const uint32_t pixelOffset = 14 + 40 + (bitFields ? 12 : 0) + uint32_t(spec.palette.size()) * 4;
    std::vector<uint8_t> out = {'B', 'M'};
    PutLe(out, pixelOffset + rowBytes * uint32_t(spec.height), 4);
    PutLe(out, 0, 4);
    PutLe(out, pixelOffset, 4);
    PutLe(out, 40, 4);
    PutLe(out, uint32_t(spec.width), 4);
    // A negative height is the format's mark for rows stored from the top.
    PutLe(out, uint32_t(spec.topDown ? -spec.height : spec.height), 4);
    PutLe(out, 1, 2);
    PutLe(out, uint32_t(spec.bitsPerPixel), 2);
    PutLe(out, bitFields ? kBitFields : spec.compression, 4);
    PutLe(out, rowBytes * uint32_t(spec.height), 4);
    PutLe(out, uint32_t(spec.perMetre), 4);
    PutLe(out, uint32_t(spec.perMetre), 4);
    PutLe(out, uint32_t(spec.palette.size()), 4);
    PutLe(out, 0, 4);
    if (bitFields)
        for (uint32_t mask : {0xf800u, 0x07e0u, 0x001fu})
            PutLe(out, mask, 4);
    // Written lowest byte first, an entry becomes blue, green, red and a reserved byte, which the
    // mask keeps at zero.
    for (uint32_t rgb : spec.palette)
        PutLe(out, rgb & 0xffffff, 4);
    for (int stored = 0; stored < spec.height; ++stored) {
        // Rows are stored bottom first unless topDown is set: with a height of 2, stored row 0 is
        // picture row 1.
        const int row = spec.topDown ? stored : spec.height - 1 - stored;
        // Starts at zero, which fills the padding and lets the small depths below add their bits
        // with OR.
        std::vector<uint8_t> bytes(rowBytes, 0);
        for (int x = 0; x < spec.width; ++x) {
            // Small depths fill a byte from its high end: at 1 bit, pixel 9 is bit 6 of byte 1; at
            // 4 bits, an even x takes the upper half. From 16 bits up the value goes lowest byte
            // first, so 0xRRGGBB is stored blue, green, red.
            const uint32_t value = spec.pixels[size_t(row) * size_t(spec.width) + size_t(x)];
            if (spec.bitsPerPixel == 1)
                bytes[size_t(x / 8)] |= uint8_t((value & 1) << (7 - x % 8));
            else if (spec.bitsPerPixel == 4)
                bytes[size_t(x / 2)] |= uint8_t((value & 15) << (4 - 4 * (x % 2)));
            else if (spec.bitsPerPixel == 8)
                bytes[size_t(x)] = uint8_t(value);
            else
                for (int b = 0; b < spec.bitsPerPixel / 8; ++b)
                    bytes[size_t(x * spec.bitsPerPixel / 8 + b)] = uint8_t(value >> (8 * b));
        }
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// What EncodeTiff writes; pixels must hold width * height values.
struct TiffSpec {
    int width = 2;
    int height = 2;
    // 0xAARRGGBB, not premultiplied; written with unassociated alpha when alpha is set.
    std::vector<uint32_t> pixels;
    bool alpha = false;
    // Tiles of 16 x 16 instead of strips of one row.
    bool tiled = false;
    uint16_t compression = COMPRESSION_NONE;
    // A second directory follows, of one pixel of this colour, when set.
    bool secondDirectory = false;
    // Zero leaves the resolution tags out.
    float dpi = 0;
    // The pixels are written in the file's order; the tag tells how they are placed.
    uint16_t orientation = ORIENTATION_TOPLEFT;
};

// A growing file in memory for the writer.
struct TiffMemory {
    std::vector<uint8_t> bytes;
    // May lie past the end of bytes; the next write then fills the gap with zeros.
    toff_t offset = 0;
};

// Overwrites in place and grows the file only when the write reaches past its end, so going back
// to patch an earlier offset doesn't change the length.
inline tmsize_t TiffMemoryWrite(thandle_t handle, void* data, tmsize_t size)
{
    auto* file = static_cast<TiffMemory*>(handle);
    if (file->bytes.size() < file->offset + size_t(size))
        file->bytes.resize(file->offset + size_t(size));
    std::memcpy(file->bytes.data() + file->offset, data, size_t(size));
    file->offset += toff_t(size);
    return size;
}

inline tmsize_t TiffMemoryRead(thandle_t handle, void* data, tmsize_t size)
{
    auto* file = static_cast<TiffMemory*>(handle);
    // Gives what is left when less than size remains: at offset 8 of 10 bytes, a request for 4
    // returns 2. The inner min keeps the subtraction from wrapping when the offset is past the
    // end, where the count is 0.
    const size_t count =
        std::min(size_t(size), file->bytes.size() - std::min<size_t>(file->offset, file->bytes.size()));
    std::memcpy(data, file->bytes.data() + file->offset, count);
    file->offset += count;
    return tmsize_t(count);
}

// Moves the offset without touching the bytes, from the current place, the end or the start. A
// negative distance arrives as a large unsigned number and still lands right through wraparound.
inline toff_t TiffMemorySeek(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<TiffMemory*>(handle);
    file->offset = (whence == SEEK_CUR ? file->offset : whence == SEEK_END ? file->bytes.size() : 0) + offset;
    return file->offset;
}

// Nothing to release: the bytes belong to the caller and must outlive the TIFF handle, so they can
// be returned after TIFFClose.
inline int TiffMemoryClose(thandle_t)
{
    return 0;
}

inline toff_t TiffMemorySize(thandle_t handle)
{
    return static_cast<TiffMemory*>(handle)->bytes.size();
}

// Zero says that mapping is not available, which makes the library use the read and seek
// callbacks.
inline int TiffMemoryMap(thandle_t, void**, toff_t*)
{
    return 0;
}

inline void TiffMemoryUnmap(thandle_t, void*, toff_t) {}

// Writes one picture with its tags and closes its directory. The tags come before the pixel data
// because the library lays out strips or tiles from them. It may be called again on the same
// handle to add another directory.
inline void WriteTiffDirectory(TIFF* tiff, const TiffSpec& spec)
{
    const int channels = spec.alpha ? 4 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(spec.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(spec.height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, spec.compression);
    if (spec.alpha) {
        // Declares the fourth sample to be alpha that the colours are not multiplied by.
        const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    if (spec.orientation != ORIENTATION_TOPLEFT)
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, spec.orientation);
    if (spec.dpi > 0) {
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, spec.dpi);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, spec.dpi);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
    std::vector<uint8_t> samples;
    for (uint32_t argb : spec.pixels) {
        samples.insert(samples.end(), {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb)});
        if (spec.alpha)
            samples.push_back(uint8_t(argb >> 24));
    }
    if (spec.tiled) {
        constexpr uint32_t kTile = 16;
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
        std::vector<uint8_t> tile(size_t(kTile) * kTile * size_t(channels));
        for (uint32_t ty = 0; ty < uint32_t(spec.height); ty += kTile)
            for (uint32_t tx = 0; tx < uint32_t(spec.width); tx += kTile) {
                // Clears what the previous tile left, so the part of an edge tile outside the
                // picture is zero.
                std::fill(tile.begin(), tile.end(), 0);
                // Copies only the part inside the picture: for 20 x 18 pixels, the tile at (16,
                // 16) gets 4 columns of 2 rows.
                for (uint32_t y = ty; y < std::min(ty + kTile, uint32_t(spec.height)); ++y)
                    for (uint32_t x = tx; x < std::min(tx + kTile, uint32_t(spec.width)); ++x)
                        std::memcpy(&tile[((y - ty) * kTile + (x - tx)) * size_t(channels)],
                                    &samples[(size_t(y) * size_t(spec.width) + x) * size_t(channels)],
                                    size_t(channels));
                TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0);
            }
    } else {
        // One row per strip, so 18 rows make 18 strips.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
        for (int y = 0; y < spec.height; ++y)
            TIFFWriteScanline(tiff, &samples[size_t(y) * size_t(spec.width) * size_t(channels)], uint32_t(y), 0);
    }
    // Ends this directory and leaves the handle ready for the tags of a new one.
    TIFFWriteDirectory(tiff);
}

inline std::vector<uint8_t> EncodeTiff(const TiffSpec& spec)
{
    TiffMemory file;
    TIFF* tiff = TIFFClientOpen("test", "w", &file, TiffMemoryRead, TiffMemoryWrite, TiffMemorySeek, TiffMemoryClose,
                                TiffMemorySize, TiffMemoryMap, TiffMemoryUnmap);
    WriteTiffDirectory(tiff, spec);
    if (spec.secondDirectory) {
        TiffSpec second;
        second.width = 1;
        second.height = 1;
        // Without alpha the top byte is dropped and the samples 12 34 56 are stored.
        second.pixels = {0xff123456};
        WriteTiffDirectory(tiff, second);
    }
    TIFFClose(tiff);
    return file.bytes;
}

}  // namespace plv_test
