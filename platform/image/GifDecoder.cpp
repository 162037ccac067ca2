#include "platform/image/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/CGraphicsImage.h"

namespace {

constexpr int kNoTransparency = -1;
// Rows of an interlaced image arrive in four passes: the first row and the step of each.
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};

struct GifInput {
    std::span<const uint8_t> data;
    size_t offset = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length)
{
    auto* input = static_cast<GifInput*>(gif->UserData);
    const size_t count = std::min(size_t(std::max(length, 0)), input->data.size() - input->offset);
    std::memcpy(out, input->data.data() + input->offset, count);
    input->offset += count;
    return int(count);
}

// An open file, closed when it goes.
class GifReader {
public:
    explicit GifReader(std::span<const uint8_t> data) : m_input{data}
    {
        int error = 0;
        m_gif = DGifOpen(&m_input, ReadFromMemory, &error);
        if (!m_gif)
            m_error = Explain(error);
    }
    ~GifReader()
    {
        if (m_gif)
            DGifCloseFile(m_gif, nullptr);
    }
    GifReader(const GifReader&) = delete;
    GifReader& operator=(const GifReader&) = delete;

    GifFileType* File() const { return m_gif; }
    const std::string& Error() const { return m_error; }
    bool Fail() { return Fail(Explain(m_gif->Error)); }
    bool Fail(std::string reason)
    {
        m_error = std::move(reason);
        return false;
    }

private:
    static std::string Explain(int code)
    {
        const char* text = GifErrorString(code);
        return std::string("damaged GIF image: ") + (text ? text : "unknown error");
    }

    GifInput m_input;
    GifFileType* m_gif = nullptr;
    std::string m_error;
};

bool WithinCaps(int64_t width, int64_t height)
{
    return width <= kMaxGraphicsSide && height <= kMaxGraphicsSide && width * height <= kMaxGraphicsPixels;
}

// The transparent index of a graphic control extension, or kNoTransparency.
int ReadExtension(GifReader& reader, int& transparent)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(reader.File(), &code, &block) == GIF_ERROR)
        return GIF_ERROR;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        GraphicsControlBlock control{};
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
    }
    while (block)
        if (DGifGetExtensionNext(reader.File(), &block) == GIF_ERROR)
            return GIF_ERROR;
    return GIF_OK;
}

// Skips the records before the first image and reads its descriptor; the transparent
// index of the control extension before it.
bool FindFirstImage(GifReader& reader, int& transparent)
{
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(reader.File(), &type) == GIF_ERROR)
            return reader.Fail();
        if (type == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(reader.File()) == GIF_OK || reader.Fail();
        if (type == TERMINATE_RECORD_TYPE)
            return reader.Fail("the GIF file holds no image");
        if (type == EXTENSION_RECORD_TYPE && ReadExtension(reader, transparent) == GIF_ERROR)
            return reader.Fail();
    }
}

// The picture is the logical screen; a file that gives the screen no size is the
// image's extent.
bool ReadSize(GifReader& reader, DecodedPicture& out)
{
    const GifFileType& gif = *reader.File();
    const GifImageDesc& image = gif.Image;
    if (image.Width < 0 || image.Height < 0 || image.Left < 0 || image.Top < 0)
        return reader.Fail("damaged GIF image: negative image size");
    const bool screenSized = gif.SWidth > 0 && gif.SHeight > 0;
    const int64_t width = screenSized ? gif.SWidth : int64_t(image.Left) + image.Width;
    const int64_t height = screenSized ? gif.SHeight : int64_t(image.Top) + image.Height;
    if (width <= 0 || height <= 0)
        return reader.Fail("the GIF image is empty");
    if (!WithinCaps(width, height) || !WithinCaps(image.Width, image.Height))
        return reader.Fail("the image has too many pixels");
    out.width = int(width);
    out.height = int(height);
    return true;
}

// The colour indices of the image, row by row in picture order.
bool ReadIndices(GifReader& reader, std::vector<GifPixelType>& indices)
{
    const GifImageDesc& image = reader.File()->Image;
    indices.resize(size_t(image.Width) * size_t(image.Height));
    if (indices.empty())
        return true;
    const auto readRow = [&](int row) {
        return DGifGetLine(reader.File(), indices.data() + size_t(row) * size_t(image.Width), image.Width) == GIF_OK;
    };
    for (int pass = 0; pass < (image.Interlace ? 4 : 1); ++pass)
        for (int row = image.Interlace ? kPassStart[pass] : 0; row < image.Height;
             row += image.Interlace ? kPassStep[pass] : 1)
            if (!readRow(row))
                return reader.Fail();
    return true;
}

// Places the image on a transparent screen. An index the colour table does not hold is
// drawn opaque black.
void Compose(const GifImageDesc& image, const ColorMapObject& colours, int transparent,
             const std::vector<GifPixelType>& indices, DecodedPicture& out)
{
    out.pixelWidth = out.width;
    out.pixelHeight = out.height;
    out.pixels.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    const int right = std::min(out.width, image.Left + image.Width);
    const int bottom = std::min(out.height, image.Top + image.Height);
    for (int y = image.Top; y < bottom; ++y) {
        const GifPixelType* index = indices.data() + size_t(y - image.Top) * size_t(image.Width);
        uint8_t* pixel = out.pixels.data() + (size_t(y) * size_t(out.width) + size_t(image.Left)) * 4;
        for (int x = image.Left; x < right; ++x, ++index, pixel += 4) {
            if (*index == transparent)
                continue;
            if (*index < colours.ColorCount) {
                const GifColorType& colour = colours.Colors[*index];
                pixel[0] = colour.Blue;
                pixel[1] = colour.Green;
                pixel[2] = colour.Red;
            }
            pixel[3] = 255;
        }
    }
}

DecodedPicture Run(std::span<const uint8_t> data, bool pixels)
{
    DecodedPicture out;
    GifReader reader(data);
    int transparent = kNoTransparency;
    if (!reader.File() || !FindFirstImage(reader, transparent) || !ReadSize(reader, out)) {
        out = DecodedPicture{};
        out.error = reader.Error();
        return out;
    }
    if (!pixels)
        return out;
    const GifImageDesc& image = reader.File()->Image;
    const ColorMapObject* colours = image.ColorMap ? image.ColorMap : reader.File()->SColorMap;
    std::vector<GifPixelType> indices;
    if (!colours)
        reader.Fail("damaged GIF image: no colour table");
    else if (ReadIndices(reader, indices))
        Compose(image, *colours, transparent, indices, out);
    if (!reader.Error().empty()) {
        out = DecodedPicture{};
        out.error = reader.Error();
    }
    return out;
}

}  // namespace

bool IsGifData(std::span<const uint8_t> data)
{
    return data.size() >= 6 &&
           (std::memcmp(data.data(), "GIF87a", 6) == 0 || std::memcmp(data.data(), "GIF89a", 6) == 0);
}

DecodedPicture DecodeGif(std::span<const uint8_t> data)
{
    return Run(data, true);
}

DecodedPicture ReadGifHeader(std::span<const uint8_t> data)
{
    return Run(data, false);
}
