// What a map window's menus and idle passes cost on the real engine, each beside the
// engine calls it stands on: validating the Edit and Format menus beside the same state
// queries sent straight through the fast call, and an idle pass with no change beside
// the engine's change query alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "bench/app/BenchApplication.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/window/RVFrameActions.h"
#include "tests/app/support/AppWorld.h"

namespace {

// One new map window on the real engine and the command items of its Edit and Format
// menus.
struct MenuWorld {
    MenuWorld()
    {
        RVDocument* document = world.controller->newDocument();
        frame = document != nullptr ? document->frameController() : nullptr;
        if (frame == nullptr)
            return;
        for (QAction* action : frame->window()->menuBar()->actions()) {
            const QString title = action->text().remove(QLatin1Char('&'));
            if (action->menu() == nullptr || (title != QLatin1String("Edit") && title != QLatin1String("Format")))
                continue;
            for (QAction* inner : action->menu()->actions())
                if (auto* item = qobject_cast<RVMenuItem*>(inner); item && item->menu() == nullptr)
                    items.push_back(item);
        }
    }
    // The application comes first: the world's windows need it.
    QApplication& application = BenchApplication();
    AppWorld world;
    RVFrameController* frame = nullptr;
    std::vector<RVMenuItem*> items;
};

void BM_ValidateMenus(benchmark::State& state)
{
    MenuWorld world;
    if (world.frame == nullptr || world.items.empty()) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state)
        for (RVMenuItem* item : world.items)
            benchmark::DoNotOptimize(world.frame->frameActions().validateUserInterfaceItem(item));
    state.counters["items"] = static_cast<double>(world.items.size());
}
BENCHMARK(BM_ValidateMenus)->Iterations(1000);

// The reference: the same items' state queries sent straight to the engine.
void BM_ValidateMenusStateQueriesOnly(benchmark::State& state)
{
    MenuWorld world;
    if (world.frame == nullptr || world.items.empty()) {
        state.SkipWithError("no window");
        return;
    }
    const uint64_t windowID = world.frame->axonTable().activeWindowID();
    std::vector<uint64_t> ids;
    for (RVMenuItem* item : world.items)
        if (const RVAxonTableItem* row = world.frame->axonTable().item(item->axonKey()))
            ids.push_back(static_cast<uint64_t>(row->axonID()));
    for (auto _ : state)
        for (const uint64_t id : ids) {
            PLVAXONSTATE answer{0, 0, {}, PLVAXONSTATE_ENABLE, 0x80004005};
            PortalManager::onFastCall(PLVFAST_AXON_STATE, windowID, id, &answer);
            benchmark::DoNotOptimize(answer.enable);
        }
}
BENCHMARK(BM_ValidateMenusStateQueriesOnly)->Iterations(1000);

// The window's idle pass when the engine reports no change.
void BM_IdleRefresh(benchmark::State& state)
{
    MenuWorld world;
    if (world.frame == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state)
        world.frame->updateUI_(false);
}
BENCHMARK(BM_IdleRefresh)->Iterations(10000);

// The reference: the engine's change query alone.
void BM_IdleRefreshChangeQueryOnly(benchmark::State& state)
{
    MenuWorld world;
    if (world.frame == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    const uint64_t windowID = world.frame->axonTable().activeWindowID();
    for (auto _ : state) {
        uint8_t changed = 1;
        PortalManager::onFastCall(PLVFAST_HANDLERS_CHANGED, windowID, 0, &changed);
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_IdleRefreshChangeQueryOnly)->Iterations(10000);

}  // namespace
