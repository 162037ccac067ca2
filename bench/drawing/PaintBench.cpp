// Painting shaped paths into a bitmap at 132 per inch: solid, gradient and hatch fills,
// lines with arrow heads, a quarter with outer or inner shadows, at zoom 1 and 2; the
// cost of recolouring a megapixel; and a map recorded into a layer once, then replayed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "drawing/geometry/Segments.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/rendering/Context.h"
#include "drawing/rendering/ImageTransforms.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Line.h"
#include "drawing/type/Shadow.h"
#include "drawing/type/Shape.h"
#include "platform/graphics/CBitmapContext.h"

using namespace Present::Drawing;
using Present::Type::ClassTypeEnum;
using Present::Type::Color;

namespace {

constexpr float kPixel = 9525;

// The attribute objects of four kinds of shape, and the shapes themselves.
struct Shapes {
    Shapes()
    {
        solid.SetSolidColor(std::make_unique<Color>(0xFF3366CCu));
        gradient.SetStopCount(2);
        gradient.SetStop(0, std::make_unique<Color>(0xFFFF0000u), 0, 0);
        gradient.SetStop(1, std::make_unique<Color>(0xFF0000FFu), 1, 0);
        gradientFill.SetType(FillType::Gradient);
        gradientFill.SetGradientFill(&gradient);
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
        Fill* fills[3] = {&solid, &gradientFill, &hatchFill};
        for (int i = 0; i < 8; ++i) {
            shapes[i].SetFill(fills[i % 3]);
            shapes[i].SetLine(&line);
            if (i == 0)
                shapes[i].SetShadow(&outer);
            if (i == 4)
                shapes[i].SetShadow(&inner);
        }
    }
    Fill solid, gradientFill, hatchFill, stroke;
    GradientFill gradient;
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

void BM_PaintShapes(benchmark::State& state)
{
    const float zoom = float(state.range(0));
    auto bitmap = CBitmapContext::Create(1024, 1024);
    bitmap->ScaleBy(zoom, zoom);
    Present::Rendering::Context context(bitmap.get(), nullptr);
    CanvasEasel easel;
    PaintBox box;
    box.SetCanvasEasel(&easel);
    box._AttachContext(&context);
    Shapes shapes;
    const Segments path = Box(24, 14);
    constexpr int kShapes = 20000;
    for (auto _ : state) {
        for (int i = 0; i < kShapes; ++i) {
            PaintBrush brush(&shapes.shapes[i % 8], ClassTypeEnum<uint16_t>(256));
            brush._PrepareShape(&box);
            brush.SetLayout({0, 0, 24 * kPixel, 14 * kPixel});
            brush.SetGuideArea({0, 0, 24 * kPixel, 14 * kPixel}, 0);
            const Point at(float(i % 40) * 26 * kPixel, float(i / 40 % 40) * 18 * kPixel);
            benchmark::DoNotOptimize(box._DrawPath(path, brush, at));
        }
    }
    state.counters["shapes/s"] = benchmark::Counter(double(kShapes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PaintShapes)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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

void BM_LayerRecordOnceReplay(benchmark::State& state)
{
    auto bitmap = CBitmapContext::Create(1024, 1024);
    Present::Rendering::Context context(bitmap.get(), nullptr);
    CanvasEasel easel;
    easel.sketchArea = {0, 0, 1000 * kPixel * 96 / 132, 700 * kPixel * 96 / 132};
    PaintBox box;
    box.SetCanvasEasel(&easel);
    box._AttachContext(&context);
    context.SetUsingCache(true);
    Shapes shapes;
    const Segments path = Box(24, 14);
    for (auto _ : state) {
        if (box._BeginCache() == 0) {
            for (int i = 0; i < 2000; ++i) {
                PaintBrush brush(&shapes.shapes[1 + i % 3], ClassTypeEnum<uint16_t>(256));
                brush._PrepareShape(&box);
                brush.SetLayout({0, 0, 24 * kPixel, 14 * kPixel});
                box._DrawPath(path, brush, {float(i % 40) * 26 * kPixel, float(i / 40) * 18 * kPixel});
            }
        }
        box._EndCache();
    }
}
BENCHMARK(BM_LayerRecordOnceReplay)->Unit(benchmark::kMillisecond);

}  // namespace
