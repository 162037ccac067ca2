// What a map window pays for its command table: building its 240 rows and 20 parameter
// sets (without asking the engine anything), and reading all 20 sets into their rows
// beside the bare initialise calls of the same sets, over the recording portal.
#include <benchmark/benchmark.h>

#include "app/bridge/PortalManager.h"
#include "frame/command/RVAxonTable.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

void BM_CommandTableBuild(benchmark::State& state)
{
    for (auto _ : state) {
        RVAxonTable table([] { return uint64_t{0}; });
        benchmark::DoNotOptimize(table.axonTable().size());
    }
}
BENCHMARK(BM_CommandTableBuild)->Iterations(1000);

// A set with an item of every kind the rows read: a line, a fill, numbers and texts.
CKwzParameterSet CannedSet()
{
    CKwzParameterSet set;
    set = KwzCreateParameterSet(0);
    CKwzParameterSet line;
    set.CreateItemSet(0x7000, 0x4004, line);
    line.SetInt(0x7001, KWZ_PARAM_INT32, 150);
    line.SetInt(0x7003, KWZ_PARAM_UINT8, 2);
    CKwzParameterSet fill;
    set.CreateItemSet(0x7001, 0x4003, fill);
    fill.SetUInt(0x7000, KWZ_PARAM_UINT8, 1);
    fill.SetUInt64(0x7001, KWZ_PARAM_UINT64, 0xFF336699);
    for (uint32_t id = 0x4000; id <= 0x4024; ++id)
        set.SetUInt(id, KWZ_PARAM_ULONG, id & 0xFF);
    set.SetString(0x7001, L"a topic's text");
    return set;
}

// The portal of both benchmarks: each initialise hands out a copy of the canned set.
struct CannedPortal {
    CannedPortal()
    {
        portal.initializing = [this](uint64_t, CKwzParameterSet& out) {
            canned.Clone(out);
            return int64_t{0};
        };
    }
    RecordingPortal portal;
    CKwzParameterSet canned = CannedSet();
};

void BM_ReadAllSets(benchmark::State& state)
{
    CannedPortal canned;
    RVAxonTable table([] { return uint64_t{7}; });
    for (auto _ : state) {
        for (const auto& [key, set] : table.paramsetTable())
            benchmark::DoNotOptimize(table.openParametsetItem(*set));
        canned.portal.calls.clear();
    }
}
BENCHMARK(BM_ReadAllSets);

// The reference: the dialogue's own initialise calls for the same 20 sets.
void BM_ReadAllSetsInitializeOnly(benchmark::State& state)
{
    CannedPortal canned;
    RVAxonTable table([] { return uint64_t{7}; });
    for (auto _ : state) {
        for (const auto& [key, set] : table.paramsetTable()) {
            CKwzParameterSet read;
            benchmark::DoNotOptimize(PortalManager::openAxonOnInitialize(set->axonID(), 7, read));
        }
        canned.portal.calls.clear();
    }
}
BENCHMARK(BM_ReadAllSetsInitializeOnly);

}  // namespace
