/*
 * Loads picture files into bitmaps, measures them and recolours them, and answers the designer's
 * requests with constants. Both loading paths convert the file name to UTF-8, decode through
 * CImageSource and end in Normalized; loading by id first asks the view for the path and then the
 * kept pictures for a match. Only that path reads or fills m_pictures.
 */
#include "drawing/rendering/ImageFilter.h"

#include <optional>
#include <string>

#include "drawing/PresentUtilView.h"
#include "foundation/KwzFile.h"
#include "platform/image/CImageSource.h"

namespace Present::Rendering {

namespace {

constexpr float kUnrecordedDpi = 96;

// The path as the picture reader takes it; false when it cannot be converted.
bool ToUtf8(const wchar_t* path, char (&utf8)[1024])
{
    return path && KwzPathToMultiByte(path, utf8, sizeof utf8);
}

// The decoded picture as a bitmap readied for drawing: the file's size and resolution
// (0 when it records none), whatever the size of the decoded pixels.
std::unique_ptr<Image> Normalized(const CImageSource& source)
{
    if (!source.HasImage())
        return nullptr;
    // An unrecorded resolution is passed on as 0 here, whereas GetImageSize puts 96 in its place
    // because it divides by it.
    const float dpiX = source.HasRecordedDpi() ? float(source.DpiX()) : 0;
    const float dpiY = source.HasRecordedDpi() ? float(source.DpiY()) : 0;
    return _NormalizeImage(std::make_unique<Bitmap>(source.Image(), source.Width(), source.Height(), dpiX, dpiY));
}

}  // namespace

std::unique_ptr<Image> ImageFilter::LoadImage(const wchar_t* path) const
{
    char utf8[1024];
    return ToUtf8(path, utf8) ? Normalized(CImageSource::CreateWithFile(utf8)) : nullptr;
}

std::unique_ptr<Image> ImageFilter::LoadImageById(uint32_t id, Util::View* view, bool& ownFile,
                                                  const Type::Size* shown) const
{
    if (id == 0 || !view)
        return nullptr;
    std::wstring path;
    // Set before the file is looked at, so the caller gets this answer even when the load then
    // fails and returns null.
    ownFile = view->GetPicturePath(id, path) == Util::View::kOwnFile;
    const std::optional<PictureCache::Source> source = PictureCache::Source::Of(path);
    char utf8[1024];
    if (!source || !ToUtf8(path.c_str(), utf8))
        return nullptr;
    // The id alone is not enough for a match: the source and the shown size go along, so a picture
    // kept from another file or shrunk too far is not reused.
    if (std::unique_ptr<Image> kept = m_pictures.Find(id, *source, shown))
        return kept;
    const CImageSource decoded =
        shown ? CImageSource::CreateToShow(utf8, shown->width, shown->height) : CImageSource::CreateWithFile(utf8);
    std::unique_ptr<Image> image = Normalized(decoded);
    // A failed decode is not kept, so the next request for the id tries the file again. The
    // reduction is stored too, for later loads to be judged against.
    if (image)
        m_pictures.Keep(id, *source, decoded.Reduction(), *image);
    return image;
}

bool ImageFilter::GetImageSize(const wchar_t* path, Type::Size& size, uint32_t unitsX, uint32_t unitsY) const
{
    char utf8[1024];
    if (!ToUtf8(path, utf8))
        return false;
    const CImageSource source = CImageSource::MeasureFile(utf8);
    if (!source.HasSize())
        return false;
    const float dpiX = source.HasRecordedDpi() ? float(source.DpiX()) : kUnrecordedDpi;
    const float dpiY = source.HasRecordedDpi() ? float(source.DpiY()) : kUnrecordedDpi;
    // Pixels over dots per inch give inches, then units: 300 pixels at 150 dpi with 72 units per
    // inch come to 144.
    size.width = float(source.Width()) * float(unitsX) / dpiX;
    size.height = float(source.Height()) * float(unitsY) / dpiY;
    return true;
}

void ImageFilter::Recolor(Image& image, const RecolorSettings& settings) const
{
    // Only the native picture is swapped, so width, height and resolution stay as they were.
    image._SetNative(_RecolorImage(image.GetNative(), settings));
}

void ImageFilter::Blur(Image&, uint32_t) const {}

Image* ImageFilter::ImageOperationA(const void*, uint32_t) const
{
    return nullptr;
}

Image* ImageFilter::ImageOperationB(const wchar_t*, int32_t, int32_t, uint32_t) const
{
    return nullptr;
}

bool ImageFilter::ImageOperationC(const void*, const void*, uint8_t) const
{
    return false;
}

bool ImageFilter::ImageOperationD(const void*, const void*, uint8_t) const
{
    return false;
}

bool ImageFilter::ImageOperationE(const void*, const void*, uint32_t) const
{
    return false;
}

bool ImageFilter::ImageOperationF(const void*, const void*, uint8_t, int32_t, int32_t, uint8_t) const
{
    return false;
}

bool ImageFilter::ImageOperationG(const void*, const void*, uint8_t, int32_t) const
{
    return false;
}

// Unlike the other yes-or-no requests above, this one answers true.
bool ImageFilter::ImageOperationH(const void*, uint8_t) const
{
    return true;
}

}  // namespace Present::Rendering
