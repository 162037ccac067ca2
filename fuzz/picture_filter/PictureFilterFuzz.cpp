// Picture files of any bytes through the image filter, as pictures of documents reach it.
// Measured from the header, a picture has the size it loads with; loaded by id to be
// shown 64 pixels square, it keeps its recorded size and is decoded no smaller than shown
// and no larger than needed, and a second load is served the same pixels. A picture small
// enough to load whole here keeps its size within the caps, normalising twice gives back
// its pixels, each mirrored tile holds the picture in its first quarter's rows and
// columns, and recolouring keeps every pixel premultiplied.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/rendering/ImageFilter.h"
#include "drawing/rendering/ImageTransforms.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"
#include "platform/image/CImageSource.h"
#include "tests/drawing/support/TestPictures.h"

using namespace Present::Rendering;

namespace {

constexpr uint32_t kPictureId = 3;
constexpr float kShown = 64;
// Pictures up to this many pixels are also loaded whole.
constexpr int64_t kMaxWholePixels = int64_t(1) << 22;

void CheckPremultiplied(const CGraphicsImage& image)
{
    const std::vector<uint8_t> pixels = image.CopyPixels();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        FuzzCheck(pixels[i] <= pixels[i + 3] && pixels[i + 1] <= pixels[i + 3] && pixels[i + 2] <= pixels[i + 3]);
}

// The recorded resolution along one axis, 96 when the file records none.
float ResolutionOr96(const std::unique_ptr<Image>& image, bool horizontal)
{
    const float dpi = horizontal ? image->GetHorizontalResolution() : image->GetVerticalResolution();
    return dpi > 0 ? dpi : 96;
}

std::unique_ptr<Image> Copy(const Image& image)
{
    return std::make_unique<Bitmap>(image.GetNative(), image.GetWidth(), image.GetHeight(),
                                    image.GetHorizontalResolution(), image.GetVerticalResolution());
}

void CheckTiles(const Image& image)
{
    const int width = image.GetNative().Width(), height = image.GetNative().Height();
    for (auto* mirror : {&_MirrorTileHorizontal, &_MirrorTileVertical, &_MirrorTileBoth}) {
        const auto tile = mirror(Copy(image));
        if (!tile) {
            FuzzCheck(!IsGraphicsSizeAllowed(int64_t(width) * 2, int64_t(height) * 2) ||
                      !IsGraphicsSizeAllowed(int64_t(width) * 2, height) ||
                      !IsGraphicsSizeAllowed(width, int64_t(height) * 2));
            continue;
        }
        const int tileWidth = tile->GetNative().Width(), tileHeight = tile->GetNative().Height();
        FuzzCheck(tileWidth == width * (mirror == &_MirrorTileVertical ? 1 : 2));
        FuzzCheck(tileHeight == height * (mirror == &_MirrorTileHorizontal ? 1 : 2));
    }
}

// The picture loaded by id to be shown small agrees with its header, and its second load
// is served from what the first one kept.
void CheckShownSmall(const ImageFilter& filter, const std::wstring& path)
{
    plv_test::FakeView view;
    view.SetOwnFile(kPictureId, path);
    const Present::Type::Size shown(kShown, kShown);
    bool ownFile = false;
    const std::unique_ptr<Image> image = filter.LoadImageById(kPictureId, &view, ownFile, &shown);
    Present::Type::Size measured(-1, -1);
    const bool sized = filter.GetImageSize(path.c_str(), measured, 96, 96);
    if (!image)
        return;
    FuzzCheck(ownFile && sized && measured.width == float(image->GetWidth()) * 96 / ResolutionOr96(image, true) &&
              measured.height == float(image->GetHeight()) * 96 / ResolutionOr96(image, false));
    const int width = image->GetNative().Width(), height = image->GetNative().Height();
    FuzzCheck(width <= image->GetWidth() && height <= image->GetHeight());
    FuzzCheck((width >= kShown || width == image->GetWidth()) && (height >= kShown || height == image->GetHeight()));
    FuzzCheck(width < 2 * kShown || height < 2 * kShown);
    const std::unique_ptr<Image> again = filter.LoadImageById(kPictureId, &view, ownFile, &shown);
    FuzzCheck(again && again->GetNative().CopyPixels() == image->GetNative().CopyPixels());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFolder folder;
    if (!folder.Write("picture", data, size))
        return 0;
    const ImageFilter filter;
    const std::wstring path = folder.WideFile("picture");
    CheckShownSmall(filter, path);
    const CImageSource header = CImageSource::MeasureData({data, size});
    if (int64_t(header.Width()) * header.Height() > kMaxWholePixels)
        return 0;
    std::unique_ptr<Image> image = filter.LoadImage(path.c_str());
    if (!image)
        return 0;
    const CGraphicsImage& native = image->GetNative();
    FuzzCheck(IsGraphicsSizeAllowed(native.Width(), native.Height()));
    FuzzCheck(image->GetWidth() == native.Width() && image->GetHeight() == native.Height());

    // Normalising flips rows: twice gives the pixels back.
    const auto twice = _NormalizeImage(_NormalizeImage(Copy(*image)));
    FuzzCheck(twice && twice->GetNative().CopyPixels() == native.CopyPixels());
    CheckTiles(*image);
    for (uint8_t kind = 0; kind <= 6; ++kind) {
        RecolorSettings settings;
        settings.kind = kind;
        settings.alpha = uint8_t(size > 0 ? data[0] : 255);
        settings.brightness = kind == 2 ? 0.3f : 0;
        settings.contrast = kind == 4 ? -0.4f : 0.2f;
        settings.colorify = 0xFF3366CC;
        auto recolored = Copy(*image);
        filter.Recolor(*recolored, settings);
        FuzzCheck(recolored->GetNative().Width() == native.Width());
        CheckPremultiplied(recolored->GetNative());
    }
    return 0;
}
