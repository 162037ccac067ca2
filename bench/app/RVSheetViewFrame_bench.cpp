// What a user waits for on a map window of 20,000 topics in a 1,280 × 800 window, each
// beside the engine's own work in the same run: opening the map through the document
// controller to its first completed frame, beside the engine opening the same file and
// painting a shown view of it once into a bitmap of the same size; 200 scroll steps of 40 points
// and 20 zoom steps from 0.25 to 4.0, each with its frame, beside the engine painting the
// same areas. Run with QT_SCALE_FACTOR=2 for the figures at device pixel ratio 2.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "app/RVDocument.h"
#include "app/bridge/PortalManager.h"
#include "bench/app/BenchApplication.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/services/PlvBookServiceEntries.h"
#include "engine/view/IPlvMapView.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "platform/graphics/CBitmapContext.h"
#include "tests/app/support/AppWorld.h"

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 800;
// 100 main topics of 199 subtopics each, with the central topic 20,000 topics.
constexpr int kBranches = 100;
constexpr int kPerBranch = 199;
constexpr int kScrollSteps = 200;
constexpr int kScrollPoints = 40;
constexpr int kZoomSteps = 20;

// Lets the windows run what was queued, then deletes what a close left behind.
void SettleEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

RVSheetView* ShownView(RVDocument* document)
{
    RVSheetView* view = document != nullptr ? document->frameController()->activeSheetView() : nullptr;
    if (view != nullptr)
        view->window()->resize(kWindowWidth, kWindowHeight);
    return view;
}

// Paints the view's visible area as the screen would show it.
void PaintFrame(RVSheetView* view)
{
    benchmark::DoNotOptimize(view->canvas()->grab());
}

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
    void Paint() const
    {
        const double zoom = view->zoomScale();
        bitmap->SaveState();
        bitmap->TranslateBy(0, bitmap->Height());
        bitmap->ScaleBy(1, -1);
        bitmap->ScaleBy(ratio * zoom, ratio * zoom);
        bitmap->ClipToRect(GRect{0, 0, view->canvas()->width() / zoom, view->canvas()->height() / zoom});
        PortalManager::openPaintPortalWindowID(view->windowID(), bitmap.get());
        bitmap->RestoreState();
    }

    RVSheetView* view;
    double ratio;
    std::unique_ptr<CBitmapContext> bitmap;
};

// A started application with the map saved in the world's folder and shown in a window
// that has painted once; that window stays open, so closing a timed one never ends the
// application.
struct FrameWorld {
    FrameWorld()
    {
        RVDocument* made = world.controller->newDocument();
        if (ShownView(made) == nullptr || !GrowMap(made) || !QFile::copy(timed, shown))
            return;
        QString error;
        document = world.controller->openDocumentURL(shown, error);
        made->close();
        SettleEvents();
        view = ShownView(document);
        if (view == nullptr)
            return;
        SettleEvents();
        PaintFrame(view);
    }
    // Grows the wide and deep map outside the undo history and saves it.
    bool GrowMap(RVDocument* made) const
    {
        IPlvMapView* map = PlvFindViewByWindowID(static_cast<int32_t>(ShownView(made)->windowID()));
        IPlvMarker* marker = map != nullptr ? PlvAsMarker(map->_GetMarker()) : nullptr;
        if (marker == nullptr)
            return false;
        CPlvRootNerve* root = marker->_GetRootNerve();
        for (int i = 0; i < kBranches; ++i) {
            CPlvNeuron* branch = root->_InsertNewNeuron(root->_GetHeadNeuron(), PLV_INSERTTOPIC_LAST_CHILD, nullptr);
            for (int k = 0; branch != nullptr && k < kPerBranch; ++k)
                root->_InsertNewNeuron(branch, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
        }
        root->_UpdateLink();
        QString error;
        return made->saveDocumentAsEx(timed, error);
    }

    // The application comes first: the world's windows need it.
    QApplication& application = BenchApplication();
    AppWorld world;
    // The map as made, opened by the timed opens, and the copy the world shows: opening a
    // shown file again would only show its window.
    const QString timed = world.PathOf(QStringLiteral("map.qdm"));
    const QString shown = world.PathOf(QStringLiteral("shown.qdm"));
    RVDocument* document = nullptr;
    RVSheetView* view = nullptr;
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
        RVSheetView* view = ShownView(opened);
        if (view == nullptr) {
            state.SkipWithError("the map did not open");
            return;
        }
        SettleEvents();
        PaintFrame(view);
        state.PauseTiming();
        opened->close();
        SettleEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference: the engine opens the same file, and paints the shown view of the same
// map once into a bitmap of the window's canvas size.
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
        uint32_t book = 0;
        if (PlvNotifyOpenBook(&record, &book, L"QDM", false) != 0) {
            state.SkipWithError("the engine refused the map");
            return;
        }
        paint.Paint();
        state.PauseTiming();
        PlvNotifyCloseBook(book);
        state.ResumeTiming();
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
                PaintFrame(view);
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
