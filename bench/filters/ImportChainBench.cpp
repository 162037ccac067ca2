// A chain of topics, each the only child of the one before, inserted through the editing
// controller of an import's target sheet as every importer inserts its topics: 2,000 and
// 20,000 levels deep. Each new topic is styled under its parent, its master worked out
// from the parent's own: the chain ten times as deep takes about ten times as long (the
// ratio of the two times is the figure to read), where working it out from every topic
// above made it hundreds of times.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/filters/FilterBenchWorld.h"
#include "engine/edit/IPlvMarker.h"
#include "filters/library/CImportTargetSheet.h"
#include "filters/library/PlvImportCaret.h"

namespace {

void BM_ImportChainInsert(benchmark::State& state)
{
    FilterBenchWorld& world = FilterBenchWorld::Get();
    const auto levels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CPlvBook* book = world.NewBook();
        auto target = std::make_unique<CImportTargetSheet>();
        if (!target->Make(book, L"Chain"))
            state.SkipWithError("no target sheet");
        IPlvMarker* marker = target->GetMarker();
        state.ResumeTiming();
        CPlvNeuron* parent = marker != nullptr ? marker->_GetHeadNeuron() : nullptr;
        for (int level = 0; parent != nullptr && level < levels; ++level) {
            if (!PlvImportPlaceCaret(marker, parent) || !marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr)) {
                state.SkipWithError("insertion refused");
                break;
            }
            parent = PlvImportCaretTopic(marker);
        }
        state.PauseTiming();
        target.reset();
        DocumentFuzzWorld::Release(book);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Each case first runs untimed so that both sizes are timed with a heap that has grown:
// the first chain of 20,000 topics spends most of its time growing it.
BENCHMARK(BM_ImportChainInsert)->Arg(2000)->Arg(20000)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);
