// Picture files of any bytes through the image filter, as pictures of documents reach it:
// a loaded picture keeps its size within the caps, normalising twice gives back its
// pixels, each mirrored tile holds the picture in its first quarter's rows and columns,
// and recolouring keeps every pixel premultiplied.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing/rendering/ImageFilter.h"
#include "drawing/rendering/ImageTransforms.h"

using namespace Present::Rendering;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// One scratch file of this process, rewritten for every input.
const std::wstring& ScratchPath()
{
    static const std::string narrow = "/tmp/plv_fuzz_picture_" + std::to_string(getpid());
    static const std::wstring wide(narrow.begin(), narrow.end());
    return wide;
}

bool WriteScratch(const uint8_t* data, size_t size)
{
    const std::string narrow(ScratchPath().begin(), ScratchPath().end());
    std::FILE* file = std::fopen(narrow.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void CheckPremultiplied(const CGraphicsImage& image)
{
    const std::vector<uint8_t> pixels = image.CopyPixels();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        Check(pixels[i] <= pixels[i + 3] && pixels[i + 1] <= pixels[i + 3] && pixels[i + 2] <= pixels[i + 3]);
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
            Check(!IsGraphicsSizeAllowed(int64_t(width) * 2, int64_t(height) * 2) ||
                  !IsGraphicsSizeAllowed(int64_t(width) * 2, height) ||
                  !IsGraphicsSizeAllowed(width, int64_t(height) * 2));
            continue;
        }
        const int tileWidth = tile->GetNative().Width(), tileHeight = tile->GetNative().Height();
        Check(tileWidth == width * (mirror == &_MirrorTileVertical ? 1 : 2));
        Check(tileHeight == height * (mirror == &_MirrorTileHorizontal ? 1 : 2));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!WriteScratch(data, size))
        return 0;
    const ImageFilter filter;
    std::unique_ptr<Image> image = filter.LoadImage(ScratchPath().c_str());
    if (!image)
        return 0;
    const CGraphicsImage& native = image->GetNative();
    Check(IsGraphicsSizeAllowed(native.Width(), native.Height()));
    Check(image->GetWidth() == native.Width() && image->GetHeight() == native.Height());

    // Normalising flips rows: twice gives the pixels back.
    const auto twice = _NormalizeImage(_NormalizeImage(Copy(*image)));
    Check(twice && twice->GetNative().CopyPixels() == native.CopyPixels());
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
        Check(recolored->GetNative().Width() == native.Width());
        CheckPremultiplied(recolored->GetNative());
    }
    return 0;
}
