/*
 * Redraws pictures into new bitmaps: flipped, laid out as mirrored texture tiles, or recoloured.
 * The flip and the tiles take ownership of an Image and wrap the new pixels in a Bitmap; its
 * recorded size is carried over apart from the pixel size, as the two may differ. Recolouring
 * works on a copied pixel buffer: RecolorPixel undoes the premultiplication, Recolor applies the
 * kind, and the result is stored under the new alpha. On failure the first group answers null,
 * while recolouring falls back to the picture it was given.
 */
#include "drawing/rendering/ImageTransforms.h"

#include <new>
#include <vector>

#include "drawing/type/ColorifyTable.h"
#include "drawing/type/DrawingEnums.h"
#include "drawing/type/PresentUtilMath.h"
#include "platform/graphics/CBitmapContext.h"

namespace Present::Rendering {

namespace {

using Drawing::RecolorType;

struct Mirror {
    bool horizontal;
    bool vertical;
};

std::unique_ptr<Image> MakeMirrorTile(std::unique_ptr<Image> image, Mirror mirror)
{
    if (!image)
        return nullptr;
    const CGraphicsImage& picture = image->GetNative();
    const int w = picture.Width(), h = picture.Height();
    auto bitmap = CBitmapContext::Create(mirror.horizontal ? 2 * w : w, mirror.vertical ? 2 * h : h);
    if (!bitmap)
        return nullptr;
    bitmap->DrawImage({0, 0, double(w), double(h)}, picture);
    if (mirror.horizontal) {
        // With x negated, the rectangle from -2w to -w lands on w to 2w, reversed. For w = 10 the
        // picture's left edge at -20 shows at 20 and its right edge at -10 shows at 10, touching
        // the first copy's right edge.
        bitmap->ScaleBy(-1, 1);
        bitmap->DrawImage({-2.0 * w, 0, double(w), double(h)}, picture);
    }
    if (mirror.vertical && mirror.horizontal) {
        // Scales accumulate: x is still negated from the step above, so this gives (1, -1) for the
        // plain column, and the next ScaleBy gives (-1, -1) for the corner mirrored both ways.
        bitmap->ScaleBy(-1, -1);
        bitmap->DrawImage({0, -2.0 * h, double(w), double(h)}, picture);
        bitmap->ScaleBy(-1, 1);
        bitmap->DrawImage({-2.0 * w, -2.0 * h, double(w), double(h)}, picture);
    } else if (mirror.vertical) {
        bitmap->ScaleBy(1, -1);
        bitmap->DrawImage({0, -2.0 * h, double(w), double(h)}, picture);
    }
    CGraphicsImage tile = bitmap->CreateImage();
    if (tile.IsEmpty())
        return nullptr;
    const int64_t width = image->GetWidth() * (mirror.horizontal ? 2 : 1);
    const int64_t height = image->GetHeight() * (mirror.vertical ? 2 : 1);
    return std::make_unique<Bitmap>(std::move(tile), width, height, image->GetHorizontalResolution(),
                                    image->GetVerticalResolution());
}

int Grey(int red, int green, int blue)
{
    return int(0.299f * float(red) + 0.587f * float(green) + 0.114f * float(blue));
}

// Expects straight channels in 0..255. Kinds that break go on to the settings' brightness and
// contrast at the end; Washout and BlackWhite return early so that no second adjustment follows
// theirs.
void Recolor(int& r, int& g, int& b, const RecolorSettings& settings, const Util::ColorifyTable& colorify)
{
    switch (settings.kind) {
        case RecolorType::Grayscale: r = g = b = Grey(r, g, b); break;
        case RecolorType::Sepia: {
            const int y = Grey(r, g, b);
            g = y;
            // From 213 on, 1.2 times the grey passes 255, so red is pinned there; 212 still gives
            // 254. A grey of 100 becomes 120, 100, 80.
            r = y >= 213 ? 255 : int(1.2f * float(y));
            b = y <= 1 ? 0 : int(0.8f * float(y));
            break;
        }
        // Fixed values stand in for the settings' brightness and contrast. Black goes to 90 by the
        // contrast, then to 205 by a shift of 115.
        case RecolorType::Washout: _BrightnessAndContrast(r, g, b, 0.7f, -0.7f); return;
        case RecolorType::BlackWhite:
            _BrightnessAndContrast(r, g, b, settings.brightness, settings.contrast);
            // Thresholding comes after the adjustment, so brightness and contrast decide which
            // pixels turn white. A grey of exactly 128 turns black.
            r = g = b = Grey(r, g, b) > 128 ? 255 : 0;
            return;
        case RecolorType::Colorify: {
            uint8_t red = uint8_t(r), green = uint8_t(g), blue = uint8_t(b);
            colorify.Apply(red, green, blue);
            r = red, g = green, b = blue;
            break;
        }
        default: break;
    }
    _BrightnessAndContrast(r, g, b, settings.brightness, settings.contrast);
}

// Pixels are premultiplied: the colour is recoloured as it shows at full coverage and
// stored premultiplied by the new alpha, so a translucent result is never brighter than
// its alpha allows.
void RecolorPixel(uint8_t* pixel, const RecolorSettings& settings, const Util::ColorifyTable& colorify)
{
    const int alpha = pixel[3];
    if (alpha == 0)
        return;
    // Rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. The cap handles a channel stored
    // larger than its alpha. Alpha 0 has left above, before this division.
    auto straight = [alpha](uint8_t c) { return alpha == 255 ? int(c) : std::min(255, (c * 255 + alpha / 2) / alpha); };
    int r = straight(pixel[2]), g = straight(pixel[1]), b = straight(pixel[0]);
    Recolor(r, g, b, settings, colorify);
    // The new alpha replaces the old one and is not scaled by it, so a half-covered edge pixel
    // ends up as opaque as a solid one.
    const int target = settings.alpha;
    auto premultiplied = [target](int c) { return uint8_t(target == 255 ? c : (c * target + 127) / 255); };
    pixel[0] = premultiplied(b);
    pixel[1] = premultiplied(g);
    pixel[2] = premultiplied(r);
    pixel[3] = uint8_t(target);
}

}  // namespace

std::unique_ptr<Image> _NormalizeImage(std::unique_ptr<Image> image)
{
    if (!image)
        return nullptr;
    // A picture decoded smaller than its recorded size keeps both: the flip works on the
    // pixels there are.
    const CGraphicsImage& native = image->GetNative();
    const int64_t width = native.IsEmpty() ? image->GetWidth() : native.Width();
    const int64_t height = native.IsEmpty() ? image->GetHeight() : native.Height();
    // Tested on the 64-bit sizes, before they are narrowed to int.
    if (!IsGraphicsSizeAllowed(width, height))
        return nullptr;
    auto bitmap = CBitmapContext::Create(int(width), int(height));
    if (!bitmap)
        return nullptr;
    // Together the two steps map y to height - y. Without the translation the negated rows would
    // fall outside the bitmap.
    bitmap->TranslateBy(0, double(height));
    bitmap->ScaleBy(1, -1);
    bitmap->DrawImage({0, 0, double(width), double(height)}, native);
    CGraphicsImage flipped = bitmap->CreateImage();
    if (flipped.IsEmpty())
        return nullptr;
    return std::make_unique<Bitmap>(std::move(flipped), image->GetWidth(), image->GetHeight(),
                                    image->GetHorizontalResolution(), image->GetVerticalResolution());
}

std::unique_ptr<Image> _MirrorTileHorizontal(std::unique_ptr<Image> image)
{
    return MakeMirrorTile(std::move(image), {true, false});
}

std::unique_ptr<Image> _MirrorTileVertical(std::unique_ptr<Image> image)
{
    return MakeMirrorTile(std::move(image), {false, true});
}

std::unique_ptr<Image> _MirrorTileBoth(std::unique_ptr<Image> image)
{
    return MakeMirrorTile(std::move(image), {true, true});
}

void _BrightnessAndContrast(int& red, int& green, int& blue, float brightness, float contrast)
{
    if (brightness == 0 && contrast == 0)
        return;
    int* channels[3] = {&red, &green, &blue};
    int offset = 0;
    if (contrast < 0) {
        // Negative contrast pulls channels toward 128: at -0.5, 0 becomes 64 and 200 becomes 164.
        for (int* c : channels)
            *c = Util::_FpTruncate(float(*c - 128) * (1 + contrast)) + 128;
        offset = 128 - Util::_FpTruncate(128 * (1 + contrast));
    } else if (contrast > 0) {
        // Positive contrast pushes channels toward the nearer end: at 0.5, 100 becomes 50 and 200
        // becomes 228.
        for (int* c : channels)
            *c = *c < 128 ? Util::_FpTruncate(float(*c) * (1 - contrast))
                          : 255 - Util::_FpTruncate(float(255 - *c) * (1 - contrast));
    }
    // offset is the value black has after the contrast step, so brightness is a share of the room
    // above it: offset 64 and brightness 0.5 shift by 95, and brightness 1 lifts black exactly to
    // 255.
    const int shift = Util::_FpTruncate(float(255 - offset) * brightness);
    for (int* c : channels) {
        *c += shift;
        Util::Math::WithinScope(*c, 0, 255);
    }
}

CGraphicsImage _RecolorImage(const CGraphicsImage& picture, const RecolorSettings& settings)
{
    std::vector<uint8_t> pixels;
    try {
        pixels = picture.CopyPixels();
    } catch (const std::bad_alloc&) {
        return picture;
    }
    if (pixels.empty())
        return picture;
    const Util::ColorifyTable colorify(settings.colorify);
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        RecolorPixel(&pixels[i], settings, colorify);
    const int width = picture.Width(), height = picture.Height();
    // Rows are packed without padding, as the loop's steps of four bytes assume. pixels is
    // declared before bitmap and so outlives the context made over it.
    auto bitmap = CBitmapContext::CreateWithData(pixels.data(), width, height, width * 4);
    if (!bitmap)
        return picture;
    CGraphicsImage recolored = bitmap->CreateImage();
    return recolored.IsEmpty() ? picture : recolored;
}

}  // namespace Present::Rendering
