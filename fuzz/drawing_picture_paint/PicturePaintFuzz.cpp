// Picture files of any bytes painted as a diagram's picture and as its texture fill, as a
// sheet paints them, into a small bitmap: the first input byte picks the recolouring,
// the alpha and the texture's mirroring. A picture the image filter loads paints (the
// answer 0) inside its frame and nowhere else, covering the frame's middle when the
// picture is opaque; one it cannot load paints nothing (a stand-in is asked for and
// there is none), and so does a texture of it. The texture's size follows the resolution
// the file records, however small or large; a tile shows the picture at that size, which
// for the largest pictures means decoding them whole, so those are stretched instead.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/geometry/Segments.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/rendering/Context.h"
#include "drawing/rendering/ImageFilter.h"
#include "drawing/rendering/RenderingEngine.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Picture.h"
#include "drawing/type/Shape.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"
#include "tests/drawing/support/PaintTestSupport.h"

using namespace Present::Drawing;

namespace {

constexpr float kPixel = 9525;  // logical units per pixel at 96 per inch
constexpr uint32_t kPictureId = 7;
constexpr int kSide = 64;
// Pictures past this many pixels are not tiled.
constexpr int64_t kMaxTiledPixels = int64_t(1) << 22;

Segments Square(float side)
{
    Segments path;
    path.AddMoveTo({0, 0});
    path.AddLineTo({side * kPixel, 0});
    path.AddLineTo({side * kPixel, side * kPixel});
    path.AddLineTo({0, side * kPixel});
    path.AddLineTo({0, 0});
    return path;
}

// Paints the 40-pixel square at (10, 10) with the shape as a diagram of the type.
int Paint(Shape& shape, plv_test::FakeView& view, uint16_t type, const Rect* frame,
          std::unique_ptr<CBitmapContext>& bitmap)
{
    bitmap = plv_test::FlippedBitmap(kSide, kSide);
    Present::Rendering::Context context(bitmap.get(), nullptr);
    context.SetDefaultDpi(96);
    CanvasEasel easel;
    easel.presentView = &view;
    PaintBox box;
    box.SetCanvasEasel(&easel);
    box._AttachContext(&context);
    PaintBrush brush(&shape, Present::Type::ClassTypeEnum<uint16_t>(type));
    brush._PrepareShape(&box);
    brush.SetLayout({0, 0, 40 * kPixel, 40 * kPixel});
    brush.SetGuideArea({0, 0, 40 * kPixel, 40 * kPixel}, 0);
    return box._DrawPath(Square(40), brush, {10 * kPixel, 10 * kPixel}, frame);
}

// Nothing painted outside the square; its middle covered when the picture is opaque.
void CheckPainted(const CBitmapContext& bitmap, bool opaque)
{
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (x < 10 || x >= 50 || y < 10 || y >= 50)
                FuzzCheck(plv_test::Pixel(bitmap, x, y) == 0);
    FuzzCheck(!opaque || plv_test::Pixel(bitmap, 30, 30) >> 24 == 0xFF);
}

bool IsOpaque(const Present::Rendering::Image& image)
{
    const std::vector<uint8_t> pixels = image.GetNative().CopyPixels();
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 0xFF)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFolder folder;
    if (size == 0 || !folder.Write("picture", data + 1, size - 1))
        return 0;
    const uint8_t choice = data[0];
    const std::wstring path = folder.WideFile("picture");
    plv_test::FakeView view;
    view.SetOwnFile(kPictureId, path);
    // The file is rewritten in place for every input: what was kept of the last one goes.
    const Present::Rendering::ImageFilter& filter = Present::Rendering::GetImageFilter();
    filter.ForgetPicture(kPictureId);
    const Present::Type::Size shown(40, 40);
    bool ownFile = false;
    const std::unique_ptr<Present::Rendering::Image> loaded = filter.LoadImageById(kPictureId, &view, ownFile, &shown);
    const bool loads = loaded != nullptr;
    std::unique_ptr<CBitmapContext> bitmap;

    Picture picture;
    picture.SetBinDataID(kPictureId);
    picture.SetRecolor(RecolorType(static_cast<uint8_t>(choice & 3)));
    picture.SetBrightness(choice & 4 ? 0.5f : 0);
    picture.SetContrast(choice & 8 ? -0.5f : 0);
    Shape pictured;
    pictured.SetPicture(&picture);
    const Rect frame(0, 0, 40 * kPixel, 40 * kPixel);
    FuzzCheck(Paint(pictured, view, 258, &frame, bitmap) == (loads ? 0 : PaintBox::kNoPicture));
    CheckPainted(*bitmap, loads && IsOpaque(*loaded));

    TextureFill texture;
    texture.SetPicture(&picture);
    texture.SetScale(choice & 16 ? 0.25f : 1, choice & 32 ? 3 : 1);
    texture.SetMirrorType(MirrorType(static_cast<uint8_t>(choice >> 6)));
    if (loads && loaded->GetWidth() * loaded->GetHeight() > kMaxTiledPixels)
        texture.SetPosition(TexturePosition(TexturePosition::Stretch));
    Fill fill;
    fill.SetType(FillType::Texture);
    fill.SetTextureFill(&texture);
    Shape filled;
    filled.SetFill(&fill);
    // A mirrored tile twice the size of a picture at the size caps cannot be made.
    const int painted = Paint(filled, view, 256, nullptr, bitmap);
    FuzzCheck(!loads ? painted == PaintBox::kNoPicture
                     : painted == 0 || ((choice >> 6) != 0 && painted == PaintBox::kNoPicture));
    return 0;
}
