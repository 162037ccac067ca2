// A canvas over a 20,000-topic map (figures with branch lines, every fifth with a
// relation, every tenth with a boundary, some shadows) at 132 per inch: the whole map
// painted, the same paint through a clip of a hundredth of the view (sketches outside it
// are skipped), 1,000 pointer-move hit tests, the marks of 1,000 selected diagrams, and a
// rubber band over all sketches. Then the hover hit test the general handler runs per
// pointer move over maps of the same make with 2,600 and 26,000 sketches: the walk over
// every sketch and the sketch index side by side, over the same 1,000 points on topics
// and between them, the index built before the timing as after the first move over a
// freshly laid-out map.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "drawing/gesture/Handler.h"
#include "drawing/gesture/HitTestJudge.h"
#include "drawing/gesture/PleasedFocus.h"
#include "drawing/paint/Canvas.h"
#include "drawing/paint/Diagram.h"
#include "drawing/rendering/Context.h"
#include "drawing/type/Color.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Line.h"
#include "drawing/type/Shadow.h"
#include "drawing/type/Shape.h"
#include "platform/graphics/CBitmapContext.h"

using namespace Present::Drawing;
using Present::Type::Color;

namespace {

constexpr int kTopics = 20000;
constexpr int kColumns = 200;
constexpr float kPx = 6927;  // logical units per pixel at 132 per inch
constexpr int kCell = 10;    // pixels
constexpr int kWidth = kColumns * kCell, kHeight = kTopics / kColumns * kCell;

struct Formats {
    Formats()
    {
        fill.SetSolidColor(std::make_unique<Color>(0xFFFFCC00u));
        lineFill.SetSolidColor(std::make_unique<Color>(0xFF204080u));
        line.SetFill(&lineFill);
        line.SetWidth(kPx);
        shadow.SetType(ShadowType(1));
        shadow.SetColor(std::make_unique<Color>(0xFF000000u));
        shadow.SetDistance(2 * kPx);
        plain.SetFill(&fill);
        plain.SetLine(&line);
        shaded.SetFill(&fill);
        shaded.SetLine(&line);
        shaded.SetShadow(&shadow);
        lined.SetLine(&line);
    }
    Fill fill, lineFill;
    Line line;
    Shadow shadow;
    Shape plain, shaded, lined;
};

Diagram* AddDiagram(Canvas& canvas, uint32_t catalog, float w, float h, std::vector<Point> points, Shape* shape,
                    const Point& at)
{
    std::unique_ptr<Diagram> diagram = _CreateDiagram(catalog);
    Axiom axiom;
    axiom.SetSize(w * kPx, h * kPx);
    axiom._Allocate(uint32_t(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        axiom.GetPoints()[i] = Point(points[i].x * kPx, points[i].y * kPx);
    diagram->SetAxiom(axiom);
    diagram->SetShape(shape);
    Diagram* added = canvas.GetStore().Add(std::move(diagram));
    canvas.AddSketch(Sketch(added, at));
    return added;
}

struct Map {
    Map() : bitmap(CBitmapContext::Create(kWidth, kHeight)), context(bitmap.get(), nullptr)
    {
        context.SetDefaultDpi(132);
        canvas.SetContext(&context);
        for (int i = 0; i < kTopics; ++i) {
            const Point at(float(i % kColumns * kCell) * kPx, float(i / kColumns * kCell) * kPx);
            figures.push_back(AddDiagram(canvas, 402 + uint32_t(i % 10), 7, 5, {},
                                         i % 7 == 0 ? &formats.shaded : &formats.plain, at));
            AddDiagram(canvas, 100 + uint32_t(i % 7), 0, 0, {{0, 2}, {-1, 2}, {-2, 3}, {-3, 3}}, &formats.lined, at);
            if (i % 5 == 0)
                AddDiagram(canvas, 200, 0, 0, {{0, 0}, {3, 6}, {6, 6}, {9, 0}}, &formats.lined, at);
            if (i % 10 == 0)
                AddDiagram(canvas, 300, 0, 0, {{-1, -1}, {8, -1}, {8, 6}, {-1, 6}, {-1, -1}}, &formats.lined, at);
        }
    }
    std::unique_ptr<CBitmapContext> bitmap;
    Present::Rendering::Context context;
    Formats formats;
    Canvas canvas;
    std::vector<Diagram*> figures;
};

Map& TheMap()
{
    static Map map;
    return map;
}

class CountingJudge final : public HitTestJudge {
public:
    bool Judge(const HitTestResult& result) override
    {
        hits += result.diagram != nullptr;
        return false;
    }
    int hits = 0;
};

void BM_PaintMap(benchmark::State& state)
{
    Map& map = TheMap();
    const bool clipped = state.range(0) != 0;
    for (auto _ : state) {
        map.bitmap->SaveState();
        if (clipped)
            map.bitmap->ClipToRect({kWidth * 0.45, kHeight * 0.45, kWidth * 0.1, kHeight * 0.1});
        benchmark::DoNotOptimize(map.canvas.PaintCanvas());
        map.bitmap->RestoreState();
    }
    state.SetLabel(clipped ? "through a clip of 1/100" : "whole map");
}
BENCHMARK(BM_PaintMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PointerMoves(benchmark::State& state)
{
    Map& map = TheMap();
    for (auto _ : state) {
        CountingJudge judge;
        for (int i = 0; i < 1000; ++i)
            map.canvas.HitTest({float(i * 37 % kWidth) * kPx, float(i * 53 % kHeight) * kPx}, judge);
        benchmark::DoNotOptimize(judge.hits);
    }
    state.counters["moves/s"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PointerMoves)->Unit(benchmark::kMillisecond);

void BM_SelectionMarks(benchmark::State& state)
{
    Map& map = TheMap();
    for (int i = 0; i < 1000; ++i)
        map.canvas.SetSketchState(map.figures[size_t(i * 19)], kSketchSelected);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.canvas.GetSelection().Draw(map.canvas.GetPaintBox()));
    map.canvas.Reset(4);
}
BENCHMARK(BM_SelectionMarks)->Unit(benchmark::kMillisecond);

void BM_RubberBand(benchmark::State& state)
{
    Map& map = TheMap();
    const Rect band(kWidth * 0.4f * kPx, kHeight * 0.4f * kPx, kWidth * 0.2f * kPx, kHeight * 0.2f * kPx);
    for (auto _ : state) {
        CountingJudge judge;
        map.canvas.HitTestRect(band, judge);
        benchmark::DoNotOptimize(judge.hits);
    }
}
BENCHMARK(BM_RubberBand)->Unit(benchmark::kMillisecond);

// Topics in 100 columns until the map holds the given number of sketches.
struct HoverMap {
    explicit HoverMap(int sketches)
    {
        constexpr int kHoverColumns = 100;
        int placed = 0, rows = 0;
        const auto add = [&](uint32_t catalog, float w, float h, std::vector<Point> axiom, Shape* shape,
                             const Point& at) {
            if (placed < sketches) {
                AddDiagram(canvas, catalog, w, h, std::move(axiom), shape, at);
                ++placed;
            }
        };
        // add counts what it places: the cells go on until it has placed them all.
        int cell = 0;
        while (placed < sketches) {
            const Point at(float(cell % kHoverColumns * kCell) * kPx, float(cell / kHoverColumns * kCell) * kPx);
            rows = cell / kHoverColumns + 1;
            add(402 + uint32_t(cell % 10), 7, 5, {}, &formats.plain, at);
            add(100 + uint32_t(cell % 7), 0, 0, {{0, 2}, {-1, 2}, {-2, 3}, {-3, 3}}, &formats.lined, at);
            if (cell % 5 == 0)
                add(200, 0, 0, {{0, 0}, {3, 6}, {6, 6}, {9, 0}}, &formats.lined, at);
            if (cell % 10 == 0)
                add(300, 0, 0, {{-1, -1}, {8, -1}, {8, 6}, {-1, 6}, {-1, -1}}, &formats.lined, at);
            ++cell;
        }
        for (int i = 0; i < 1000; ++i)
            points.push_back({float(i * 37 % (kHoverColumns * kCell)) * kPx, float(i * 53 % (rows * kCell)) * kPx});
    }
    Formats formats;
    Canvas canvas;
    std::vector<Point> points;
};

void BM_HoverHitTest(benchmark::State& state)
{
    HoverMap map(int(state.range(0)));
    const bool indexed = state.range(1) != 0;
    Present::Gesture::Handler* handler = Present::Gesture::_GetHandler(Present::Gesture::HandlerType(1));
    const auto test = [&](const Point& point) {
        Present::Gesture::FocusResult judge;
        judge.SetHandler(handler);
        return indexed ? map.canvas.HitTest(point, judge) : map.canvas._HitTestEvery(point, judge);
    };
    test(map.points[0]);
    size_t next = 0;
    int found = 0;
    for (auto _ : state)
        found += test(map.points[next++ % map.points.size()]);
    benchmark::DoNotOptimize(found);
    handler->InitResult();
    state.SetLabel(indexed ? "index" : "walk");
}
BENCHMARK(BM_HoverHitTest)
    ->ArgsProduct({{2600, 26000}, {0, 1}})
    ->ArgNames({"sketches", "indexed"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
