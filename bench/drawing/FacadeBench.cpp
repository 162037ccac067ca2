// The drawing facade over large maps, in engine units: 1,000 pointer moves dispatched
// over a canvas of 2,000 placed figures; 20,000 diagrams created and placed, and then
// updated and placed again unchanged (rebuilding nothing); and a 20,000-topic map drawn
// through a view of about a hundredth of it, against the whole map drawn in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "drawing/PresentCanvasRecords.h"
#include "drawing/PresentUtilQuietMotion.h"
#include "drawing/facade/PresentAttributeCache.h"
#include "drawing/facade/PresentCanvas.h"
#include "drawing/facade/PresentDiagramUpdates.h"
#include "drawing/facade/PresentGesture.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/paint/Diagram.h"
#include "drawing/type/Color.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Shape.h"
#include "tests/drawing/support/QuietView.h"
#include "tests/drawing/support/TestPresentContext.h"

using namespace Present::Drawing;

namespace {

// Engine units per pixel at 96 per inch, and the grid of topics.
constexpr int32_t kUnits = 75;
constexpr int32_t kCell = 10;
constexpr int32_t kColumns = 200;

struct Format {
    Format()
    {
        fill.SetSolidColor(std::make_unique<Present::Type::Color>(0xFFFFCC00u));
        shape.SetFill(&fill);
    }
    Fill fill;
    Shape shape;
};

// `count` figures of 7 × 5 px in a grid of 10 px cells, created and placed through the
// facade; the data stays for the next pass.
struct Map {
    explicit Map(int count) : handles(size_t(count), nullptr)
    {
        data.m_width = 7 * kUnits;
        data.m_height = 5 * kUnits;
        canvas.SetPresentView(&view);
        Pass();
        for (IPresentObject* handle : handles)
            _ToDiagram(handle)->SetShape(&format.shape);
    }

    // One layout pass: every diagram updated and placed; whether all went through.
    bool Pass()
    {
        canvas.Reset(0);
        bool all = true;
        for (size_t i = 0; i < handles.size(); ++i) {
            DiagramDesc desc;
            desc.m_diagram = handles[i];
            desc.m_catalog = 402 + uint32_t(i % 10);
            desc.m_data = &data;
            all = canvas.UpdateDiagram(&desc) && all;
            handles[i] = desc.m_diagram;
            SketchInfo info;
            info.m_diagram = desc.m_diagram;
            info.m_x = int32_t(i % kColumns) * kCell * kUnits;
            info.m_y = int32_t(i / kColumns) * kCell * kUnits;
            info.m_data = &data;
            all = canvas.SketchDiagram(&info) && all;
        }
        return all;
    }

    Format format;
    PresentAttributeCache cache;
    PresentCanvas canvas{cache};
    plv_test::QuietView view;
    DiagramData data;
    std::vector<IPresentObject*> handles;
};

void BM_DispatchMoves(benchmark::State& state)
{
    Map map(2000);
    PresentGesture gesture;
    Present::Util::QuietMotion host;
    IPresentMotion* motion = gesture.CreateMotion(1);
    motion->SetHostMotion(&host);
    motion->SetView(&map.view);
    gesture.SetCurrentMotion(motion, true);
    int64_t hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const tagPOINT point{i % kColumns * kCell + 3, i / kColumns * kCell + 2};
            gesture.DispatchEvent(&map.canvas, 0x10100, &point, 1);
            hits += motion->GetHitDiagram() != nullptr;
        }
    }
    state.counters["hits"] = double(hits) / double(state.iterations());
    gesture.FreeMotion(motion);
}
BENCHMARK(BM_DispatchMoves)->Unit(benchmark::kMillisecond);

void BM_UpdateAndSketchFirstPass(benchmark::State& state)
{
    for (auto _ : state) {
        Map map(20000);
        benchmark::DoNotOptimize(map.handles.back());
    }
}
BENCHMARK(BM_UpdateAndSketchFirstPass)->Unit(benchmark::kMillisecond);

void BM_UpdateAndSketchUnchanged(benchmark::State& state)
{
    Map map(20000);
    // A rebuilt geometry loses the mark.
    for (IPresentObject* handle : map.handles)
        _ToDiagram(handle)->GetGeometry()->SetHostByte(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.Pass());
    int64_t rebuilt = 0;
    for (IPresentObject* handle : map.handles)
        rebuilt += _ToDiagram(handle)->GetGeometry()->GetHostByte() != 1;
    state.counters["rebuilt"] = double(rebuilt);
}
BENCHMARK(BM_UpdateAndSketchUnchanged)->Unit(benchmark::kMillisecond);

// The map is 200 × 100 cells (2,000 × 1,000 px); the view shows `fraction` of each side.
void DrawThroughView(benchmark::State& state, int width, int height)
{
    Map map(20000);
    PresentCanvasLayout layout;
    layout.m_viewX = 900 * kUnits;
    layout.m_viewY = 450 * kUnits;
    layout.m_viewWidth = width * kUnits;
    layout.m_viewHeight = height * kUnits;
    if (width >= 2000)
        layout.m_viewX = layout.m_viewY = 0;
    map.canvas.SetLayout(&layout);
    plv_test::TestPresentContext context(width, height);
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.canvas.Draw(&context));
        map.canvas.DetachContext();
    }
}

void BM_DrawWholeMap(benchmark::State& state)
{
    DrawThroughView(state, 2000, 1000);
}
BENCHMARK(BM_DrawWholeMap)->Unit(benchmark::kMillisecond);

void BM_DrawHundredthView(benchmark::State& state)
{
    DrawThroughView(state, 200, 100);
}
BENCHMARK(BM_DrawHundredthView)->Unit(benchmark::kMillisecond);

}  // namespace
