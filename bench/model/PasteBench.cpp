// Pasting a branch of 100,000 topics into another map: once with the paste's lists and
// with 1,000 relationships inside the branch and 200 callout topics, whose copies are
// re-targeted through indexed lookups, and once plain (the same topics, no items, no
// lists) as the reference the first is quoted against. Each iteration pastes into a new
// map, whose building and freeing is not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/model/BranchBenchDocs.h"
#include "engine/model/nerve/CCoEditInsertTopic.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "foundation/KwzCharClass.h"

namespace {

constexpr int kTopics = 100000;
constexpr int kRelationships = 1000;
constexpr int kCallouts = 200;
// Children per topic of the copied branch.
constexpr int kFanOut = 10;

struct SourceMap {
    std::unique_ptr<CPlvMarkerNerve> nerve = NewBenchMap();
    CPlvNeuron* branch = nullptr;
};

CPlvNeuron* AddTopic(CPlvNerve& nerve, CPlvNeuron* parent, uint32_t kind)
{
    CPlvNeuron* topic = nerve._CreateNeuron();
    topic->_SetKindNeuron(kind);
    topic->_SetInstUUID(PlvCreateGUID());
    nerve._GetTree()._Insert(nerve._GetRootNerveCtx(), parent, topic, kind == PLVNEURON_KIND_CALLOUT ? 1 : 2);
    return topic;
}

// A branch of kTopics topics, kFanOut children each, below the central topic; with
// items, relationships from every 100th topic to the topic 50 places on, and callouts
// on every 500th topic whose callout topics stand below the central topic.
std::unique_ptr<SourceMap> BuildSource(bool items)
{
    auto map = std::make_unique<SourceMap>();
    CPlvNerve& nerve = *map->nerve;
    CPlvRootNerveCtx* ctx = nerve._GetRootNerveCtx();
    std::vector<CPlvNeuron*> topics;
    topics.reserve(kTopics);
    map->branch = AddTopic(nerve, nerve._GetHeadNeuron(), PLVNEURON_KIND_TOPIC);
    topics.push_back(map->branch);
    for (int i = 1; i < kTopics; ++i)
        topics.push_back(AddTopic(nerve, topics[static_cast<std::size_t>((i - 1) / kFanOut)], PLVNEURON_KIND_TOPIC));
    if (!items)
        return map;
    for (int i = 0; i < kRelationships; ++i) {
        auto* relationship = new CPlvSomaRelationship;
        relationship->_SetItemID(static_cast<uint32_t>(i + 1));
        nerve._InsertSubSoma(ctx, topics[static_cast<std::size_t>(i * 100)], nullptr, relationship);
        relationship->_SetEndNeuronUUID(topics[static_cast<std::size_t>(i * 100 + 50)]->_GetInstUUID());
    }
    for (int i = 0; i < kCallouts; ++i) {
        CPlvNeuron* note = AddTopic(nerve, nerve._GetHeadNeuron(), PLVNEURON_KIND_CALLOUT);
        auto* callout = new CPlvSomaCallout;
        callout->_InitCtrl(ctx, nullptr);
        nerve._InsertSubSoma(ctx, topics[static_cast<std::size_t>(i * 500 + 7)], nullptr, callout);
        callout->_SetCalloutUUID(note->_GetInstUUID());
        note->_SetRootCalloutLink(callout);
    }
    return map;
}

void BM_PasteBranch(benchmark::State& state)
{
    const bool items = state.range(0) != 0;
    auto source = BuildSource(items);
    for (auto _ : state) {
        state.PauseTiming();
        auto target = NewBenchMap();
        std::vector<CPlvNerve::COPYNEURON> copies;
        std::vector<CPlvNerve::COPYRELATIONSHIPITEM> relations;
        target->_GetRootNerveCtx()->_SetPasteMode(2);
        state.ResumeTiming();
        const bool pasted = target->_PasteNeuron(target->_GetRootNerveCtx(), target->_GetHeadNeuron(), nullptr,
                                                 source->nerve.get(), source->branch, 0, 0, nullptr,
                                                 items ? &copies : nullptr, items ? &relations : nullptr, nullptr);
        benchmark::DoNotOptimize(pasted);
        state.PauseTiming();
        CPlvNerve::_ReleaseCopyNeuronCoEdit(&copies);
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_PasteBranch)->Arg(0)->Arg(1)->ArgNames({"items"})->Unit(benchmark::kMillisecond);

}  // namespace
