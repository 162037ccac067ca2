// What a user waits for on a map window of 20,000 topics in a 1,280 × 800 window, each
// beside the engine's own work in the same run: opening the map through the document
// controller to its first completed frame, beside the engine opening the same file and
// painting a new view of it once into a bitmap of the same size; 200 scroll steps of 40 points
// and 20 zoom steps from 0.25 to 4.0, each with its frame, beside the engine painting the
// same areas. Run with QT_SCALE_FACTOR=2 for the figures at device pixel ratio 2.
#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <QString>
#include <memory>
#include <string>

#include "app/application/RVDocumentController.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "bench/app/FrameWorld.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/services/PlvBookServiceEntries.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "platform/graphics/CBitmapContext.h"

namespace {

constexpr int kScrollSteps = 200;
constexpr int kScrollPoints = 40;
constexpr int kZoomSteps = 20;

// The engine's share of a frame: the paint portal drawing the view's visible area into a
// bitmap of the canvas's pixels, with the canvas's flip, scale and clip.
struct EnginePaint {
    explicit EnginePaint(RVSheetView* shown)
        : view(shown),
          ratio(shown->canvas()->devicePixelRatioF()),
          bitmap(CBitmapContext::Create(static_cast<int>(shown->canvas()->width() * ratio),
                                        static_cast<int>(shown->canvas()->height() * ratio)))
    {
    }
    void Paint() const { Paint(view->windowID()); }

    // Paints the engine view of another window at this view's size and zoom.
    void Paint(uint64_t windowID) const
    {
        const double zoom = view->zoomScale();
        bitmap->SaveState();
        bitmap->TranslateBy(0, bitmap->Height());
        bitmap->ScaleBy(1, -1);
        bitmap->ScaleBy(ratio * zoom, ratio * zoom);
        bitmap->ClipToRect(GRect{0, 0, view->canvas()->width() / zoom, view->canvas()->height() / zoom});
        PortalManager::openPaintPortalWindowID(windowID, bitmap.get());
        bitmap->RestoreState();
    }

    RVSheetView* view;
    double ratio;
    std::unique_ptr<CBitmapContext> bitmap;
};

void BM_OpenToFirstFrame(benchmark::State& state)
{
    FrameWorld world;
    if (world.view == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        QString error;
        RVDocument* opened = world.world.controller->openDocumentURL(world.timed, error);
        RVSheetView* view = FrameWorld::ShownView(opened);
        if (view == nullptr) {
            state.SkipWithError("the map did not open");
            return;
        }
        FrameWorld::SettleEvents();
        FrameWorld::PaintFrame(view);
        state.PauseTiming();
        opened->close();
        FrameWorld::SettleEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The engine's view of the sheet an opened book shows, made as the window makes its own:
// the same client rectangle and a window identifier of its own, for the paint portal.
struct EngineView {
    uint32_t book = 0;
    uint32_t sheet = 0;
    int32_t viewID = 0;
    uint64_t windowID = 0;

    bool Create(const RVSheetView* like)
    {
        windowID = RVDocumentController::documentController()->createWindowID();
        const QRectF client = like->getClientRect();
        const PLVVIEWRECT rect{static_cast<int32_t>(client.x()), static_cast<int32_t>(client.y()),
                               static_cast<int32_t>(client.width()), static_cast<int32_t>(client.height())};
        return PlvNotifySelectedSheet(book, nullptr, &sheet) == 0 &&
               PlvNotifyCreateView(book, sheet, static_cast<int32_t>(windowID), &rect, &viewID) == 0;
    }
};

// The reference: the engine alone opens the same file, makes the shown sheet's view at the
// window's size and zoom, and paints it once into a bitmap of the window's canvas size. The
// view's first paint lays the whole map out, as it does in any open and paint: a view of an
// already laid-out copy of the map would skip that work and not be the same task.
void BM_OpenToFirstFrameEngineOnly(benchmark::State& state)
{
    FrameWorld world;
    if (world.view == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    const std::wstring path = world.timed.toStdWString();
    const PLVTEXTRECORD record{path.c_str(), static_cast<int64_t>(path.size())};
    const EnginePaint paint(world.view);
    for (auto _ : state) {
        EngineView opened;
        if (PlvNotifyOpenBook(&record, &opened.book, L"QDM", false) != 0) {
            state.SkipWithError("the engine refused the map");
            return;
        }
        const bool made = opened.Create(world.view);
        if (made)
            paint.Paint(opened.windowID);
        state.PauseTiming();
        if (made)
            PlvNotifyDestroyView(opened.book, opened.sheet, opened.viewID);
        PlvNotifyCloseBook(opened.book);
        state.ResumeTiming();
        if (!made) {
            state.SkipWithError("the engine made no view of the map");
            return;
        }
    }
}
BENCHMARK(BM_OpenToFirstFrameEngineOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

// Runs the steps of a frame benchmark: each changes the view outside the timing when
// only the engine's paint is measured.
template <typename Step>
void RunSteps(benchmark::State& state, RVSheetView* view, int steps, bool engineOnly, Step step)
{
    const EnginePaint paint(view);
    for (auto _ : state)
        for (int i = 0; i < steps; ++i) {
            if (engineOnly) {
                state.PauseTiming();
                step(i);
                state.ResumeTiming();
                paint.Paint();
            } else {
                step(i);
                FrameWorld::PaintFrame(view);
            }
        }
    state.SetItemsProcessed(state.iterations() * steps);
}

// Scrolls down by 200 steps of 40 points, then up again the next time.
void ScrollFrames(benchmark::State& state, bool engineOnly)
{
    FrameWorld world;
    if (world.view == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    QScrollBar* bar = world.view->verticalScrollBar();
    const int span = static_cast<int>(kScrollSteps * kScrollPoints * world.view->zoomScale());
    if (bar->maximum() - bar->minimum() < span) {
        state.SkipWithError("no room to scroll");
        return;
    }
    const int top = bar->minimum();
    bool down = false;
    RunSteps(state, world.view, kScrollSteps, engineOnly, [&](int i) {
        if (i == 0)
            down = !down;
        const int done = (i + 1) * span / kScrollSteps;
        bar->setValue(down ? top + done : top + span - done);
    });
}

void BM_ScrollFrame(benchmark::State& state)
{
    ScrollFrames(state, false);
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference: the engine's paint of the same areas.
void BM_ScrollFrameEngineOnly(benchmark::State& state)
{
    ScrollFrames(state, true);
}
BENCHMARK(BM_ScrollFrameEngineOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

// Zooms from 0.25 to 4.0 in 20 steps, each with its frame.
void ZoomFrames(benchmark::State& state, bool engineOnly)
{
    FrameWorld world;
    if (world.view == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    RunSteps(state, world.view, kZoomSteps, engineOnly,
             [&](int i) { world.view->setZoomScale(0.25 + (4.0 - 0.25) * i / (kZoomSteps - 1)); });
}

void BM_ZoomFrame(benchmark::State& state)
{
    ZoomFrames(state, false);
}
BENCHMARK(BM_ZoomFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference: the engine's paint of the same areas.
void BM_ZoomFrameEngineOnly(benchmark::State& state)
{
    ZoomFrames(state, true);
}
BENCHMARK(BM_ZoomFrameEngineOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
