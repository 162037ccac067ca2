#include "platform/image/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/CGraphicsImage.h"
#include "platform/image/PixelReducer.h"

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

// Hands the picture's rows, top to bottom, to a reducer: the screen is transparent, and
// the image's rows are placed on it where it covers it. An index the colour table does
// not hold is drawn opaque black.
class ScreenRows {
public:
    ScreenRows(const GifImageDesc& image, const ColorMapObject& colours, int transparent, const DecodedPicture& out,
               int reduction)
        : m_image(image),
          m_colours(colours),
          m_transparent(transparent),
          m_height(out.height),
          m_right(std::min(out.width, image.Left + image.Width)),
          m_reducer(out.width, out.height, reduction),
          m_row(size_t(out.width) * 4)
    {
    }

    // The image's rows must come in picture order.
    void AddImageRow(int imageRow, const GifPixelType* indices)
    {
        const int y = m_image.Top + imageRow;
        AddBlankRowsBefore(y);
        if (y != m_next || y >= m_height)
            return;
        std::fill(m_row.begin(), m_row.end(), 0);
        uint8_t* pixel = m_row.data() + size_t(std::min(m_image.Left, m_right)) * 4;
        for (int x = m_image.Left; x < m_right; ++x, ++indices, pixel += 4) {
            if (*indices == m_transparent)
                continue;
            if (*indices < m_colours.ColorCount) {
                const GifColorType& colour = m_colours.Colors[*indices];
                pixel[0] = colour.Blue;
                pixel[1] = colour.Green;
                pixel[2] = colour.Red;
            }
            pixel[3] = 255;
        }
        m_reducer.AddRow(m_row.data());
        ++m_next;
    }

    void Finish(DecodedPicture& out)
    {
        AddBlankRowsBefore(m_height);
        out.pixelWidth = m_reducer.OutputWidth();
        out.pixelHeight = m_reducer.OutputHeight();
        out.pixels = m_reducer.TakePixels();
    }

private:
    void AddBlankRowsBefore(int y)
    {
        if (m_next >= std::min(y, m_height))
            return;
        std::fill(m_row.begin(), m_row.end(), 0);
        for (; m_next < std::min(y, m_height); ++m_next)
            m_reducer.AddRow(m_row.data());
    }

    const GifImageDesc& m_image;
    const ColorMapObject& m_colours;
    int m_transparent;
    int m_height;
    int m_right;
    PixelReducer m_reducer;
    std::vector<uint8_t> m_row;
    int m_next = 0;
};

// Reads the image's rows into the screen. A plain image's rows go on as they arrive; an
// interlaced one's completes its rows only in the last pass, so they are held, as
// indices, until then. Rows are made only as the data gives them.
bool ReadImage(GifReader& reader, ScreenRows& screen)
{
    const GifImageDesc& image = reader.File()->Image;
    if (image.Width == 0 || image.Height == 0)
        return true;
    std::vector<GifPixelType> line(size_t(image.Width));
    if (!image.Interlace) {
        for (int row = 0; row < image.Height; ++row) {
            if (DGifGetLine(reader.File(), line.data(), image.Width) != GIF_OK)
                return reader.Fail();
            screen.AddImageRow(row, line.data());
        }
        return true;
    }
    std::vector<std::vector<GifPixelType>> held(size_t(image.Height));
    for (int pass = 0; pass < 4; ++pass)
        for (int row = kPassStart[pass]; row < image.Height; row += kPassStep[pass]) {
            if (DGifGetLine(reader.File(), line.data(), image.Width) != GIF_OK)
                return reader.Fail();
            held[size_t(row)] = line;
        }
    for (int row = 0; row < image.Height; ++row)
        screen.AddImageRow(row, held[size_t(row)].data());
    return true;
}

// reduction 0 reads the headers alone.
DecodedPicture Run(std::span<const uint8_t> data, int reduction)
{
    DecodedPicture out;
    GifReader reader(data);
    int transparent = kNoTransparency;
    if (!reader.File() || !FindFirstImage(reader, transparent) || !ReadSize(reader, out)) {
        out = DecodedPicture{};
        out.error = reader.Error();
        return out;
    }
    if (reduction == 0)
        return out;
    const GifImageDesc& image = reader.File()->Image;
    const ColorMapObject* colours = image.ColorMap ? image.ColorMap : reader.File()->SColorMap;
    if (!colours) {
        reader.Fail("damaged GIF image: no colour table");
    } else {
        ScreenRows screen(image, *colours, transparent, out, reduction);
        if (ReadImage(reader, screen))
            screen.Finish(out);
    }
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

DecodedPicture DecodeGif(std::span<const uint8_t> data, int reduction)
{
    return Run(data, std::max(reduction, 1));
}

DecodedPicture ReadGifHeader(std::span<const uint8_t> data)
{
    return Run(data, 0);
}
