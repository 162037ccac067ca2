// Painting shaped paths into a bitmap at 132 per inch: solid, gradient, texture and hatch
// fills, lines with arrow heads, a quarter with outer or inner shadows, at zoom 1 and 2,
// against the same boxes filled and stroked straight through the graphics layer; what
// 1,000 shadows cost; recolouring a megapixel against copying it; and a map recorded into
// a layer once, then replayed, against painting it directly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "drawing/geometry/Segments.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/rendering/Context.h"
#include "drawing/rendering/ImageTransforms.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Line.h"
#include "drawing/type/Picture.h"
#include "drawing/type/Shadow.h"
#include "drawing/type/Shape.h"
#include "platform/graphics/CBitmapContext.h"
#include "tests/drawing/support/TestPictures.h"

using namespace Present::Drawing;
using Present::Type::ClassTypeEnum;
using Present::Type::Color;

namespace {

constexpr float kPixel = 9525;
constexpr int kShapes = 20000;
constexpr uint32_t kTextureId = 7;

// A 16 x 16 texture picture in a file of this process, removed at the end.
class TextureFile {
public:
    TextureFile()
    {
        const char* folder = std::getenv("TMPDIR");
        std::string path = std::string(folder && *folder ? folder : "/tmp") + "/plv_bench_textureXXXXXX";
        const int fd = mkstemp(path.data());
        if (fd < 0)
            return;
        plv_test::TestPicture picture{16, 16, std::vector<uint32_t>(256)};
        for (int i = 0; i < 256; ++i)
            picture.argb[size_t(i)] = (i / 16 + i % 16) % 2 ? 0xFF884422u : 0xFFEECC88u;
        const std::vector<uint8_t> bytes = plv_test::EncodeTestPng(picture);
        const bool written = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        close(fd);
        m_path = path;
        if (written)
            view.SetOwnFile(kTextureId, std::wstring(path.begin(), path.end()));
    }
    ~TextureFile()
    {
        if (!m_path.empty())
            unlink(m_path.c_str());
    }
    TextureFile(const TextureFile&) = delete;
    TextureFile& operator=(const TextureFile&) = delete;

    plv_test::FakeView view;

private:
    std::string m_path;
};

// The attribute objects of eight shapes: the four fill kinds in turn, all with a line
// ending in an arrow head, the first with an outer and the fifth with an inner shadow.
struct Shapes {
    Shapes()
    {
        solid.SetSolidColor(std::make_unique<Color>(0xFF3366CCu));
        gradient.SetStopCount(2);
        gradient.SetStop(0, std::make_unique<Color>(0xFFFF0000u), 0, 0);
        gradient.SetStop(1, std::make_unique<Color>(0xFF0000FFu), 1, 0);
        gradientFill.SetType(FillType::Gradient);
        gradientFill.SetGradientFill(&gradient);
        picture.SetBinDataID(kTextureId);
        texture.SetPicture(&picture);
        texture.SetScale(1, 1);
        textureFill.SetType(FillType::Texture);
        textureFill.SetTextureFill(&texture);
        hatch.SetStyle(HatchStyle(HatchStyle::DiagonalCross));
        hatch.SetForegroundColor(std::make_unique<Color>(0xFF000000u));
        hatch.SetBackgroundColor(std::make_unique<Color>(0xFFFFFFFFu));
        hatchFill.SetType(FillType::Hatch);
        hatchFill.SetHatchFill(&hatch);
        stroke.SetSolidColor(std::make_unique<Color>(0xFF202020u));
        line.SetFill(&stroke);
        line.SetWidth(2 * kPixel);
        line.SetEndArrow(ArrowType(ArrowType::Stealth), ArrowSize(ArrowSize::MediumMedium));
        outer.SetType(ShadowType(ShadowType::OffsetBottomRight));
        outer.SetColor(std::make_unique<Color>(0xFF000000u));
        outer.SetDistance(3 * kPixel);
        inner.SetType(ShadowType(ShadowType::InsideCenter));
        inner.SetColor(std::make_unique<Color>(0xFF000000u));
        inner.SetDistance(3 * kPixel);
        Fill* fills[4] = {&solid, &gradientFill, &textureFill, &hatchFill};
        for (int i = 0; i < 8; ++i) {
            shapes[i].SetFill(fills[i % 4]);
            shapes[i].SetLine(&line);
        }
        shapes[0].SetShadow(&outer);
        shapes[4].SetShadow(&inner);
    }
    Fill solid, gradientFill, textureFill, hatchFill, stroke;
    GradientFill gradient;
    Picture picture;
    TextureFill texture;
    HatchFill hatch;
    Line line;
    Shadow outer, inner;
    Shape shapes[8];
};

Segments Box(float width, float height)
{
    Segments path;
    path.AddMoveTo({0, 0});
    path.AddLineTo({width * kPixel, 0});
    path.AddLineTo({width * kPixel, height * kPixel});
    path.AddLineTo({0, height * kPixel});
    path.AddLineTo({0, 0});
    return path;
}

// A bitmap that holds the whole 40 x 40 grid of boxes at 132 per inch and the zoom.
std::unique_ptr<CBitmapContext> GridBitmap(double zoom)
{
    return CBitmapContext::Create(int(1440 * zoom), int(1000 * zoom));
}

// A paint box drawing into the grid's bitmap at 132 per inch and the zoom.
struct Canvas {
    explicit Canvas(float zoom) : bitmap(GridBitmap(zoom)), context(bitmap.get(), nullptr)
    {
        // The view's transform carries the zoom; render units stay at 132 per inch.
        bitmap->ScaleBy(zoom, zoom);
        context.SetZoomRatio(zoom, zoom);
        easel.presentView = &texture.view;
        box.SetCanvasEasel(&easel);
        box._AttachContext(&context);
    }

    // The i-th 24 x 14 box of a 40-column grid, painted as one of the shapes.
    int Paint(Shape& shape, int i)
    {
        PaintBrush brush(&shape, ClassTypeEnum<uint16_t>(256));
        brush._PrepareShape(&box);
        brush.SetLayout({0, 0, 24 * kPixel, 14 * kPixel});
        brush.SetGuideArea({0, 0, 24 * kPixel, 14 * kPixel}, 0);
        const Point at(float(i % 40) * 26 * kPixel, float(i / 40 % 40) * 18 * kPixel);
        return box._DrawPath(path, brush, at);
    }

    std::unique_ptr<CBitmapContext> bitmap;
    Present::Rendering::Context context;
    TextureFile texture;
    CanvasEasel easel;
    PaintBox box;
    const Segments path = Box(24, 14);
};

void BM_PaintShapes(benchmark::State& state)
{
    Canvas canvas(float(state.range(0)));
    Shapes shapes;
    for (auto _ : state)
        for (int i = 0; i < kShapes; ++i)
            benchmark::DoNotOptimize(canvas.Paint(shapes.shapes[i % 8], i));
    state.counters["shapes/s"] = benchmark::Counter(double(kShapes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PaintShapes)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The reference: the same boxes at the same render size, filled and stroked in one colour
// straight through the graphics context.
void BM_ReferenceFillStrokeBoxes(benchmark::State& state)
{
    const double zoom = double(state.range(0));
    auto bitmap = GridBitmap(zoom);
    bitmap->SetRGBFillColor(0.2, 0.4, 0.8, 1);
    bitmap->SetRGBStrokeColor(0.1, 0.1, 0.1, 1);
    const double scale = 132.0 / 96 * zoom;
    bitmap->SetLineWidth(2 * scale);
    for (auto _ : state)
        for (int i = 0; i < kShapes; ++i) {
            bitmap->BeginPath();
            bitmap->AddRect({(i % 40) * 26 * scale, (i / 40 % 40) * 18 * scale, 24 * scale, 14 * scale});
            bitmap->FillStrokePath();
        }
    state.counters["shapes/s"] = benchmark::Counter(double(kShapes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReferenceFillStrokeBoxes)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// 2,000 shapes of one fill kind with a line and no shadow: solid, gradient, texture (its
// picture loaded for every shape) or hatch.
void BM_Paint2000OfOneFill(benchmark::State& state)
{
    Canvas canvas(1);
    Shapes shapes;
    Shape& shape = shapes.shapes[4 + state.range(0)];
    shape.SetShadow(nullptr);
    for (auto _ : state)
        for (int i = 0; i < 2000; ++i)
            benchmark::DoNotOptimize(canvas.Paint(shape, i));
}
BENCHMARK(BM_Paint2000OfOneFill)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// 1,000 solid shapes with a line: no shadow (0), an outer (1) or an inner one (2).
void BM_Paint1000Shadows(benchmark::State& state)
{
    Canvas canvas(1);
    Shapes shapes;
    Shape& shape = shapes.shapes[state.range(0) == 2 ? 4 : 0];
    if (state.range(0) == 0)
        shape.SetShadow(nullptr);
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(canvas.Paint(shape, i));
}
BENCHMARK(BM_Paint1000Shadows)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_RecolorMegapixel(benchmark::State& state)
{
    const CGraphicsImage image = CGraphicsImage::AdoptPixels(1000, 1000, std::vector<uint8_t>(4000000, 0xC0));
    Present::Rendering::RecolorSettings settings;
    settings.kind = uint8_t(state.range(0));
    settings.alpha = 200;
    settings.brightness = 0.1f;
    for (auto _ : state)
        benchmark::DoNotOptimize(Present::Rendering::_RecolorImage(image, settings));
}
BENCHMARK(BM_RecolorMegapixel)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The reference: the megapixel's bytes copied out and wrapped as a new image.
void BM_ReferenceCopyMegapixel(benchmark::State& state)
{
    const CGraphicsImage image = CGraphicsImage::AdoptPixels(1000, 1000, std::vector<uint8_t>(4000000, 0xC0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CGraphicsImage::AdoptPixels(1000, 1000, image.CopyPixels()));
}
BENCHMARK(BM_ReferenceCopyMegapixel)->Unit(benchmark::kMillisecond);

// 2,000 shapes of the three fills without shadows: painted directly every time (0), or
// recorded into the layer in the first iteration and replayed after (1).
void BM_LayerPass(benchmark::State& state)
{
    Canvas canvas(1);
    canvas.easel.sketchArea = {0, 0, 1000 * kPixel * 96 / 132, 700 * kPixel * 96 / 132};
    const bool cached = state.range(0) == 1;
    canvas.context.SetUsingCache(cached);
    Shapes shapes;
    for (auto _ : state) {
        if (canvas.box._BeginCache() == 0)
            for (int i = 0; i < 2000; ++i)
                canvas.Paint(shapes.shapes[1 + i % 3], i);
        canvas.box._EndCache();
    }
}
BENCHMARK(BM_LayerPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
