// What a map window pays for its command table: building its 240 rows and 20 parameter
// sets (without asking the engine anything), and reading all 20 sets into their rows
// beside the bare initialise calls of the same sets, over the recording portal.
#include <benchmark/benchmark.h>

#include "app/bridge/PortalManager.h"
#include "bench/app/CannedSet.h"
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
