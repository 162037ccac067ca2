// A generated FreeMind map of 2,000 or 20,000 topics (titles of one to six words, notes,
// icons, seven levels) opened in a 1,280 × 800 map window, each measure to the next
// completed frame: Fit Map; one scroll step of 40 pixels, beside the same step on a map of
// 50 topics (the cost of a step follows the area it exposes, not the map); Insert >
// Subtopic; its title typed; a fold or unfold of a main topic; opening the file to its
// first frame, beside the engine alone opening it, laying it out and painting the visible
// area.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QString>
#include <memory>
#include <string>

#include "app/application/RVDocumentController.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "bench/app/BenchApplication.h"
#include "bench/app/FrameWorld.h"
#include "bench/filters/FreemindMapGenerator.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/services/PlvBookServiceEntries.h"
#include "engine/view/IPlvMapView.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "frame/sheet/RVTopicTextView.h"
#include "frame/sheet/ShortCutAxonItem.h"
#include "frame/window/RVFrameActions.h"
#include "params/axon/PlvAxonIDs.h"
#include "platform/graphics/CBitmapContext.h"
#include "tests/app/support/AppWorld.h"

namespace {

constexpr int kBigMapScrollPixels = 40;
constexpr int kBigMapSmall = 50;
// The frames an edit action may take to open its editor.
constexpr int kBigMapEditorFrames = 4;

// The generated map saved as a FreeMind file and opened in its window.
struct BigMapWorld {
    explicit BigMapWorld(int topics)
    {
        QFile file(path);
        const std::string text = FreemindMapGenerator(topics, false).Text();
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
            return;
        file.close();
        QString error;
        document = world.controller->openDocumentURL(path, error);
        view = FrameWorld::ShownView(document);
        if (view == nullptr)
            return;
        FrameWorld::SettleEvents();
        FrameWorld::PaintFrame(view);
    }

    void Run(uint32_t axonID, const char* key) const
    {
        ShortCutAxonItem item(axonID, QString::fromLatin1(key));
        view->frameController()->frameActions().perform(&item);
    }

    IPlvMarker* Marker() const
    {
        IPlvMapView* map = PlvFindViewByWindowID(static_cast<int32_t>(view->windowID()));
        return map != nullptr ? PlvAsMarker(map->_GetMarker()) : nullptr;
    }

    QApplication& application = BenchApplication();
    AppWorld world;
    const QString path = world.PathOf(QStringLiteral("generated.mm"));
    RVDocument* document = nullptr;
    RVSheetView* view = nullptr;
};

// Runs the posted work a change left, through the formatting timer, and takes the frame.
void BigMapNextFrame(RVSheetView* view)
{
    FrameWorld::SettleEvents();
    FrameWorld::PaintFrame(view);
}

// The central topic's first main topic.
CPlvNeuron* BigMapFirstMainTopic(IPlvMarker* marker)
{
    CPlvRootNerve* root = marker->_GetRootNerve();
    return root->_GetNextNeuron(root->_GetHeadNeuron(), 0, true);
}

// Selects the topic alone and takes the frame that shows it.
void BigMapSelectOnly(const BigMapWorld& world, IPlvMarker* marker, CPlvNeuron* topic)
{
    marker->_GetRange()->_CancelSelection();
    marker->_GetRange()->_SelectNeuron(false, topic);
    BigMapNextFrame(world.view);
}

void BM_BigMapFitMap(benchmark::State& state)
{
    const BigMapWorld world(static_cast<int>(state.range(0)));
    if (world.view == nullptr) {
        state.SkipWithError("the map did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.view->setZoomScale(1.0);
        world.view->setVisibleOrigin(QPointF());
        BigMapNextFrame(world.view);
        state.ResumeTiming();
        world.Run(PLVAXON_ZOOM_FIT_MAP, "ID_AXON_ZOOM_ZOOM_FIT_MAP");
        BigMapNextFrame(world.view);
    }
    state.counters["zoom"] = world.view->zoomScale();
}
BENCHMARK(BM_BigMapFitMap)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Scrolls down in steps and up again, each step with its frame.
void BM_BigMapScrollStep(benchmark::State& state)
{
    const BigMapWorld world(static_cast<int>(state.range(0)));
    if (world.view == nullptr) {
        state.SkipWithError("the map did not open");
        return;
    }
    QScrollBar* bar = world.view->verticalScrollBar();
    if (bar->maximum() - bar->minimum() < kBigMapScrollPixels * 2) {
        state.SkipWithError("no room to scroll");
        return;
    }
    int step = kBigMapScrollPixels;
    for (auto _ : state) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < bar->minimum())
            step = -step;
        bar->setValue(bar->value() + step);
        BigMapNextFrame(world.view);
    }
}
BENCHMARK(BM_BigMapScrollStep)->Arg(kBigMapSmall)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(20);

// A subtopic of the central topic's first main topic, with the next frame. The new
// topic's editor goes again outside the timing.
void BM_BigMapInsertSubtopic(benchmark::State& state)
{
    const BigMapWorld world(static_cast<int>(state.range(0)));
    IPlvMarker* marker = world.view != nullptr ? world.Marker() : nullptr;
    if (marker == nullptr) {
        state.SkipWithError("the map did not open");
        return;
    }
    CPlvNeuron* parent = BigMapFirstMainTopic(marker);
    for (auto _ : state) {
        state.PauseTiming();
        world.view->removeTextBox();
        BigMapSelectOnly(world, marker, parent);
        state.ResumeTiming();
        world.Run(PLVAXON_INSERT_SUBTOPIC, "ID_AXON_INSERT_SUBTOPIC");
        BigMapNextFrame(world.view);
    }
    world.view->removeTextBox();
}
BENCHMARK(BM_BigMapInsertSubtopic)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A title typed over the central topic, which the window shows: the edit action opens the
// editor, the title goes in and Return applies it; the next frame after each.
void BM_BigMapTypeTitle(benchmark::State& state)
{
    const BigMapWorld world(static_cast<int>(state.range(0)));
    IPlvMarker* marker = world.view != nullptr ? world.Marker() : nullptr;
    if (marker == nullptr) {
        state.SkipWithError("the map did not open");
        return;
    }
    CPlvNeuron* topic = marker->_GetRootNerve()->_GetHeadNeuron();
    for (auto _ : state) {
        state.PauseTiming();
        world.view->removeTextBox();
        BigMapSelectOnly(world, marker, topic);
        state.ResumeTiming();
        world.view->frameController()->frameActions().onTopicEdit();
        // A frame asks for the editor, which opens after it (a topic out of view is
        // scrolled to first).
        for (int frame = 0; frame < kBigMapEditorFrames && !world.view->isShowTextInputBox(); ++frame) {
            BigMapNextFrame(world.view);
            FrameWorld::SettleEvents();
        }
        RVTopicTextView* editor = world.view->textInputView();
        if (editor == nullptr || !world.view->isShowTextInputBox()) {
            state.SkipWithError("the edit action opened no editor");
            return;
        }
        editor->setPlainText(QStringLiteral("Typed over %1").arg(state.iterations()));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        BigMapNextFrame(world.view);
    }
    world.view->removeTextBox();
}
BENCHMARK(BM_BigMapTypeTitle)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The central topic's first main topic folded and unfolded in turn, each with its frame.
void BM_BigMapFoldUnfold(benchmark::State& state)
{
    const BigMapWorld world(static_cast<int>(state.range(0)));
    IPlvMarker* marker = world.view != nullptr ? world.Marker() : nullptr;
    if (marker == nullptr) {
        state.SkipWithError("the map did not open");
        return;
    }
    CPlvNeuron* topic = BigMapFirstMainTopic(marker);
    BigMapSelectOnly(world, marker, topic);
    int64_t toggled = 0;
    for (auto _ : state) {
        const bool folded = topic->_GetCollapse();
        PortalManager::openAxonPortal(PLVAXON_COLLAPSE_EXPAND_TOPIC, world.view->windowID(), 0, 0);
        BigMapNextFrame(world.view);
        toggled += topic->_GetCollapse() != folded ? 1 : 0;
    }
    if (toggled != static_cast<int64_t>(state.iterations()))
        state.SkipWithError("a fold or unfold left the topic as it was");
}
BENCHMARK(BM_BigMapFoldUnfold)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_BigMapOpenToFirstFrame(benchmark::State& state)
{
    const BigMapWorld world(static_cast<int>(state.range(0)));
    if (world.view == nullptr) {
        state.SkipWithError("the map did not open");
        return;
    }
    const QString copy = world.world.PathOf(QStringLiteral("copy.mm"));
    QFile::copy(world.path, copy);
    for (auto _ : state) {
        QString error;
        RVDocument* opened = world.world.controller->openDocumentURL(copy, error);
        RVSheetView* view = FrameWorld::ShownView(opened);
        if (view == nullptr) {
            state.SkipWithError("the map did not open");
            return;
        }
        BigMapNextFrame(view);
        state.PauseTiming();
        opened->close();
        FrameWorld::SettleEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BigMapOpenToFirstFrame)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the engine alone opens the same file, makes a view of the window's size
// and paints it once into a bitmap of the window's canvas.
void BM_BigMapOpenEngineOnly(benchmark::State& state)
{
    const BigMapWorld world(static_cast<int>(state.range(0)));
    if (world.view == nullptr) {
        state.SkipWithError("the map did not open");
        return;
    }
    const std::wstring path = world.path.toStdWString();
    const PLVTEXTRECORD record{path.c_str(), static_cast<int64_t>(path.size())};
    RVSheetView* like = world.view;
    const double ratio = like->canvas()->devicePixelRatioF();
    const std::unique_ptr<CBitmapContext> bitmap = CBitmapContext::Create(
        static_cast<int>(like->canvas()->width() * ratio), static_cast<int>(like->canvas()->height() * ratio));
    for (auto _ : state) {
        uint32_t book = 0;
        uint32_t sheet = 0;
        int32_t viewID = 0;
        if (PlvNotifyOpenBook(&record, &book, L"FREEMIND", false) != 0) {
            state.SkipWithError("the engine refused the map");
            return;
        }
        const uint64_t windowID = RVDocumentController::documentController()->createWindowID();
        const QRectF client = like->getClientRect();
        const PLVVIEWRECT rect{static_cast<int32_t>(client.x()), static_cast<int32_t>(client.y()),
                               static_cast<int32_t>(client.width()), static_cast<int32_t>(client.height())};
        const bool made = PlvNotifySelectedSheet(book, nullptr, &sheet) == 0 &&
                          PlvNotifyCreateView(book, sheet, static_cast<int32_t>(windowID), &rect, &viewID) == 0;
        if (made) {
            bitmap->SaveState();
            bitmap->TranslateBy(0, bitmap->Height());
            bitmap->ScaleBy(1, -1);
            bitmap->ScaleBy(ratio, ratio);
            bitmap->ClipToRect(GRect{0, 0, client.width(), client.height()});
            PortalManager::openPaintPortalWindowID(windowID, bitmap.get());
            bitmap->RestoreState();
        }
        state.PauseTiming();
        if (made)
            PlvNotifyDestroyView(book, sheet, viewID);
        PlvNotifyCloseBook(book);
        state.ResumeTiming();
        if (!made) {
            state.SkipWithError("the engine made no view of the map");
            return;
        }
    }
}
BENCHMARK(BM_BigMapOpenEngineOnly)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
