// Painting a view into a 1,920 × 1,080 image, against the canvas drawing the same map
// into the same image in the same run; the whole-map paint of 20,000 topics; the sketch
// of a window against that of the whole map; 10,000 automatic-scroll steps against as
// many pixel conversions; and walking and searching 50 views against a plain loop over
// their pointers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/view/SketchedTopic.h"
#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentContext.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "platform/graphics/CBitmapContext.h"
#include "tests/engine/view/support/MotionDoubles.h"
#include "tests/engine/view/support/ViewWorld.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A view of a map of count topics below the central one, every topic a 3000 × 1200 box
// with its figure (filled) on the canvas, spread over a square of the map, sketched and
// painted once.
struct PaintedMap {
    // The view's controller is the world's, or the one given.
    explicit PaintedMap(int count, TestMarker* marker = nullptr)
    {
        world.host.clientWidth = kWidth;
        world.host.clientHeight = kHeight;
        world.FillBackground();
        shape = world.FilledShape();
        if (marker != nullptr) {
            marker->engine = &world.engine;
            marker->root = world.Root();
            world.engine.madeMarker = marker;
        }
        view = world.NewView(1);
        CPlvRootNerve* root = world.Root();
        CPlvRootNerveCtx* ctx = root->_GetRootNerveCtx();
        CPlvNeuron* head = root->_GetHeadNeuron();
        Place(head, 0, 0);
        const int side = 150;
        for (int i = 0; i < count; ++i) {
            CPlvNeuron* topic = root->_CreateNeuron();
            root->_GetTree()._Insert(ctx, head, topic, 2);
            Place(topic, 4000 * (i % side) - 300000, 1600 * (i / side) - 100000);
        }
        ViewWorld::LayOut(root, 4000 * side, 1600 * (count / side + 1));
        ViewWorld::MapSize() = CKwzSize(4000 * side, 1600 * (count / side + 1));
        view->_GetViewLayout(0);
        view->_UpdateDiagrams(view->GetCanvas(), 0);
        bitmap = CBitmapContext::Create(kWidth, kHeight);
        view->_GetPlvViewHandle()->OnPaint(bitmap.get(), nullptr);
    }
    ~PaintedMap() { PlvReleaseShape(shape); }
    void Place(CPlvNeuron* topic, int32_t x, int32_t y) { PlvPlaceSketchedTopic(view, shape, topic, x, y); }

    ViewWorld world;
    uint32_t shape = 0;
    CPlvView* view = nullptr;
    std::unique_ptr<CBitmapContext> bitmap;
};

void BM_ViewOnPaint(benchmark::State& state)
{
    PaintedMap map(static_cast<int>(state.range(0)));
    CPlvViewiOS* platform = map.view->_GetPlvViewHandle();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform->OnPaint(map.bitmap.get(), nullptr));
    state.SetItemsProcessed(state.iterations());
}

// The reference: the canvas draws the same sketch into a context over the same image.
void BM_CanvasDraw(benchmark::State& state)
{
    PaintedMap map(static_cast<int>(state.range(0)));
    CPlvViewiOS* platform = map.view->_GetPlvViewHandle();
    IPresentCanvas* canvas = map.view->GetCanvas();
    IPresentContext* context = platform->_CreatePresentContext(map.bitmap.get());
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas->Draw(context));
        canvas->DetachContext();
    }
    platform->_ReleasePresentContext(context);
    state.SetItemsProcessed(state.iterations());
}

void BM_PaintWholeMap(benchmark::State& state)
{
    PaintedMap map(static_cast<int>(state.range(0)));
    // The map output renders for the file, where every topic is drawn, and lays the map
    // out and makes the sketch again before each export.
    map.view->_SetSavePreviewMode(true);
    for (auto _ : state) {
        map.view->_UpdateDiagrams(map.view->GetCanvas(), 0);
        benchmark::DoNotOptimize(map.view->_PaintWholeMap(map.bitmap.get()));
    }
    map.view->_SetSavePreviewMode(false);
    state.SetItemsProcessed(state.iterations());
}

// The reference of the whole-map paint: making the sketch of the whole map alone.
void BM_UpdateDiagrams(benchmark::State& state)
{
    PaintedMap map(static_cast<int>(state.range(0)));
    map.view->_SetSavePreviewMode(true);
    for (auto _ : state)
        map.view->_UpdateDiagrams(map.view->GetCanvas(), 0);
    map.view->_SetSavePreviewMode(false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole map's sketch with every topic selected: each topic asks for its place in the
// selection.
void BM_UpdateDiagramsAllSelected(benchmark::State& state)
{
    MotionMarker marker;
    PaintedMap map(static_cast<int>(state.range(0)), &marker);
    CPlvNeuron* last = nullptr;
    marker.realRange._SelectChildren(map.world.Root()->_GetHeadNeuron(), &last,
                                     PLVRANGE_CHILDREN_RECURSIVE | PLVRANGE_CHILDREN_ADD, false);
    map.view->_SetSavePreviewMode(true);
    for (auto _ : state)
        map.view->_UpdateDiagrams(map.view->GetCanvas(), 0);
    map.view->_SetSavePreviewMode(false);
    state.counters["selected"] = marker.realRange._GetSelCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The sketch of a window onto the same map: topics outside it are left out.
void BM_UpdateDiagramsInWindow(benchmark::State& state)
{
    PaintedMap map(static_cast<int>(state.range(0)));
    for (auto _ : state)
        map.view->_UpdateDiagrams(map.view->GetCanvas(), 0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kTicks = 10000;

void BM_AutoScrollSteps(benchmark::State& state)
{
    ViewWorld world;
    CPlvView* view = world.NewView(1);
    CPlvViewiOS* platform = view->_GetPlvViewHandle();
    platform->_SetScrollWidth(2000000000);
    platform->_SetScrollHeight(2000000000);
    platform->_SetAutoScrollMode(true);
    world.host.mouseX = 995;
    world.host.mouseY = 300;
    for (auto _ : state) {
        view->_SetViewPos(0, 0);
        for (int i = 0; i < kTicks; ++i)
            benchmark::DoNotOptimize(platform->AutoScrollStep(true));
        world.host.scrolls.clear();
        world.host.invalidations.clear();
        world.host.requests.clear();
    }
    state.SetItemsProcessed(state.iterations() * kTicks);
}

// The reference: as many round trips of a point to logical units and back.
void BM_PixelRoundTrips(benchmark::State& state)
{
    ViewWorld world;
    CPlvView* view = world.NewView(1);
    for (auto _ : state) {
        for (int i = 0; i < kTicks; ++i) {
            int64_t x = i;
            int64_t y = 300;
            benchmark::DoNotOptimize(view->_FitToPixel(&x, &y));
        }
    }
    state.SetItemsProcessed(state.iterations() * kTicks);
}

constexpr int kViews = 50;

struct FiftyViews {
    FiftyViews()
    {
        for (int i = 0; i < kViews; ++i)
            views.push_back(world.NewView(100 + i));
    }
    ViewWorld world;
    std::vector<CPlvView*> views;
};

void BM_GetNextView(benchmark::State& state)
{
    FiftyViews fifty;
    IPlvViewContainer* container = fifty.world.views;
    for (auto _ : state) {
        int32_t visited = 0;
        for (int32_t cursor = container->HasView(); cursor != 0;)
            visited += container->GetNextView(cursor) != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(visited);
    }
    state.SetItemsProcessed(state.iterations() * kViews);
}

void BM_GetViewByWndID(benchmark::State& state)
{
    FiftyViews fifty;
    IPlvViewContainer* container = fifty.world.views;
    int32_t window = 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(container->GetViewByWndID(window));
        window = window == 100 + kViews - 1 ? 100 : window + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// The reference: a plain loop over the 50 view pointers reading each view's id.
void BM_PlainViewLoop(benchmark::State& state)
{
    FiftyViews fifty;
    for (auto _ : state) {
        uint32_t sum = 0;
        for (CPlvView* view : fifty.views)
            sum += view->GetViewID();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kViews);
}

BENCHMARK(BM_ViewOnPaint)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasDraw)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWholeMap)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateDiagrams)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateDiagramsInWindow)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateDiagramsAllSelected)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoScrollSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixelRoundTrips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetNextView);
BENCHMARK(BM_GetViewByWndID);
BENCHMARK(BM_PlainViewLoop);

}  // namespace
