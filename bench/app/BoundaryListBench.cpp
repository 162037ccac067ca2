// What opening the boundary toolbar menu costs on a real map window over the recording
// portal: the current boundary's fast call, the delete command's state, the key lookup
// and the mark in the grid, beside the two engine calls alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "bench/app/BenchApplication.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/command/RVAxonTable.h"
#include "frame/properties/boundary/RVBoundaryListView.h"
#include "frame/properties/panel/RVCollectionViewController.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

// A new window and its boundary list; the engine reports a summary boundary of shape 8
// (the last key) and an enabled delete command.
struct BoundaryWorld {
    BoundaryWorld()
    {
        RVDocument* document = world.controller->newDocument();
        frame = document != nullptr ? document->frameController() : nullptr;
        portal = std::make_unique<RecordingPortal>();
        portal->filling = [](uint64_t id, uint64_t, void* record) {
            if (id == PLVFAST_BOUNDARY_INFO)
                *static_cast<PLVBOUNDARYINFO*>(record) = PLVBOUNDARYINFO{4, 8};
            if (id == PLVFAST_AXON_STATE)
                static_cast<PLVAXONSTATE*>(record)->enable = 1;
        };
    }

    QApplication& application = BenchApplication();
    AppWorld world;
    RVFrameController* frame = nullptr;
    std::unique_ptr<RecordingPortal> portal;
    RVBoundaryListView list;
};

void BM_BoundaryMenuOpen(benchmark::State& state)
{
    BoundaryWorld world;
    world.list.menuWillOpen();
    if (world.frame == nullptr || world.list.shapesView()->selectionIndex() != 18) {
        state.SkipWithError("no window or no mark");
        return;
    }
    for (auto _ : state) {
        world.list.shapesView()->setSelectionIndex(-1);
        world.list.menuWillOpen();
        world.portal->calls.clear();
    }
}
BENCHMARK(BM_BoundaryMenuOpen)->Iterations(1000);

// The reference: the same two engine calls, straight through the portal and the table.
void BM_BoundaryMenuEngineCallsOnly(benchmark::State& state)
{
    BoundaryWorld world;
    if (world.frame == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    const uint64_t windowID = world.frame->activeSheetView()->windowID();
    for (auto _ : state) {
        PLVBOUNDARYINFO current{};
        benchmark::DoNotOptimize(PortalManager::onFastCall(PLVFAST_BOUNDARY_INFO, windowID, 0, &current));
        benchmark::DoNotOptimize(world.frame->axonTable().openAxonState(QStringLiteral("ID_AXON_BOUNDARY_DELETE")));
        world.portal->calls.clear();
    }
}
BENCHMARK(BM_BoundaryMenuEngineCallsOnly)->Iterations(1000);

}  // namespace
