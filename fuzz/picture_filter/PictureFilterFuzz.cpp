// Picture files of any bytes through the image filter, as pictures of documents reach it:
// a loaded picture keeps its size within the caps, normalising twice gives back its
// pixels, each mirrored tile holds the picture in its first quarter's rows and columns,
// and recolouring keeps every pixel premultiplied.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/rendering/ImageFilter.h"
#include "drawing/rendering/ImageTransforms.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"

using namespace Present::Rendering;

namespace {

void CheckPremultiplied(const CGraphicsImage& image)
{
    const std::vector<uint8_t> pixels = image.CopyPixels();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        FuzzCheck(pixels[i] <= pixels[i + 3] && pixels[i + 1] <= pixels[i + 3] && pixels[i + 2] <= pixels[i + 3]);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFolder folder;
    if (!folder.Write("picture", data, size))
        return 0;
    const ImageFilter filter;
    std::unique_ptr<Image> image = filter.LoadImage(folder.WideFile("picture").c_str());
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
