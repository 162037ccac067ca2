// A whole map laid out in one family: the growth mapping of view 0 (prepare and layout
// runs) and the finishing step (extent, relationships, callouts), over maps of 2,000,
// 20,000 and 100,000 topics with preset boxes, wide (100 children per topic) or deep
// (one chain). The reference is a plain walk that touches every topic's layout result
// once, in the same run. "kept" 0 lays out with the branch rectangles measured again at
// every use instead of kept for the run (not run at 100,000 topics: a deep chain takes
// tens of seconds that way).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/format/CPlvFormatter.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSomaComponent.h"

namespace {

using node_type = const CPlvNeuronTreeT::node_type;

struct BoxedMap {
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
    CPlvNeuron* head = nullptr;
    CPlvFormatter formatter;

    BoxedMap(int count, bool deep, uint32_t direction)
    {
        nerve->_Init(nullptr, nullptr);
        head = nerve->_GetHeadNeuron();
        Box(head, 4000, 2000);
        head->_SetGrowthDir(direction);
        std::vector<CPlvNeuron*> topics{head};
        std::size_t parent = 0;
        for (int i = 0; i < count; ++i) {
            CPlvNeuron* topic = nerve->_CreateNeuron();
            CPlvNeuron* base = deep ? topics.back() : topics[parent];
            nerve->_GetTree()._Insert(ctx, base, topic, 2);
            Box(topic, 1500 + 100 * (i % 7), 600 + 100 * (i % 5));
            topics.push_back(topic);
            if (!deep && topics.size() % 100 == 1)
                ++parent;
        }
        nerve->_RebuildNeuronInfo();
        nerve->_UpdateLink();
        formatter.m_nerve = nerve.get();
        formatter.m_viewIndex = 0;
    }
    static void Box(CPlvNeuron* topic, int32_t width, int32_t height)
    {
        CPlvSomaComponent* title = topic->_GetMainSoma();
        title->_SetDefault(nullptr, nullptr);
        title->_InitSize(width, height);
        topic->_CalcBoundRects(0);
    }
    node_type* Root() { return nerve->_GetTree()._FindNode(head); }
};

void BM_MapPlainWalk(benchmark::State& state)
{
    BoxedMap map(static_cast<int>(state.range(0)), state.range(1) != 0, 0x100);
    int32_t dx = 1;
    for (auto _ : state) {
        std::vector<node_type*> work{map.Root()};
        while (!work.empty()) {
            node_type* at = work.back();
            work.pop_back();
            for (std::size_t i = 0; i < at->size(); ++i) {
                node_type* child = at->child_at(i);
                PLVMAPPINGDATANEURON* result = (*child->get())->_GetMappingData(0);
                result->SetHorzOffset(result->GetHorzOffset() + dx);
                work.push_back(child);
            }
        }
        dx = -dx;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MapLayout(benchmark::State& state)
{
    BoxedMap map(static_cast<int>(state.range(0)), state.range(1) != 0, static_cast<uint32_t>(state.range(2)));
    map.formatter.m_branchRects._SetEnabled(state.range(3) != 0);
    for (auto _ : state) {
        map.formatter._GrowthMappingView();
        map.formatter._FinishMapping();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"topics", "deep", "dir"})->Unit(benchmark::kMillisecond);
    for (int deep : {0, 1}) {
        for (int topics : {2000, 20000, 100000})
            bench->Args({topics, deep, 0x100});
    }
}

void Families(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"topics", "deep", "dir", "kept"})->Unit(benchmark::kMillisecond);
    // Map balanced and one-sided, Tree, Class, Org-Chart down and split.
    for (int64_t direction : {0x100, 0x102, 0x202, 0x302, 0x405, 0x403}) {
        for (int deep : {0, 1}) {
            for (int topics : {2000, 20000, 100000}) {
                for (int kept : {0, 1}) {
                    if (kept != 0 || topics < 100000)
                        bench->Args({topics, deep, direction, kept});
                }
            }
        }
    }
}

BENCHMARK(BM_MapPlainWalk)->Apply(Sizes);
BENCHMARK(BM_MapLayout)->Apply(Families);

}  // namespace
