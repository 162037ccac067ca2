// Measuring topics before layout: every topic of maps of 2,000 and 20,000 topics with
// three icon markers each, re-measured with its items laid out again, against a plain
// walk over the layout results of 20,000 topics; and the whole layout end to end
// (measuring, then the growth mapping and finishing of view 0) over maps of 2,000,
// 20,000 and 100,000 topics, whose ratio of 20,000 to 2,000 topics shows how the run
// grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/format/CPlvFormatter.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/soma/CPlvSomaComponent.h"

namespace {

// ctx, head, topics and the formatter's m_nerve are plain pointers into the map held by nerve.
// nerve must stay declared before ctx, whose initialiser calls it.
struct ItemMap {
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
    CPlvNeuron* head = nullptr;
    std::vector<CPlvNeuron*> topics;
    CPlvFormatter formatter;

    ItemMap(int count, int items)
    {
        nerve->_Init(nullptr, nullptr);
        head = nerve->_GetHeadNeuron();
        topics.push_back(head);
        std::size_t parent = 0;
        for (int i = 0; i < count; ++i) {
            CPlvNeuron* topic = nerve->_CreateNeuron();
            nerve->_GetTree()._Insert(ctx, topics[parent], topic, 2);
            topics.push_back(topic);
            // The size includes the central topic, so the first 100 new topics go under topics[0];
            // at size 101 parent becomes 1 and the next 100 go under topics[1]. A map of 2,000
            // topics thus uses parents 0 to 19.
            if (topics.size() % 100 == 1)
                ++parent;
        }
        // The central topic is in the list too, so it also gets a title size and markers.
        for (CPlvNeuron* topic : topics) {
            CPlvSomaComponent* title = topic->_GetMainSoma();
            title->_SetDefault(nullptr, nullptr);
            title->_InitSize(1500, 600);
            for (int k = 0; k < items; ++k) {
                auto* marker = new CPlvIconMarker;
                nerve->_InsertSubSoma(ctx, topic, nullptr, marker);
                marker->_InitCtrl(ctx, nullptr);
            }
            topic->_CalcBoundRects(0);
        }
        nerve->_RebuildNeuronInfo();
        nerve->_UpdateLink();
        formatter.m_nerve = nerve.get();
    }
    // Sets the flag on every topic again, so that each timed pass starts with the whole map marked
    // and not with what the pass before left.
    void Invalidate()
    {
        for (CPlvNeuron* topic : topics)
            topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    }
};

void BM_TopicWalk(benchmark::State& state)
{
    ItemMap map(static_cast<int>(state.range(0)), 3);
    // The step alternates between +1 and -1, so after every two passes the offsets are back where
    // they began and cannot drift, however many iterations run.
    int32_t dx = 1;
    for (auto _ : state) {
        for (CPlvNeuron* topic : map.topics) {
            PLVMAPPINGDATANEURON* result = topic->_GetMappingData(0);
            result->SetHorzOffset(result->GetHorzOffset() + dx);
        }
        dx = -dx;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MeasureTopics(benchmark::State& state)
{
    ItemMap map(static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        state.PauseTiming();
        map.Invalidate();
        state.ResumeTiming();
        benchmark::DoNotOptimize(map.formatter._MeasureNeurons(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MeasuredLayout(benchmark::State& state)
{
    ItemMap map(static_cast<int>(state.range(0)), 1);
    map.formatter.m_viewIndex = 0;
    for (auto _ : state) {
        state.PauseTiming();
        map.Invalidate();
        state.ResumeTiming();
        map.formatter._MeasureNeurons(0);
        // Set again after measuring, so the growth mapping starts at view 0 whatever the calls
        // before it left in m_viewIndex.
        map.formatter.m_viewIndex = 0;
        map.formatter._GrowthMappingView();
        map.formatter._FinishMapping();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_TopicWalk)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureTopics)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
// A run that grows in line with the map gives a ratio near 10 between 20,000 and 2,000 topics;
// quadratic growth would give one near 100.
BENCHMARK(BM_MeasuredLayout)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
