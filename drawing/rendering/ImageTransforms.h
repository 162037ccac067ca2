// Transforms of pictures: the vertical flip that readies a loaded picture for drawing,
// the mirrored tiles of textures, and recolouring.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/rendering/Image.h"

namespace Present::Rendering {

// Each consumes the given image and answers a new bitmap, or null when the given one is
// null or the new one cannot be made (past the graphics size caps).
// Same size (recorded and in pixels), the picture mirrored vertically.
std::unique_ptr<Image> _NormalizeImage(std::unique_ptr<Image> image);
// Twice as wide: the picture, then its horizontal mirror to the right.
std::unique_ptr<Image> _MirrorTileHorizontal(std::unique_ptr<Image> image);
// Twice as high: the picture and its vertical mirror.
std::unique_ptr<Image> _MirrorTileVertical(std::unique_ptr<Image> image);
// Twice as wide and high: the picture and its three mirrors.
std::unique_ptr<Image> _MirrorTileBoth(std::unique_ptr<Image> image);

struct RecolorSettings {
    // A RecolorType value.
    uint8_t kind = 0;
    // -1..1.
    float brightness = 0;
    float contrast = 0;
    uint8_t alpha = 255;
    // Packed ARGB, the target of Colorify.
    uint32_t colorify = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// Channels in and out; truncation toward zero, results clamped to 0..255.
void _BrightnessAndContrast(int& red, int& green, int& blue, float brightness, float contrast);
// Every pixel of some coverage recoloured by the kind and given the settings' alpha;
// transparent pixels stay. The picture as it was when its copy cannot be made.
CGraphicsImage _RecolorImage(const CGraphicsImage& picture, const RecolorSettings& settings);

}  // namespace Present::Rendering
