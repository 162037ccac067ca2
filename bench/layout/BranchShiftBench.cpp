// Moving and measuring placed branches: the shifting walk, the branch rectangle and the
// boundary of a branch, each against a plain walk over the same tree in the same run
// (the reference that touches every topic's layout result once). Trees of 2,000, 20,000
// and 100,000 topics, wide (100 children per topic) or deep (one chain).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/format/CPlvFormatter.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/PLVMAPPINGDATABOUNDARY.h"

namespace {

using node_type = const CPlvNeuronTreeT::node_type;

struct PlacedMap {
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
    CPlvNeuron* head = nullptr;
    CPlvFormatter formatter;

    // count topics below the central topic: each topic takes 100 children before the
    // next one does (wide), or each is the child of the one before (deep). Every topic
    // stands at its own place in view 0.
    PlacedMap(int count, bool deep)
    {
        nerve->_Init(nullptr, nullptr);
        head = nerve->_GetHeadNeuron();
        std::vector<CPlvNeuron*> topics{head};
        std::size_t parent = 0;
        for (int i = 0; i < count; ++i) {
            CPlvNeuron* topic = nerve->_CreateNeuron();
            CPlvNeuron* base = deep ? topics.back() : topics[parent];
            nerve->_GetTree()._Insert(ctx, base, topic, 2);
            PLVMAPPINGDATANEURON* result = topic->_GetMappingData(0);
            result->SetHorzOffset(1000 * (i % 977));
            result->SetVertOffset(700 * (i % 1013));
            topics.push_back(topic);
            if (!deep && topics.size() % 100 == 1)
                ++parent;
        }
        formatter.m_nerve = nerve.get();
        formatter.m_viewIndex = 0;
    }
    node_type* Root() { return nerve->_GetTree()._FindNode(head); }
};

// The reference: every topic below the node, its layout offset read and written once.
void PlainWalk(node_type* node, int32_t dx)
{
    std::vector<node_type*> work{node};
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
}

void BM_PlainWalk(benchmark::State& state)
{
    PlacedMap map(static_cast<int>(state.range(0)), state.range(1) != 0);
    int32_t dx = 1;
    for (auto _ : state) {
        PlainWalk(map.Root(), dx);
        dx = -dx;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ShiftChildNeurons(benchmark::State& state)
{
    PlacedMap map(static_cast<int>(state.range(0)), state.range(1) != 0);
    CKwzPoint shift(10, 20);
    for (auto _ : state) {
        map.formatter._ShiftChildNeurons(shift, map.Root(), nullptr, 0, 0x07, nullptr, 0);
        shift = CKwzPoint(-shift.x, -shift.y);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BranchBoundRect(benchmark::State& state)
{
    PlacedMap map(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        CKwzRect extent;
        benchmark::DoNotOptimize(_GetBranchBoundRect(0, 0, &extent, 0, map.Root(), 0, 0, nullptr, 0));
        benchmark::DoNotOptimize(extent);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"topics", "deep"})->Unit(benchmark::kMicrosecond);
    for (int deep : {0, 1}) {
        for (int topics : {2000, 20000, 100000})
            bench->Args({topics, deep});
    }
}
BENCHMARK(BM_PlainWalk)->Apply(Sizes);
BENCHMARK(BM_ShiftChildNeurons)->Apply(Sizes);
BENCHMARK(BM_BranchBoundRect)->Apply(Sizes);

// A branch of 500 topics (five levels of wide children, or one chain) where every tenth
// topic carries a Rectangle boundary, laid out bottom-up as a pass does, then the outer
// Trumpet. In the chain the boundaries nest fifty deep, each enclosing the ones below.
void BM_NestedBoundaries(benchmark::State& state)
{
    PlacedMap map(500, state.range(0) != 0);
    std::vector<std::pair<CPlvNeuron*, node_type*>> bounded;
    std::vector<node_type*> work{map.Root()};
    int index = 0;
    while (!work.empty()) {
        node_type* at = work.back();
        work.pop_back();
        for (std::size_t i = 0; i < at->size(); ++i) {
            node_type* child = at->child_at(i);
            CPlvNeuron* topic = *child->get();
            if (++index % 10 == 0) {
                auto* boundary = new CPlvSomaBoundary();
                boundary->_SetBoundary(3);
                map.nerve->_InsertSubSoma(map.ctx, topic, nullptr, boundary);
                bounded.emplace_back(topic, child);
            }
            work.push_back(child);
        }
    }
    auto* outer = new CPlvSomaBoundary();
    outer->_SetBoundary(1);
    map.nerve->_InsertSubSoma(map.ctx, map.head, nullptr, outer);
    map.formatter._MapBoundary(map.head, map.Root(), 2);
    const auto* result = dynamic_cast<const PLVMAPPINGDATABOUNDARY*>(outer->_GetMappingData(0));
    if (bounded.size() != 50 || result == nullptr || result->GetBoundaryPt().empty()) {
        state.SkipWithError("the boundaries were not made");
        return;
    }
    for (auto _ : state) {
        for (auto it = bounded.rbegin(); it != bounded.rend(); ++it)
            map.formatter._MapBoundary(it->first, it->second, 2);
        map.formatter._MapBoundary(map.head, map.Root(), 2);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_NestedBoundaries)->ArgName("deep")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One Trumpet boundary around a chain whose topics stand in one row, so the corners of
// every level lie on the outline's top and bottom edges; against a plain walk over the
// same chain (BM_PlainWalk with deep 1).
void BM_RowChainBoundary(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PlacedMap map(count, true);
    // The central topic stands a little higher, off the outline's bottom edge; the topics
    // below it follow one another to the right.
    map.head->_GetMappingData(0)->SetVertOffset(-1500);
    int64_t x = 0;
    for (node_type* at = map.Root(); !at->empty();) {
        at = at->child_at(0);
        PLVMAPPINGDATANEURON* result = (*at->get())->_GetMappingData(0);
        result->SetHorzOffset(x += 3000);
        result->SetVertOffset(0);
    }
    auto* outer = new CPlvSomaBoundary();
    outer->_SetBoundary(1);
    map.nerve->_InsertSubSoma(map.ctx, map.head, nullptr, outer);
    for (auto _ : state)
        map.formatter._MapBoundary(map.head, map.Root(), 2);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RowChainBoundary)->ArgName("topics")->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_PlainWalk500(benchmark::State& state)
{
    PlacedMap map(500, state.range(0) != 0);
    int32_t dx = 1;
    for (auto _ : state) {
        PlainWalk(map.Root(), dx);
        dx = -dx;
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_PlainWalk500)->ArgName("deep")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
