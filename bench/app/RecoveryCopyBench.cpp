// What a recovery copy of a changed 20,000-topic map costs: the copy save into the
// recovery folder with its index line, the document left changed; beside the engine's
// own copy save of the same book to a file of its own. The reference is a copy save, not
// a plain one: a plain save binds the book to the reference's file and marks it saved,
// so from its second round it would time another book state than the copy does.
#include <benchmark/benchmark.h>

#include <QDir>
#include <string>
#include <vector>

#include "app/application/RVRecoveryCopies.h"
#include "app/document/RVDocument.h"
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

void BM_RecoveryCopyEngineCopySave(benchmark::State& state)
{
    FrameWorld world;
    if (world.view == nullptr) {
        state.SkipWithError("no map window");
        return;
    }
    world.document->updateChangeCount();
    const std::wstring path = world.world.PathOf(QStringLiteral("copy.qdm")).toStdWString();
    const PLVTEXTRECORD record{path.c_str(), static_cast<int64_t>(path.size())};
    for (auto _ : state)
        if (PlvNotifySaveBook(world.document->bookID(), &record, PLVSAVE_FORCED | PLVSAVE_COPY, L"QDM") != 0) {
            state.SkipWithError("the engine did not save the map");
            return;
        }
    state.counters["topics"] = FrameWorld::kTopics;
}
BENCHMARK(BM_RecoveryCopyEngineCopySave)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
