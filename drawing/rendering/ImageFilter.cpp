#include "drawing/rendering/ImageFilter.h"

#include <string>

#include "drawing/PresentUtilView.h"
#include "foundation/KwzFile.h"
#include "platform/image/CImageSource.h"

namespace Present::Rendering {

namespace {

constexpr float kUnrecordedDpi = 96;

// The decoded picture of the file, or none.
CImageSource LoadSource(const wchar_t* path)
{
    char utf8[1024];
    if (!path || !KwzPathToMultiByte(path, utf8, sizeof utf8))
        return CImageSource();
    return CImageSource::CreateWithFile(utf8);
}

}  // namespace

std::unique_ptr<Image> ImageFilter::LoadImage(const wchar_t* path) const
{
    const CImageSource source = LoadSource(path);
    if (!source.HasImage())
        return nullptr;
    const float dpiX = source.HasRecordedDpi() ? float(source.DpiX()) : 0;
    const float dpiY = source.HasRecordedDpi() ? float(source.DpiY()) : 0;
    return _NormalizeImage(std::make_unique<Bitmap>(source.Image(), source.Width(), source.Height(), dpiX, dpiY));
}

std::unique_ptr<Image> ImageFilter::LoadImageById(uint32_t id, Util::View* view, bool& ownFile) const
{
    if (id == 0 || !view)
        return nullptr;
    std::wstring path;
    ownFile = view->GetPicturePath(id, path) == Util::View::kOwnFile;
    return path.empty() ? nullptr : LoadImage(path.c_str());
}

bool ImageFilter::GetImageSize(const wchar_t* path, Type::Size& size, uint32_t unitsX, uint32_t unitsY) const
{
    const CImageSource source = LoadSource(path);
    if (!source.HasImage())
        return false;
    const float dpiX = source.HasRecordedDpi() ? float(source.DpiX()) : kUnrecordedDpi;
    const float dpiY = source.HasRecordedDpi() ? float(source.DpiY()) : kUnrecordedDpi;
    size.width = float(source.Width()) * float(unitsX) / dpiX;
    size.height = float(source.Height()) * float(unitsY) / dpiY;
    return true;
}

void ImageFilter::Recolor(Image& image, const RecolorSettings& settings) const
{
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

bool ImageFilter::ImageOperationH(const void*, uint8_t) const
{
    return true;
}

}  // namespace Present::Rendering
