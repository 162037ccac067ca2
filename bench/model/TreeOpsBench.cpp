// The tree operations on maps of 100,000 topics: inserting topics through the branch
// container, finding a topic by its instance GUID, moving branches and deleting them
// for good or for undo.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"

namespace {

constexpr int kTopics = 100000;

struct Map {
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
    CPlvNeuron* head = nullptr;
    std::vector<CPlvNeuron*> topics;

    Map()
    {
        head = new CPlvNeuron;
        nerve->_InsertNeuron(ctx, nullptr, head, 0, nullptr);
    }

    // count topics below base, each the last child of base (wide) or of the one before
    // (deep); each with its own GUID.
    void Grow(CPlvNeuron* base, int count, bool deep)
    {
        for (int i = 0; i < count; ++i) {
            auto* topic = new CPlvNeuron;
            topic->_SetInstUUID(_GUID{static_cast<uint32_t>(topics.size() + 1), 0, 0, {1, 0, 0, 0, 0, 0, 0, 0}});
            nerve->_InsertNeuron(ctx, base, topic, 2, nullptr);
            topics.push_back(topic);
            if (deep)
                base = topic;
        }
    }
};

void BM_InsertNeuron(benchmark::State& state)
{
    const bool deep = state.range(0) != 0;
    for (auto _ : state) {
        Map map;
        map.Grow(map.head, kTopics, deep);
        state.PauseTiming();
        map.nerve.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_InsertNeuron)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

// The topic last in pre-order: the worst case of the walk.
void BM_FindByGuid(benchmark::State& state)
{
    Map map;
    map.Grow(map.head, kTopics, state.range(0) != 0);
    const _GUID guid = map.topics.back()->_GetInstUUID();
    for (auto _ : state)
        benchmark::DoNotOptimize(map.nerve->_GetNeuronWithInstID(guid));
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_FindByGuid)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

// A branch of range(0) topics (a chain) moves back and forth between two parents in a
// map of 100,000 topics; the cost follows the branch, not the map.
void BM_MoveBranch(benchmark::State& state)
{
    Map map;
    map.Grow(map.head, kTopics, false);
    CPlvNeuron* left = map.topics[10];
    CPlvNeuron* right = map.topics[kTopics - 10];
    map.Grow(left, 1, false);
    CPlvNeuron* moving = map.topics.back();
    map.Grow(moving, static_cast<int>(state.range(0)) - 1, true);
    for (auto _ : state) {
        map.nerve->_MoveNeuron(map.ctx, right, moving, 1, false);
        map.nerve->_MoveNeuron(map.ctx, left, moving, 0, false);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MoveBranch)->Arg(1)->Arg(100)->Arg(10000)->ArgNames({"branch"});

// Undo and redo of a deletion: the branch leaves for a holding tree and is grafted
// back under the same topic.
void BM_DeleteKeepAndReinsert(benchmark::State& state)
{
    Map map;
    map.Grow(map.head, kTopics, false);
    map.Grow(map.topics[5], 1, false);
    CPlvNeuron* deleted = map.topics.back();
    map.Grow(deleted, static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        CPlvNerve::CPlvNeuronTreeType held;
        map.nerve->_DeleteNeuron(map.ctx, deleted, 0, &held);
        map.nerve->_InsertNeuron(map.ctx, map.topics[5], deleted, 2, &held);
    }
}
BENCHMARK(BM_DeleteKeepAndReinsert)->Arg(1)->Arg(100)->Arg(10000)->ArgNames({"branch"});

// Deleting a branch of 100,000 topics for good.
void BM_DestroyBranch(benchmark::State& state)
{
    const bool deep = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Map map;
        map.Grow(map.head, 1, false);
        CPlvNeuron* top = map.topics.back();
        map.Grow(top, kTopics, deep);
        state.ResumeTiming();
        map.nerve->_DeleteNeuron(map.ctx, top, 1, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_DestroyBranch)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

}  // namespace
