// Walking, cloning, merging and comparing parameter sets of 1k and 10k items.
#include <benchmark/benchmark.h>

#include "params/sets/IKwzParameterSet.h"

namespace {

// A set of count items: numbers and texts under scattered ids, as properties are.
IKwzParameterSet* MakeSet(int64_t count)
{
    IKwzParameterSet* set = KwzCreateParameterSet(1);
    for (int64_t i = 0; i < count; ++i) {
        // Ids are distinct and 3 apart: item 0 gets 16384, item 1 gets 16387, and the last of
        // 10,000 gets 46381.
        const auto id = static_cast<uint32_t>(0x4000 + i * 3);
        // Items 0, 4, 8 and so on are texts, a quarter of the set; the others hold their own index
        // as a number.
        if (i % 4 == 0) {
            CKwzParam text(L"a property text");
            set->SetItemValue(id, text);
        } else {
            CKwzParam number(KWZ_PARAM_INT32, static_cast<int32_t>(i));
            set->SetItemValue(id, number);
        }
    }
    // The caller owns the returned set and must call Release on it.
    return set;
}

void BM_Enumerate(benchmark::State& state)
{
    IKwzParameterSet* set = MakeSet(state.range(0));
    CKwzParam value;
    for (auto _ : state) {
        uint64_t sum = 0;
        // NextItem returns the item's id and moves position on by reference; a zero position ends
        // the walk. The one value object is reused for each item.
        for (KWZPOSITION position = set->EnumItem(); position;)
            sum += set->NextItem(position, value);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    set->Release();
}

void BM_Clone(benchmark::State& state)
{
    IKwzParameterSet* set = MakeSet(state.range(0));
    for (auto _ : state) {
        IKwzParameterSet* clone = set->Clone();
        benchmark::DoNotOptimize(clone);
        // Released inside the timed loop, so the figure covers freeing a clone as well as making
        // it, and clones don't pile up over the iterations.
        clone->Release();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    set->Release();
}

void BM_Merge(benchmark::State& state)
{
    IKwzParameterSet* source = MakeSet(state.range(0));
    // Built by the same call as the source, so both hold the same ids. Merging meets an id that is
    // already present each time, and later passes do the same work as the first.
    IKwzParameterSet* target = MakeSet(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(target->Merge(source));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    target->Release();
    source->Release();
}

void BM_IsEquivalent(benchmark::State& state)
{
    IKwzParameterSet* a = MakeSet(state.range(0));
    // A clone gives the comparison equal content in a separate set, with no early difference to
    // stop at.
    IKwzParameterSet* b = a->Clone();
    for (auto _ : state)
        benchmark::DoNotOptimize(a->IsEquivalent(b, nullptr));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    b->Release();
    a->Release();
}

}  // namespace

BENCHMARK(BM_Enumerate)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Clone)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Merge)->Arg(1000)->Arg(10000);
BENCHMARK(BM_IsEquivalent)->Arg(1000)->Arg(10000);
