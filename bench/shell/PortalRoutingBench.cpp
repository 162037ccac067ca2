// The host's per-event traffic: 10,000 pointer events and 10,000 view paints, each routed
// by its window id through the engine's portals to one of 100 windows (50 sheets of two
// views each), against finding the same views in a hash map of window ids and making the
// same calls on them. The difference is the portals' walk over every sheet's views.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "drawing/IPresentGesture.h"
#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/view/IPlvMapView.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/shell/support/WindowSheets.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/ViewContainerSlot.h"

namespace {

constexpr int kSheets = 50;
constexpr int kViewsPerSheet = 2;
constexpr int kWindows = kSheets * kViewsPerSheet;
constexpr int kCalls = 10000;
constexpr uint64_t kPointerMove = 0x10100;

// A view that paints nothing and says it did.
class RoutedView : public WindowView {
public:
    using WindowView::WindowView;
    int32_t _OnPaint(CGraphicsContext* context, void*) override { return context != nullptr ? 1 : 0; }
};

// A gesture whose handler passes every event to the motion, which takes it.
class PassingGesture : public PresentUncounted<IPresentGesture> {
public:
    IPresentMotion* GetCurrentMotion() override { return nullptr; }
    IPresentMotion* SetCurrentMotion(IPresentMotion*, bool) override { return nullptr; }
    IPresentMotion* RestoreDefaultMotion() override { return nullptr; }
    IPresentMotion* CreateMotion(uint8_t) override { return nullptr; }
    bool FreeMotion(IPresentMotion*) override { return false; }
    bool PreviewEvent(IPresentCanvas*, uint32_t, const tagPOINT*, int32_t) override { return false; }
    bool DispatchEvent(IPresentCanvas*, uint32_t, const tagPOINT* points, int32_t) override { return points[0].x >= 0; }
    int32_t ReservedA() override { return 0; }
    int32_t Rehover(IPresentCanvas*, bool) override { return 0; }
    void NotifyScroll(IPresentCanvas*, int64_t, int64_t) override {}
};

class GestureDesigner : public DesignerDouble {
public:
    IPresentGesture* GetGesture() override { return &gesture; }
    PassingGesture gesture;
};

// An engine with one book of 50 sheets, each shown in two host windows (1 to 100).
class RoutingWorld {
public:
    RoutingWorld()
    {
        present.designer = &designer;
        engine.presentEngine = &present;
        engine.bookContainer = &books;
        engine.sheetContainer = &sheets;
        g_pPlvEngine = &engine;
        book = books.NewBook();
        for (int s = 0; s < kSheets; ++s)
            book->NewSheet(&sheets);
        for (size_t s = 0; s < slot.made.size(); ++s) {
            lists.push_back(std::make_unique<ViewList>());
            for (int k = 1; k <= kViewsPerSheet; ++k) {
                const auto window = static_cast<int32_t>(s * kViewsPerSheet) + k;
                views.push_back(std::make_unique<RoutedView>(window));
                lists.back()->views.push_back(views.back().get());
                byWindow[window] = views.back().get();
            }
            slot.made[s]->target = lists.back().get();
        }
        // Each call names the next window, so the walk meets every position.
        for (int i = 0; i < kCalls; ++i)
            windows.push_back(static_cast<uint64_t>(i % kWindows + 1));
    }
    ~RoutingWorld()
    {
        book->DeleteSheet(-1);
        book->Release();
        g_pPlvEngine = nullptr;
    }
    RoutingWorld(const RoutingWorld&) = delete;
    RoutingWorld& operator=(const RoutingWorld&) = delete;

    ViewContainerSlot slot;
    GestureDesigner designer;
    PresentEngineDouble present;
    TestEngine engine;
    CPlvSheetContainer sheets{&engine};
    CPlvBookContainer books{&engine};
    IPlvBook* book = nullptr;
    std::vector<std::unique_ptr<ViewList>> lists;
    std::vector<std::unique_ptr<RoutedView>> views;
    std::unordered_map<int32_t, IPlvMapView*> byWindow;
    std::vector<uint64_t> windows;
};

// Any non-null context: the views draw nothing into it.
CGraphicsContext* PaintContext()
{
    static char token;
    return reinterpret_cast<CGraphicsContext*>(&token);
}

void BM_RouteThroughPortals(benchmark::State& state)
{
    RoutingWorld world;
    const int32_t point[2] = {10, 20};
    for (auto _ : state) {
        int handled = 0;
        for (uint64_t window : world.windows) {
            handled += PlvSendEnginePortal(kPointerMove, window, const_cast<int32_t*>(point),
                                           reinterpret_cast<void*>(intptr_t{1})) == KWZ_S_OK;
            handled += PlvSendEnginePortal(PLV_VIEWPORTAL_PAINT, window, PaintContext(), nullptr) == KWZ_S_OK;
        }
        if (handled != 2 * kCalls)
            state.SkipWithError("a call was not routed");
        benchmark::DoNotOptimize(handled);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kCalls);
}
BENCHMARK(BM_RouteThroughPortals)->Unit(benchmark::kMicrosecond);

// The reference: the same views from a hash map, the same gesture and paint calls.
void BM_RouteThroughWindowMap(benchmark::State& state)
{
    RoutingWorld world;
    const int32_t point[2] = {10, 20};
    for (auto _ : state) {
        int handled = 0;
        for (uint64_t window : world.windows) {
            const auto found = world.byWindow.find(static_cast<int32_t>(window));
            IPlvMapView* view = found != world.byWindow.end() ? found->second : nullptr;
            if (view == nullptr || view->_IsNoteEditView())
                continue;
            const tagPOINT widened{point[0], point[1]};
            IPresentGesture* gesture = PlvGetPresentGesture();
            IPresentCanvas* canvas = view->_GetPresentCanvas();
            handled += gesture->PreviewEvent(canvas, kPointerMove, &widened, 1) ||
                       gesture->DispatchEvent(canvas, kPointerMove, &widened, 1);
            handled += view->_OnPaint(PaintContext(), nullptr) != 0;
        }
        if (handled != 2 * kCalls)
            state.SkipWithError("a call was not routed");
        benchmark::DoNotOptimize(handled);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kCalls);
}
BENCHMARK(BM_RouteThroughWindowMap)->Unit(benchmark::kMicrosecond);

}  // namespace
