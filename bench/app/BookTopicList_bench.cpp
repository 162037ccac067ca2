// The topic list a window offers for picking a topic of any sheet (links, the topic
// finder), built through the bridge for the 20,000-topic map of a shown window, each
// topic with its title and GUID texts; beside the engine's own walk over the same sheet.
#include <benchmark/benchmark.h>

#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <optional>

#include "app/bridge/BookTopicList.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "bench/app/FrameWorld.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/shell/services/CPlvScanNeuronTree.h"

namespace {

uint32_t ShownSheet(const FrameWorld& world)
{
    RVSheet* sheet = world.document != nullptr ? world.document->activeSheet() : nullptr;
    return sheet != nullptr ? sheet->identifier() : 0;
}

int64_t ListedTopics(const std::optional<QVariantList>& list)
{
    return list && !list->isEmpty() ? list->front().toMap().value(QStringLiteral("TOPICS")).toList().size() : 0;
}

void BM_TopicList(benchmark::State& state)
{
    const FrameWorld world;
    const uint32_t sheet = ShownSheet(world);
    if (sheet == 0) {
        state.SkipWithError("no window");
        return;
    }
    std::optional<QVariantList> list;
    for (auto _ : state)
        list = BookTopicList::topicListFromBookID(world.document->bookID(), QVariantList{sheet});
    if (ListedTopics(list) != FrameWorld::kTopics)
        state.SkipWithError("the list did not hold every topic once");
    state.SetItemsProcessed(state.iterations() * FrameWorld::kTopics);
}
BENCHMARK(BM_TopicList)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference: the engine's walk making every topic of the same sheet current in turn.
void BM_TopicListEngineWalk(benchmark::State& state)
{
    const FrameWorld world;
    IPlvSheet* sheet = PlvFindSheetByID(ShownSheet(world));
    if (sheet == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    CPlvScanNeuronTree walk;
    int64_t visited = 0;
    for (auto _ : state) {
        visited = 0;
        if (!walk._Begin(sheet))
            state.SkipWithError("the walk did not begin");
        while (walk._Next())
            benchmark::DoNotOptimize(walk._GetCurNeuron()), ++visited;
        walk._Reset();
    }
    if (visited != FrameWorld::kTopics)
        state.SkipWithError("the walk did not visit every topic once");
    state.SetItemsProcessed(state.iterations() * FrameWorld::kTopics);
}
BENCHMARK(BM_TopicListEngineWalk)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
