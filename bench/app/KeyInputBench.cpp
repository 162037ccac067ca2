// The keyboard's way to the engine and the in-place editor's round trip on a map window
// over the real engine, each beside the engine's share alone in the same run: 10,000
// arrow-key presses through the shortcut table and the window's validation beside the
// same command ids sent straight through the command portal; 1,000 edits of one topic's
// title opened, changed and applied in the editor beside the topic-text command's
// initialise and apply alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QRectF>
#include <QString>
#include <array>

#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "bench/app/BenchApplication.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/sheet/RVTopicTextView.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/support/AppWorld.h"

namespace {

constexpr int kPresses = 10000;
constexpr int kEdits = 1000;
// Down, Up, Right, Left: the selection walks and comes back.
constexpr std::array<Qt::Key, 4> kArrows{Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left};
constexpr std::array<uint64_t, 4> kArrowCommands{33779, 33778, 33777, 33776};

// A new map's window, its central topic selected, shown and focused.
struct KeyWorld {
    KeyWorld()
    {
        RVDocument* document = world.controller->newDocument();
        view = document != nullptr ? document->frameController()->activeSheetView() : nullptr;
        if (view == nullptr)
            return;
        view->window()->resize(1000, 700);
        view->window()->show();
        view->setFocus();
        QCoreApplication::processEvents();
    }

    // The window's sheet view; none, with the benchmark marked failed, when no window came.
    RVSheetView* viewOrSkip(benchmark::State& state) const
    {
        if (view == nullptr)
            state.SkipWithError("no map window");
        return view;
    }

    QApplication& application = BenchApplication();
    AppWorld world;
    RVSheetView* view = nullptr;
};

void BM_KeyToCommand(benchmark::State& state)
{
    const KeyWorld world;
    RVSheetView* view = world.viewOrSkip(state);
    if (view == nullptr)
        return;
    for (auto _ : state)
        for (int i = 0; i < kPresses; ++i) {
            QKeyEvent press(QEvent::KeyPress, kArrows[static_cast<size_t>(i) % kArrows.size()], Qt::NoModifier);
            benchmark::DoNotOptimize(QApplication::sendEvent(view, &press));
        }
    state.SetItemsProcessed(state.iterations() * kPresses);
}
BENCHMARK(BM_KeyToCommand)->Unit(benchmark::kMillisecond);

void BM_KeyToCommand_PortalAlone(benchmark::State& state)
{
    const KeyWorld world;
    RVSheetView* view = world.viewOrSkip(state);
    if (view == nullptr)
        return;
    for (auto _ : state)
        for (int i = 0; i < kPresses; ++i)
            benchmark::DoNotOptimize(PortalManager::openAxonPortal(
                kArrowCommands[static_cast<size_t>(i) % kArrowCommands.size()], view->windowID(), 0, 0));
    state.SetItemsProcessed(state.iterations() * kPresses);
}
BENCHMARK(BM_KeyToCommand_PortalAlone)->Unit(benchmark::kMillisecond);

// The editor opens over the central topic, takes a new title and applies it with Return.
void BM_EditorRoundTrip(benchmark::State& state)
{
    const KeyWorld world;
    RVSheetView* view = world.viewOrSkip(state);
    if (view == nullptr)
        return;
    const QRectF box(100, 100, 120, 40);
    for (auto _ : state)
        for (int i = 0; i < kEdits; ++i) {
            view->showTextBox(box);
            QCoreApplication::processEvents();
            RVTopicTextView* editor = view->textInputView();
            if (editor == nullptr || !editor->isShowTextInputBox()) {
                state.SkipWithError("the editor did not open");
                return;
            }
            editor->setPlainText(QStringLiteral("Title %1").arg(i));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(editor, &enter);
        }
    state.SetItemsProcessed(state.iterations() * kEdits);
}
BENCHMARK(BM_EditorRoundTrip)->Unit(benchmark::kMillisecond);

void BM_EditorRoundTrip_DialogueAlone(benchmark::State& state)
{
    const KeyWorld world;
    RVSheetView* view = world.viewOrSkip(state);
    if (view == nullptr)
        return;
    for (auto _ : state)
        for (int i = 0; i < kEdits; ++i) {
            CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
            PortalManager::openAxonOnInitialize(PLVAXON_TOPIC_REPLACE_TEXT, view->windowID(), set);
            set.SetString(RVTopicTextView::kTextItem, PlvEngineString(QStringLiteral("Title %1").arg(i)).c_str());
            benchmark::DoNotOptimize(PortalManager::openAxonOnApply(PLVAXON_TOPIC_REPLACE_TEXT, view->windowID(), set));
        }
    state.SetItemsProcessed(state.iterations() * kEdits);
}
BENCHMARK(BM_EditorRoundTrip_DialogueAlone)->Unit(benchmark::kMillisecond);

}  // namespace
