// Selections at scale, each against a plain vector of topic pointers doing the same inserts
// and look-ups: selecting topics one by one (each new record at the front, as the base)
// and cancelling; and reducing a selection of every topic of a deep and of a wide map to its
// top-most topics.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/CPlvNeuronSelMan.h"
#include "engine/select/CPlvRange.h"

namespace {

constexpr int kSelected = 20000;

// A map of n topics below the central one: all its children (wide) or a chain (deep).
struct Map {
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    CPlvNeuron* head = nullptr;
    std::vector<CPlvNeuron*> topics;

    Map(int n, bool deep)
    {
        CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
        head = new CPlvNeuron;
        nerve->_InsertNeuron(ctx, nullptr, head, 0, nullptr);
        CPlvNeuron* base = head;
        for (int i = 0; i < n; ++i) {
            auto* topic = new CPlvNeuron;
            nerve->_InsertNeuron(ctx, base, topic, 2, nullptr);
            topics.push_back(topic);
            if (deep)
                base = topic;
        }
        nerve->_UpdateLink();
    }
};

void BM_SelectOneByOne(benchmark::State& state)
{
    Map map(kSelected, false);
    CPlvRange range(nullptr);
    std::vector<uint8_t> records;
    for (auto _ : state) {
        CPlvNeuronSelMan<6> selection(&range, records);
        for (CPlvNeuron* topic : map.topics)
            selection._Select(false, topic, nullptr, 0, false);
        selection._UnselectAll(false);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_SelectOneByOne)->Unit(benchmark::kMillisecond);

void BM_SelectOneByOneReference(benchmark::State& state)
{
    Map map(kSelected, false);
    for (auto _ : state) {
        std::vector<CPlvNeuron*> selected;
        for (CPlvNeuron* topic : map.topics)
            selected.insert(selected.begin(), topic);
        selected.clear();
        benchmark::DoNotOptimize(selected.data());
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_SelectOneByOneReference)->Unit(benchmark::kMillisecond);

// Every topic selected (in map order, so the deepest is the base), then reduced.
void BM_SelectDuplicateSpecimen(benchmark::State& state)
{
    Map map(kSelected, state.range(0) != 0);
    CPlvRange range(nullptr);
    std::vector<uint8_t> records;
    for (auto _ : state) {
        state.PauseTiming();
        CPlvNeuronSelMan<6> selection(&range, records);
        for (CPlvNeuron* topic : map.topics)
            selection._Select(false, topic, nullptr, 0, false);
        state.ResumeTiming();
        selection._SelectDuplicateSpecimen();
        benchmark::DoNotOptimize(selection._GetCount());
        selection._UnselectAll(false);
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_SelectDuplicateSpecimen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same reduction on a vector of pointers: a topic goes when a selected ancestor is
// found by looking it up in the vector.
void BM_SelectDuplicateSpecimenReference(benchmark::State& state)
{
    Map map(kSelected, state.range(0) != 0);
    for (auto _ : state) {
        std::vector<CPlvNeuron*> selected(map.topics.rbegin(), map.topics.rend());
        std::vector<CPlvNeuron*> sorted(selected);
        std::sort(sorted.begin(), sorted.end());
        std::erase_if(selected, [&](CPlvNeuron* topic) {
            for (CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron())
                if (std::binary_search(sorted.begin(), sorted.end(), up))
                    return true;
            return false;
        });
        benchmark::DoNotOptimize(selected.data());
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_SelectDuplicateSpecimenReference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
