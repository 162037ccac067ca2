// Growth costs of the engine's arrays: repeated Add to the contiguous arrays (byte
// relocation with the automatic step), to the blocked array (no relocation) and of
// strings (whose relocation must stay a pointer copy).
#include "foundation/CKwzByteArray.h"
#include "foundation/CKwzDArray.h"
#include "foundation/CKwzMArray.h"
#include "foundation/CKwzStringArrayW.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Three int64_t fields make 24 bytes without padding. BM_MArrayAdd and BM_DArrayAdd both store
// this type, so their figures differ by container and not by payload.
struct Record {
    int64_t a;
    int64_t b;
    int64_t c;
};

// The array is built inside the timed loop, so each iteration starts empty and pays for its whole
// growth and its destruction. Moving it out would let later iterations append to an already filled
// array.
void BM_DWordArrayAdd(benchmark::State& state)
{
    const auto n = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        CKwzDWordArray a;
        for (uint32_t i = 0; i < n; ++i)
            a.Add(i);
        // Element 0 exists because the registered counts are 1000 and 100000; a count of 0 would
        // break this read.
        benchmark::DoNotOptimize(a.GetAt(0));
    }
    // Counting n items per iteration turns the time into a rate per Add, so the runs of 1000 and
    // 100000 can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DWordArrayAdd)->Arg(1000)->Arg(100000);

void BM_StdVectorPushBack(benchmark::State& state)
{
    const auto n = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        // No reserve here: the vector has to grow by itself, as the engine's arrays do.
        std::vector<uint32_t> v;
        for (uint32_t i = 0; i < n; ++i)
            v.push_back(i);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdVectorPushBack)->Arg(1000)->Arg(100000);

void BM_StringArrayAdd(benchmark::State& state)
{
    const auto n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        CKwzStringArrayW a;
        for (int32_t i = 0; i < n; ++i)
            a.Add(L"topic text");
        benchmark::DoNotOptimize(a.GetAt(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StringArrayAdd)->Arg(1000)->Arg(100000);

void BM_MArrayAdd(benchmark::State& state)
{
    const auto n = static_cast<int64_t>(state.range(0));
    for (auto _ : state) {
        CKwzMArray<Record, const Record&> a(3);
        for (int64_t i = 0; i < n; ++i)
            a.Add(Record{i, i, i});
        benchmark::DoNotOptimize(a.GetPtr(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MArrayAdd)->Arg(1000)->Arg(100000);

void BM_DArrayAdd(benchmark::State& state)
{
    const auto n = static_cast<int64_t>(state.range(0));
    for (auto _ : state) {
        CKwzDArray<Record, const Record&> a;
        for (int64_t i = 0; i < n; ++i) {
            // The record lives for one pass only, so the address given to Add is valid just during
            // the call.
            const Record r{i, i, i};
            a.Add(&r);
        }
        benchmark::DoNotOptimize(a.GetPtr(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DArrayAdd)->Arg(1000)->Arg(100000);

}  // namespace
