// Picture files of any bytes painted as a diagram's picture and as its texture fill, as a
// sheet paints them, into a small bitmap: the first input byte picks the recolouring,
// the alpha and the texture's mirroring. A picture the image filter loads paints (the
// answer 0), one it cannot load paints nothing (a stand-in is asked for and there is
// none), and so does a texture of it. The texture's size follows the resolution the
// file records, however small or large.
#include <cstdint>
#include <memory>
#include <string>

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
int Paint(Shape& shape, plv_test::FakeView& view, uint16_t type, const Rect* frame)
{
    const auto bitmap = plv_test::FlippedBitmap(64, 64);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFolder folder;
    if (size == 0 || !folder.Write("picture", data + 1, size - 1))
        return 0;
    const uint8_t choice = data[0];
    const std::wstring path = folder.WideFile("picture");
    const bool loads = Present::Rendering::GetImageFilter().LoadImage(path.c_str()) != nullptr;
    plv_test::FakeView view;
    view.SetOwnFile(kPictureId, path);

    Picture picture;
    picture.SetBinDataID(kPictureId);
    picture.SetRecolor(RecolorType(static_cast<uint8_t>(choice & 3)));
    picture.SetBrightness(choice & 4 ? 0.5f : 0);
    picture.SetContrast(choice & 8 ? -0.5f : 0);
    Shape pictured;
    pictured.SetPicture(&picture);
    const Rect frame(0, 0, 40 * kPixel, 40 * kPixel);
    FuzzCheck(Paint(pictured, view, 258, &frame) == (loads ? 0 : PaintBox::kNoPicture));

    TextureFill texture;
    texture.SetPicture(&picture);
    texture.SetScale(choice & 16 ? 0.25f : 1, choice & 32 ? 3 : 1);
    texture.SetMirrorType(MirrorType(static_cast<uint8_t>(choice >> 6)));
    Fill fill;
    fill.SetType(FillType::Texture);
    fill.SetTextureFill(&texture);
    Shape filled;
    filled.SetFill(&fill);
    // A mirrored tile twice the size of a picture at the size caps cannot be made.
    const int painted = Paint(filled, view, 256, nullptr);
    FuzzCheck(!loads ? painted == PaintBox::kNoPicture
                     : painted == 0 || ((choice >> 6) != 0 && painted == PaintBox::kNoPicture));
    return 0;
}
