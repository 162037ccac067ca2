// What a recovery copy of a changed 20,000-topic map costs: the copy save into the
// recovery folder with its index line, the document left changed; beside the engine's
// plain save of the same book to a file of its own.
#include <benchmark/benchmark.h>

#include <QDir>
#include <string>
#include <vector>

#include "app/RVDocument.h"
#include "app/RVRecoveryCopies.h"
#include "bench/app/FrameWorld.h"
#include "engine/shell/services/PlvBookServiceEntries.h"

namespace {

void BM_RecoveryCopy(benchmark::State& state)
{
    FrameWorld world;
    if (world.view == nullptr) {
        state.SkipWithError("no map window");
        return;
    }
    world.document->updateChangeCount();
    RVDocument* document = world.document;
    RVRecoveryCopies copies(world.world.PathOf(QStringLiteral("Recovery")),
                            [document] { return std::vector<RVDocument*>{document}; });
    for (auto _ : state)
        if (copies.saveCopies() != 1 || !document->isDocumentEdited()) {
            state.SkipWithError("no copy was written, or the document lost its changes");
            return;
        }
    state.counters["topics"] = FrameWorld::kTopics;
}
BENCHMARK(BM_RecoveryCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RecoveryCopyPlainSave(benchmark::State& state)
{
    FrameWorld world;
    if (world.view == nullptr) {
        state.SkipWithError("no map window");
        return;
    }
    const std::wstring path = world.world.PathOf(QStringLiteral("plain.qdm")).toStdWString();
    const PLVTEXTRECORD record{path.c_str(), static_cast<int64_t>(path.size())};
    for (auto _ : state)
        if (PlvNotifySaveBook(world.document->bookID(), &record, 1, L"QDM") != 0) {
            state.SkipWithError("the engine did not save the map");
            return;
        }
    state.counters["topics"] = FrameWorld::kTopics;
}
BENCHMARK(BM_RecoveryCopyPlainSave)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
