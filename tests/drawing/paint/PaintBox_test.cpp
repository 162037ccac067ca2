// Paths painted through the paint box into a window-like bitmap (y down) at 96 units per
// inch, so one render unit is one pixel: fills of every kind, pictures, textures,
// shadows, and what is refused.
#include "drawing/paint/PaintBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "drawing/geometry/Segments.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/rendering/Context.h"
#include "drawing/rendering/RenderingEngine.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Format3D.h"
#include "drawing/type/Line.h"
#include "drawing/type/Picture.h"
#include "drawing/type/Shadow.h"
#include "drawing/type/Shape.h"
#include "tests/drawing/support/PaintTestSupport.h"

using namespace Present::Drawing;
using plv_test::IsNear;
using plv_test::Pixel;
using Present::Type::ClassTypeEnum;
using Present::Type::Color;

namespace {

// One inch is 96 * 9525 = 914400 logical units. Tests write lengths as pixels times kPixel: the
// 40-pixel square has sides of 381000.
constexpr float kPixel = 9525;  // logical units per pixel at 96 per inch
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// A square of side pixels at (0, 0), closed.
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

// The box is handed the easel and the context by address, so both are members declared before it:
// they exist when the constructor wires them up and outlive the box. The bitmap comes before the
// context for the same reason.
struct PaintFixture : testing::Test {
    PaintFixture() : bitmap(plv_test::FlippedBitmap(80, 80)), context(bitmap.get(), nullptr)
    {
        context.SetDefaultDpi(96);
        easel.presentView = &view;
        box.SetCanvasEasel(&easel);
        box._AttachContext(&context);
        fill.SetSolidColor(std::make_unique<Color>(kRed));
        shape.SetFill(&fill);
    }

    // Paints the 40-pixel square at (10, 10) with the shape as a diagram of the type.
    int Paint(uint16_t type = 256, const Rect* frame = nullptr)
    {
        // The brush is built and prepared anew on each call, so whatever a test changed in the
        // shape, its fill, line or shadow since the last call counts. The picture tests pass type
        // 258 instead of 256.
        PaintBrush brush(&shape, ClassTypeEnum<uint16_t>(type));
        brush._PrepareShape(&box);
        const Segments path = Square(40);
        brush.SetLayout({0, 0, 40 * kPixel, 40 * kPixel});
        brush.SetGuideArea({0, 0, 40 * kPixel, 40 * kPixel}, 0);
        // Path, layout and guide area all start at (0, 0); the offset moves the painting, so the
        // square covers pixels 10 to 50 both ways.
        return box._DrawPath(path, brush, {10 * kPixel, 10 * kPixel}, frame);
    }

    std::unique_ptr<CBitmapContext> bitmap;
    Present::Rendering::Context context;
    plv_test::FakeView view;
    CanvasEasel easel;
    PaintBox box;
    Fill fill;
    Shape shape;
};

}  // namespace

TEST_F(PaintFixture, SolidFillInsideItsPolygonOnlyAndA3DFormatChangesNothing)
{
    Format3D format;
    shape.Set3DFormat(&format);
    EXPECT_EQ(Paint(), 0);
    EXPECT_EQ(Pixel(*bitmap, 30, 30), kRed);
    EXPECT_EQ(Pixel(*bitmap, 8, 30), 0u);
    EXPECT_EQ(Pixel(*bitmap, 52, 52), 0u);
    EXPECT_EQ(box._LogicalToRenderX(kPixel), 1);
}

TEST_F(PaintFixture, AnEmptyPathPaintsNothingAndLeavesNoClip)
{
    PaintBrush brush(&shape, ClassTypeEnum<uint16_t>(256));
    brush._PrepareShape(&box);
    // The fill and line passes can be called without _DrawPath, so each of the three must give
    // this answer itself. A save depth of 0 means that whatever state they saved was restored.
    EXPECT_EQ(box._DrawPath(Segments(), brush, {}), PaintBox::kNothingToPaint);
    EXPECT_EQ(box._DrawPathFill(Segments(), brush, {}), PaintBox::kNothingToPaint);
    EXPECT_EQ(box._DrawPathLine(Segments(), brush, {}), PaintBox::kNothingToPaint);
    EXPECT_EQ(bitmap->SaveDepth(), 0);
}

TEST_F(PaintFixture, HatchShowsBothColoursUpright)
{
    HatchFill hatch;
    hatch.SetStyle(HatchStyle(50));  // LargeCheckerBoard: 4 x 4 blocks, foreground top left
    hatch.SetForegroundColor(std::make_unique<Color>(kBlack));
    hatch.SetBackgroundColor(std::make_unique<Color>(kWhite));
    fill.SetType(FillType::Hatch);
    fill.SetHatchFill(&hatch);
    EXPECT_EQ(Paint(), 0);
    // Tiles start at the frame's corner, 9.5.
    EXPECT_EQ(Pixel(*bitmap, 11, 11), kBlack);
    // With 4-pixel blocks from 9.5, the first black block ends at 13.5. So 11 falls in it and 15
    // in the white one beside it; (15, 15) is one block on along both axes and black again.
    EXPECT_EQ(Pixel(*bitmap, 15, 11), kWhite);
    EXPECT_EQ(Pixel(*bitmap, 11, 15), kWhite);
    EXPECT_EQ(Pixel(*bitmap, 15, 15), kBlack);
    EXPECT_EQ(Pixel(*bitmap, 5, 5), 0u) << "clipped to the polygon";
}

TEST_F(PaintFixture, LinearGradientEnds)
{
    GradientFill gradient;
    gradient.SetStopCount(2);
    gradient.SetStop(0, std::make_unique<Color>(kRed), 0, 0);
    gradient.SetStop(1, std::make_unique<Color>(kBlue), 1, 0);
    fill.SetType(FillType::Gradient);
    fill.SetGradientFill(&gradient);
    EXPECT_EQ(Paint(), 0);
    // Columns 10 and 49 are the first and last of the square. A pixel's centre lies half a pixel
    // inside, 0.5 / 40 of the ramp or about 3 of 255 steps off the end colour, hence a tolerance
    // rather than equality.
    EXPECT_TRUE(IsNear(Pixel(*bitmap, 10, 30), kRed, 16));
    EXPECT_TRUE(IsNear(Pixel(*bitmap, 49, 30), kBlue, 16));
    EXPECT_EQ(Pixel(*bitmap, 55, 30), 0u);
    gradient.SetType(GradientType(4));
    // The first painting is still in the bitmap, so only the answer and the save depth can show
    // what the second call did.
    EXPECT_EQ(Paint(), PaintBox::kNothingToPaint);
    EXPECT_EQ(bitmap->SaveDepth(), 0) << "an unknown kind leaves no clip";
}

TEST_F(PaintFixture, SubstitutePictureCentredInItsPlaceholderOwnPictureStretched)
{
    // The picture is 4 wide and 2 high with a different colour in each quarter: red and green
    // above, blue and white below. A flipped or mirrored picture would therefore show in the
    // corner samples.
    const plv_test::TestFile file("picture.png", plv_test::EncodeTestPng(plv_test::AsymmetricPicture()));
    Picture picture;
    picture.SetBinDataID(9);
    shape.SetFill(nullptr);
    shape.SetPicture(&picture);
    const Rect frame(0, 0, 40 * kPixel, 40 * kPixel);

    view.SetSubstitute(9, file.WidePath());
    EXPECT_EQ(Paint(258, &frame), 0);
    // The 4 x 2 picture in the middle of 10..50: at (28, 29).
    EXPECT_EQ(Pixel(*bitmap, 28, 29), kRed);
    EXPECT_EQ(Pixel(*bitmap, 31, 29), kGreen);
    EXPECT_EQ(Pixel(*bitmap, 28, 30), kBlue);
    EXPECT_GT(Pixel(*bitmap, 20, 20) >> 24, 0x20u) << "on the placeholder's diagonal";
    EXPECT_LE(Pixel(*bitmap, 20, 20) >> 24, 0x40u);

    // A fresh bitmap removes the placeholder. The context must then be rebuilt on it, given its
    // dpi again and attached before the next Paint.
    bitmap = plv_test::FlippedBitmap(80, 80);
    context = Present::Rendering::Context(bitmap.get(), nullptr);
    context.SetDefaultDpi(96);
    box._AttachContext(&context);
    view.SetOwnFile(9, file.WidePath());
    EXPECT_EQ(Paint(258, &frame), 0);
    // Stretched over 40 by 40 pixels, each picture pixel becomes 10 wide and 20 high, so samples 2
    // or 3 pixels from the corners show the four quarters.
    EXPECT_EQ(Pixel(*bitmap, 12, 12), kRed);
    EXPECT_EQ(Pixel(*bitmap, 47, 12), kGreen);
    EXPECT_EQ(Pixel(*bitmap, 12, 47), kBlue);
    EXPECT_EQ(Pixel(*bitmap, 47, 47), kWhite);

    view.SetOwnFile(9, L"/nonexistent/picture.png");
    EXPECT_EQ(Paint(258, &frame), PaintBox::kNoPicture) << "no broken picture either";
}

// 8 KB of PNG claiming 8192 x 8191 black one-bit pixels (268 MB decoded), found by
// fuzzing, behind an input byte that asks for no adjustment: shown in a 40-pixel frame
// and as a texture stretched over one, it is decoded only as large as it shows there.
TEST_F(PaintFixture, ALargePictureFoundByFuzzingPaintsFromASmallDecoding)
{
    const std::vector<uint8_t> input =
        PlvReadFile(PlvSourceTree() / "tests" / "drawing" / "data" / "paint-choice-0-one-bit-black-8192x8191.bin");
    // Size and first byte are asserted because the picture file is written without that byte: 1
    // byte of choice and 8228 bytes of PNG make 8229.
    ASSERT_EQ(input.size(), 8229u);
    ASSERT_EQ(input[0], 0);
    const plv_test::TestFile file("large.png", {input.begin() + 1, input.end()});
    const Present::Rendering::ImageFilter& filter = Present::Rendering::GetImageFilter();
    // The image filter is shared beyond this test, so its entry for 11 is dropped first and only
    // the growth in kept bytes is measured.
    filter.ForgetPicture(11);
    const size_t keptBefore = filter.KeptBytes();
    Picture picture;
    picture.SetBinDataID(11);
    view.SetOwnFile(11, file.WidePath());
    shape.SetFill(nullptr);
    shape.SetPicture(&picture);
    const Rect frame(0, 0, 40 * kPixel, 40 * kPixel);
    EXPECT_EQ(Paint(258, &frame), 0);
    EXPECT_EQ(Pixel(*bitmap, 11, 11), kBlack);
    EXPECT_EQ(Pixel(*bitmap, 48, 48), kBlack);
    EXPECT_EQ(Pixel(*bitmap, 51, 30), 0u) << "nothing outside the frame";
    // The limit is 16384 bytes, a 64 by 64 picture at 4 bytes a pixel; the 40-pixel frame needs
    // 6400. Both counts are unsigned, so a total below keptBefore would wrap to a huge number and
    // fail here as well.
    EXPECT_LE(filter.KeptBytes() - keptBefore, size_t(64 * 64 * 4));

    TextureFill texture;
    texture.SetPicture(&picture);
    texture.SetPosition(TexturePosition(TexturePosition::Stretch));
    texture.SetScale(1, 1);
    fill.SetType(FillType::Texture);
    fill.SetTextureFill(&texture);
    // With the shape's own picture removed, the black must come through the texture fill. The
    // baseline stays the first one, so picture and texture together have to keep within the 16384
    // bytes.
    shape.SetPicture(nullptr);
    shape.SetFill(&fill);
    bitmap = plv_test::FlippedBitmap(80, 80);
    context = Present::Rendering::Context(bitmap.get(), nullptr);
    context.SetDefaultDpi(96);
    box._AttachContext(&context);
    EXPECT_EQ(Paint(), 0);
    EXPECT_EQ(Pixel(*bitmap, 30, 30), kBlack);
    EXPECT_EQ(Pixel(*bitmap, 5, 5), 0u);
    EXPECT_LE(filter.KeptBytes() - keptBefore, size_t(64 * 64 * 4));
}

TEST_F(PaintFixture, TexturesTileUprightAndMirror)
{
    const plv_test::TestFile file("texture.png", plv_test::EncodeTestPng(plv_test::AsymmetricPicture()));
    Picture picture;
    picture.SetBinDataID(3);
    view.SetOwnFile(3, file.WidePath());
    TextureFill texture;
    texture.SetPicture(&picture);
    texture.SetScale(1, 1);
    // No recorded resolution: 96 per inch, one picture pixel per render unit. Tiles from
    // 9.5 - 0.5 = 9, on whole pixels.
    texture.SetOffset(-0.5f * kPixel, -0.5f * kPixel);
    fill.SetType(FillType::Texture);
    fill.SetTextureFill(&texture);
    EXPECT_EQ(Paint(), 0);
    // Counted from 9, pixel 10 is picture column 1 in the red half and 11 is column 2 in the green
    // half. Rows repeat every 2 pixels: 9 and 11 show the upper row, 10 the lower one with blue
    // and white.
    EXPECT_EQ(Pixel(*bitmap, 10, 11), kRed);
    EXPECT_EQ(Pixel(*bitmap, 11, 11), kGreen);
    EXPECT_EQ(Pixel(*bitmap, 10, 10), kBlue);
    EXPECT_EQ(Pixel(*bitmap, 11, 10), kWhite);

    // Mirrored tiles alternate: columns 0 1 2 3, then 3 2 1 0 from x 13. So 13 is green and 16
    // red, where plain tiling would give red and green.
    texture.SetMirrorType(MirrorType(MirrorType::Horizontal));
    EXPECT_EQ(Paint(), 0);
    EXPECT_EQ(Pixel(*bitmap, 10, 11), kRed);
    EXPECT_EQ(Pixel(*bitmap, 13, 11), kGreen) << "the mirrored half";
    EXPECT_EQ(Pixel(*bitmap, 16, 11), kRed);
}

TEST_F(PaintFixture, OuterShadowLiesOffsetUnderAndInnerShadowInside)
{
    Shadow shadow;
    shadow.SetColor(std::make_unique<Color>(kBlack));
    shadow.SetDistance(5 * kPixel);
    shape.SetShadow(&shadow);

    shadow.SetType(ShadowType(ShadowType::OffsetBottomRight));
    EXPECT_EQ(Paint(), 0);
    EXPECT_EQ(Pixel(*bitmap, 30, 30), kRed) << "the fill covers the shadow";
    // The shadow covers x 15 to 55 and the fill 10 to 50, which leaves a strip of 5 visible.
    // Nothing appears below at (30, 52): the shift is to the right alone, whatever the type is
    // called.
    EXPECT_EQ(Pixel(*bitmap, 52, 30), kBlack) << "moved 5 to the right";
    EXPECT_EQ(Pixel(*bitmap, 30, 52), 0u);

    // The outer shadow left black at (52, 30), where the inner one must leave nothing, so the
    // second half needs a new bitmap.
    bitmap = plv_test::FlippedBitmap(80, 80);
    context = Present::Rendering::Context(bitmap.get(), nullptr);
    context.SetDefaultDpi(96);
    box._AttachContext(&context);
    shadow.SetType(ShadowType(ShadowType::InsideCenter));
    EXPECT_EQ(Paint(), 0);
    EXPECT_EQ(Pixel(*bitmap, 47, 30), kBlack) << "inside, along the right edge";
    EXPECT_EQ(Pixel(*bitmap, 30, 30), kRed);
    EXPECT_EQ(Pixel(*bitmap, 52, 30), 0u) << "nothing outside the shape";
}

TEST_F(PaintFixture, AShadowPastTheBitmapCapIsRefused)
{
    Shadow shadow;
    shadow.SetType(ShadowType(ShadowType::OffsetBottomRight));
    shadow.SetSize(2000);
    shape.SetShadow(&shadow);
    PaintBrush brush(&shape, ClassTypeEnum<uint16_t>(256));
    brush._PrepareShape(&box);
    brush.SetGuideArea({0, 0, 40 * kPixel, 40 * kPixel}, 0);
    // The fill would paint after the shadow, and the later pass gives the answer. Blocking it
    // leaves the refusal as the result; this has to happen between preparing and drawing, so Paint
    // cannot be used.
    brush.BlockFill();
    EXPECT_EQ(box._DrawPath(Square(40), brush, {}), PaintBox::kRefused);
}

// Tests start with a line and no fill. The line's colour sits in its own Fill, lineFill, so the
// inherited red fill stays ready for tests that put it back on the shape.
struct LineFixture : PaintFixture {
    LineFixture()
    {
        lineFill.SetSolidColor(std::make_unique<Color>(kBlue));
        line.SetFill(&lineFill);
        line.SetWidth(3 * kPixel);
        shape.SetFill(nullptr);
        shape.SetLine(&line);
    }

    // The 60-pixel horizontal line from (10, y).
    int PaintLine(float y)
    {
        Segments path;
        path.AddMoveTo({0, 0});
        path.AddLineTo({60 * kPixel, 0});
        PaintBrush brush(&shape, ClassTypeEnum<uint16_t>(256));
        brush._PrepareShape(&box);
        brush.SetLayout({0, 0, 60 * kPixel, 0});
        brush.SetGuideArea({0, 0, 60 * kPixel, 0}, 0);
        return box._DrawPath(path, brush, {10 * kPixel, y * kPixel});
    }

    Fill lineFill;
    Line line;
};

TEST_F(LineFixture, AnOpenLineShowsBetweenItsArrowHeads)
{
    line.SetBeginArrow(ArrowType(ArrowType::Arrow), ArrowSize(ArrowSize::MediumMedium));
    line.SetEndArrow(ArrowType(ArrowType::Stealth), ArrowSize(ArrowSize::MediumMedium));
    EXPECT_EQ(PaintLine(40), 0);
    for (const int x : {11, 20, 40, 60, 69})
        EXPECT_EQ(Pixel(*bitmap, x, 40), kBlue) << "at x " << x;
    // Around y 40 the 3-pixel line reaches from 38.5 to 41.5. Row 44 is outside that, so blue
    // there belongs to a head, and at x 40, between the heads, the row is empty.
    EXPECT_EQ(Pixel(*bitmap, 18, 44), kBlue) << "the start head's side";
    EXPECT_EQ(Pixel(*bitmap, 62, 44), kBlue) << "the end head's side";
    EXPECT_EQ(Pixel(*bitmap, 40, 44), 0u) << "the line is 3 wide";
    EXPECT_EQ(Pixel(*bitmap, 75, 40), 0u);
    EXPECT_EQ(bitmap->SaveDepth(), 0);
}

TEST_F(LineFixture, ArrowHeadsAreSolidOnADashedLineWhateverWasPaintedBefore)
{
    line.SetDashType(DashType(DashType::Dash));
    line.SetBeginArrow(ArrowType(ArrowType::Open), ArrowSize(ArrowSize::LargeLarge));
    EXPECT_EQ(PaintLine(20), 0);
    EXPECT_EQ(PaintLine(60), 0) << "after a dashed line";
    int covered = 0;
    for (int y = -12; y <= 12; ++y)
        for (int x = 0; x < 24; ++x) {
            EXPECT_EQ(Pixel(*bitmap, x, 20 + y), Pixel(*bitmap, x, 60 + y)) << "at " << x << ", " << y;
            // Rows more than 3 from the centre lie outside the line itself, so this counts head
            // pixels only and shows that the equal bands are not both empty.
            covered += Pixel(*bitmap, x, 60 + y) == kBlue && std::abs(y) > 3;
        }
    EXPECT_GT(covered, 8) << "the open head's sides";
}

// The background line frames the background layout whatever frame the fill takes: a
// texture placed to fit the picture's frame (1 cm larger than the map) moves no border.
TEST_F(LineFixture, TheBackgroundLineFramesTheLayoutBehindAFitTexture)
{
    const plv_test::TestFile file("background.png", plv_test::EncodeTestPng(plv_test::AsymmetricPicture()));
    Picture picture;
    picture.SetBinDataID(3);
    view.SetOwnFile(3, file.WidePath());
    TextureFill texture;
    texture.SetPicture(&picture);
    texture.SetScale(1, 1);
    texture.SetPosition(TexturePosition(TexturePosition::Fit));
    fill.SetType(FillType::Texture);
    fill.SetTextureFill(&texture);
    shape.SetFill(&fill);
    lineFill.SetSolidColor(std::make_unique<Color>(kBlack));
    easel.backgroundShape = &shape;
    easel.backgroundArea = {0, 0, 80 * kPixel, 80 * kPixel};
    easel.backgroundLayout = {10 * kPixel, 10 * kPixel, 60 * kPixel, 60 * kPixel};
    // 1 cm is about 37.8 pixels, so the picture area from 30 to 50, grown on each side, spans
    // about -8 to 88 and covers the bitmap. A border drawn round that frame would fall outside the
    // bitmap.
    easel.backgroundPictureArea = {30 * kPixel, 30 * kPixel, 20 * kPixel, 20 * kPixel};

    EXPECT_EQ(box._DrawBackground(), 0);
    // The 3-pixel line lies inside the layout's edges, from 10 to 13 and from 67 to 70.
    for (const auto& [x, y] : {std::pair{11, 40}, {68, 40}, {40, 11}, {40, 68}})
        EXPECT_EQ(Pixel(*bitmap, x, y), kBlack) << "at " << x << ", " << y;
    for (const auto& [x, y] : {std::pair{5, 40}, {40, 40}, {75, 40}}) {
        EXPECT_NE(Pixel(*bitmap, x, y), kBlack) << "at " << x << ", " << y;
        EXPECT_NE(Pixel(*bitmap, x, y), 0u) << "the texture covers its inflated frame, at " << x << ", " << y;
    }
}

// The passes of a path paint in the order shadow under, fill, picture, shadow on, line:
// wherever two passes cover a pixel the later one shows. The square's picture is solid
// green, the inner shadow lies along the right edge (x 45 to 50), the 3-pixel line on the
// edge (48.5 to 51.5) unless a picture moves it out by half its width.
TEST_F(LineFixture, PassesPaintInTheirOrderAndTheLastPassAnswers)
{
    const plv_test::TestFile file("green.png", plv_test::EncodeTestPng({4, 4, std::vector<uint32_t>(16, kGreen)}));
    Picture picture;
    picture.SetBinDataID(4);
    view.SetOwnFile(4, file.WidePath());
    Shadow inner;
    inner.SetColor(std::make_unique<Color>(kBlack));
    inner.SetDistance(5 * kPixel);
    inner.SetType(ShadowType(ShadowType::InsideCenter));
    Shadow outer;
    outer.SetColor(std::make_unique<Color>(kBlack));
    outer.SetDistance(5 * kPixel);
    outer.SetType(ShadowType(ShadowType::OffsetBottomRight));
    const Rect frame(0, 0, 40 * kPixel, 40 * kPixel);
    const struct {
        const char* name;
        bool fill, picture, line;
        Shadow* shadow;
        int x, y;
        uint32_t shown;
    } rows[] = {
        {"fill over the shadow under", true, false, false, &outer, 47, 30, kRed},
        {"the shadow under beside the fill", true, false, false, &outer, 52, 30, kBlack},
        {"picture over fill", true, true, false, nullptr, 30, 30, kGreen},
        {"shadow on over the picture", true, true, false, &inner, 47, 30, kBlack},
        {"shadow on over the fill", true, false, false, &inner, 47, 30, kBlack},
        {"line over the shadow on", true, false, true, &inner, 49, 30, kBlue},
        {"line over the fill", true, false, true, nullptr, 49, 30, kBlue},
        {"a picture moves the line out", true, true, true, nullptr, 49, 30, kGreen},
    };
    for (const auto& row : rows) {
        bitmap = plv_test::FlippedBitmap(80, 80);
        context = Present::Rendering::Context(bitmap.get(), nullptr);
        context.SetDefaultDpi(96);
        box._AttachContext(&context);
        // Each row sets all four parts, null included, so nothing carries over from the row
        // before.
        shape.SetFill(row.fill ? &fill : nullptr);
        shape.SetPicture(row.picture ? &picture : nullptr);
        shape.SetLine(row.line ? &line : nullptr);
        shape.SetShadow(row.shadow);
        EXPECT_EQ(Paint(258, &frame), 0) << row.name;
        // In the last row the line moves out by 1.5, from 48.5 to 51.5 to 50 to 53, and uncovers x
        // 49, where the picture shows.
        EXPECT_TRUE(IsNear(Pixel(*bitmap, row.x, row.y), row.shown))
            << row.name << ": " << std::hex << Pixel(*bitmap, row.x, row.y);
    }

    // A picture that cannot be shown fails its pass; a later line hides that.
    shape.SetShadow(nullptr);
    // With no shadow and no line, the picture is the last pass, so its failure is returned
    // although the fill before it painted. Adding the line makes the result 0 again: 0 does not
    // prove that the picture was shown.
    view.SetOwnFile(4, L"/nonexistent/green.png");
    shape.SetLine(nullptr);
    EXPECT_EQ(Paint(258, &frame), PaintBox::kNoPicture);
    shape.SetLine(&line);
    EXPECT_EQ(Paint(258, &frame), 0);
}
