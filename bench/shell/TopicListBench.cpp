// The host's topic list over maps of 1,000 to 100,000 topics (branches of 100 topics):
// a begin through a temporary controller, then every topic made current in turn;
// against a plain pre-order walk of the same topic tree. Both should grow linearly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/shell/BranchMap.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/services/CPlvScanNeuronTree.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

constexpr int kPerBranch = 99;

// A sheet whose new controller edits the map.
class ListedSheet : public TestSheet {
public:
    IPlvMarker* CreateMarker() override { return &marker; }
    TestMarker marker;
};

struct ListedMap {
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    ListedSheet sheet;
    int64_t topics = 0;

    explicit ListedMap(int64_t wanted)
    {
        const int branches = static_cast<int>(wanted / (kPerBranch + 1));
        GrowBranchMap(*nerve, branches, kPerBranch);
        topics = nerve->_GetTree()._GetNeuronCount();
        sheet.marker.root = nerve.get();
    }
};

void BM_TopicList(benchmark::State& state)
{
    ListedMap map(state.range(0));
    CPlvScanNeuronTree list;
    int64_t visited = 0;
    for (auto _ : state) {
        visited = 0;
        if (!list._Begin(&map.sheet))
            state.SkipWithError("the walk did not begin");
        while (list._Next())
            benchmark::DoNotOptimize(list._GetCurNeuron()), ++visited;
        list._Reset();
    }
    if (visited != map.topics)
        state.SkipWithError("the list did not visit every topic once");
    state.SetComplexityN(map.topics);
    state.SetItemsProcessed(state.iterations() * map.topics);
}
BENCHMARK(BM_TopicList)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

void BM_PlainPreOrderWalk(benchmark::State& state)
{
    ListedMap map(state.range(0));
    auto& tree = map.nerve->_GetTree();
    int64_t visited = 0;
    for (auto _ : state) {
        visited = 0;
        for (auto it = tree.pre_order_begin(), end = tree.pre_order_end(); it != end; ++it)
            if (CPlvNeuron* topic = *it)
                benchmark::DoNotOptimize(topic), ++visited;
    }
    if (visited != map.topics)
        state.SkipWithError("the walk did not visit every topic once");
    state.SetComplexityN(map.topics);
    state.SetItemsProcessed(state.iterations() * map.topics);
}
BENCHMARK(BM_PlainPreOrderWalk)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

}  // namespace
