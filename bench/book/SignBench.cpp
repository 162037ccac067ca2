// A sheet's signs at a large scale: 200 groups of 100 signs, 10,000 references counted and
// groups looked up by sign GUID, and the whole catalogue written and read as records
// 67 to 69 and as "m:signManager".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/book/support/BookBenchBlocks.h"
#include "engine/styles/signs/CPlvSignManager.h"

namespace {

// Measures a filled sign catalogue in memory and through round trips in two forms. Filling and
// lookup take their GUIDs from the same function, so every GUID looked up belongs to a sign that
// was inserted. Each benchmark fills its own manager before its loop, outside the timing.
constexpr uint32_t kGroups = 200;
constexpr uint32_t kSigns = 100;
constexpr int kLookups = 10000;

// Unique only while sign stays below kSigns: sign 100 of group 0 would equal sign 0 of group 1.
_GUID SignGUID(uint32_t group, uint32_t sign)
{
    return _GUID{0x10000 + group * kSigns + sign, 1, 2, {}};
}

void Fill(CPlvSignManager& manager)
{
    for (uint32_t g = 0; g < kGroups; ++g) {
        CPlvSignGroup group;
        group._Set(_GUID{0x100 + g, 0, 0, {}}, PLVSIGN_TYPE_ICON, (L"group " + std::to_wstring(g)).c_str());
        for (uint32_t s = 0; s < kSigns; ++s)
            group._InsertSignItem(SignGUID(g, s), (L"keyword " + std::to_wstring(s)).c_str());
        manager._AddSignGroup(group);
    }
}

// Every 2nd sign of the catalogue, in a spread order.
std::vector<_GUID> Lookups()
{
    // Both remainders repeat after 200 steps, so the list holds 200 different signs, one from each
    // group, 50 times each. For example, i = 1 and i = 201 both give group 7, sign 13.
    std::vector<_GUID> guids;
    for (int i = 0; i < kLookups; ++i)
        guids.push_back(SignGUID((i * 7) % kGroups, (i * 13) % kSigns));
    return guids;
}

void BM_ReferAndFindSigns(benchmark::State& state)
{
    CPlvSignManager manager;
    Fill(manager);
    const std::vector<_GUID> guids = Lookups();
    // The manager outlives the passes, so each pass makes its 10,000 add calls on top of the
    // earlier ones.
    for (auto _ : state) {
        for (const _GUID& guid : guids)
            manager._ReferSign(guid, PLVSIGN_REFER_ADD);
        uint32_t index = 0;
        for (const _GUID& guid : guids)
            benchmark::DoNotOptimize(manager._FindSignGroup(guid, &index, false));
    }
    // Each GUID counts twice, once referred and once found.
    state.SetItemsProcessed(state.iterations() * kLookups * 2);
}
BENCHMARK(BM_ReferAndFindSigns)->Unit(benchmark::kMillisecond);

void BM_SignRecordsRoundTrip(benchmark::State& state)
{
    CPlvSignManager manager;
    Fill(manager);
    for (auto _ : state) {
        CPlvSignManager read;
        BenchRecordRoundTrip([&](CPlvDataBlock& block) { manager._Serialize(block, nullptr); },
                             [&](CPlvDataBlock& block) { read._Serialize(block, nullptr); });
        benchmark::DoNotOptimize(read._GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kSigns);
}
BENCHMARK(BM_SignRecordsRoundTrip)->Unit(benchmark::kMillisecond);

void BM_SignElementsRoundTrip(benchmark::State& state)
{
    CPlvSignManager manager;
    Fill(manager);
    for (auto _ : state) {
        // Made and reset inside the loop, so both steps are timed with the round trip.
        CPlvSignManager read;
        read._ResetDefault();
        BenchElementRoundTrip([&](CPlvXMLBlock& block) { manager._SerializePLVX(block); },
                              [&](CPlvXMLBlock& block) { read._SerializePLVX(block); });
        benchmark::DoNotOptimize(read._GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kSigns);
}
BENCHMARK(BM_SignElementsRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
