// Building, walking and renumbering maps of 100,000 topics, as one wide fan under the
// central topic and as one deep chain.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"

namespace {

constexpr int kTopics = 100000;

// A private map whose central topic has kTopics children (wide) or heads a chain of
// kTopics descendants (deep).
std::unique_ptr<CPlvMarkerNerve> BuildMap(bool deep)
{
    auto nerve = std::make_unique<CPlvMarkerNerve>();
    CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
    auto* head = new CPlvNeuron;
    head->_SetParentNerve(nerve.get());
    nerve->_SetHeadNeuron(head);
    CPlvNeuron* base = head;
    for (int i = 0; i < kTopics; ++i) {
        auto* topic = new CPlvNeuron;
        topic->_SetParentNerve(nerve.get());
        nerve->_GetTree()._Insert(ctx, base, topic, 2);
        if (deep)
            base = topic;
    }
    nerve->_AddUpdateFlags(PLVNERVE_UPDATE_NEURONINFO, 0, ctx);
    return nerve;
}

void BM_BuildAndFreeMap(benchmark::State& state)
{
    const bool deep = state.range(0) != 0;
    for (auto _ : state) {
        auto nerve = BuildMap(deep);
        benchmark::DoNotOptimize(nerve->_GetHeadNeuron());
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_BuildAndFreeMap)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

void BM_RenumberMap(benchmark::State& state)
{
    auto nerve = BuildMap(state.range(0) != 0);
    for (auto _ : state) {
        nerve->_RebuildNeuronInfo();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_RenumberMap)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

void BM_WalkPreOrder(benchmark::State& state)
{
    auto nerve = BuildMap(state.range(0) != 0);
    nerve->_RebuildNeuronInfo();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (auto it = nerve->_GetPreOrderScanNeuron(nerve->_GetHeadNeuron()); it != nerve->_GetPreOrderScanEnd(); ++it)
            sum += (*it)->_GetNeuronID();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_WalkPreOrder)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

// Child, sibling and ancestor queries of one topic deep inside (or at the far end of)
// a large map: answered through the tree's index, not a walk of the map.
void BM_QueryOneTopic(benchmark::State& state)
{
    const bool deep = state.range(0) != 0;
    auto nerve = BuildMap(deep);
    CPlvNeuron* head = nerve->_GetHeadNeuron();
    const auto* headNode = nerve->_GetTree()._FindNode(head);
    CPlvNeuron* target = deep ? *nerve->_GetTree().child_at(0)->child_at(0)->get() : *headNode->child_at(1)->get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(target->GetChildCount());
        benchmark::DoNotOptimize(target->_GetChildNeuron(0));
        benchmark::DoNotOptimize(target->GetPrevSibling());
        benchmark::DoNotOptimize(nerve->_IsAncestor(target, head, 0));
    }
}
BENCHMARK(BM_QueryOneTopic)->Arg(0)->Arg(1)->ArgNames({"deep"});

}  // namespace
