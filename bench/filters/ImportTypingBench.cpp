// A topic's text typed as the importers type a formatted note: 1,000 and 10,000 runs of
// a few words each, every other run bold, through the editing controller of an import's
// target sheet; beside it the same characters typed as one run. The text ten times as
// long takes about ten times as long either way (the ratio of the two sizes' times is
// the figure to read, the plain typing its reference), where merging every run's format
// at every switch of format made the formatted one grow with the square of its runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/filters/FilterBenchWorld.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "filters/library/CImportTargetSheet.h"
#include "filters/library/PlvImportTyping.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr size_t kRunLength = 12;

// The runs of the text: runs pieces of kRunLength characters, every other one bold.
std::vector<PLVIMPORTRUN> AlternateRuns(size_t runs)
{
    PLVIMPORTFONT bold;
    bold.bold = 1;
    std::vector<PLVIMPORTRUN> out;
    for (size_t i = 1; i < runs; i += 2)
        out.push_back({i * kRunLength, (i + 1) * kRunLength, bold});
    return out;
}

void TypeRuns(benchmark::State& state, bool formatted)
{
    FilterBenchWorld& world = FilterBenchWorld::Get();
    const auto runs = static_cast<size_t>(state.range(0));
    std::wstring text;
    for (size_t i = 0; i < runs; ++i)
        text += L"words typed ";
    const std::vector<PLVIMPORTRUN> format = formatted ? AlternateRuns(runs) : std::vector<PLVIMPORTRUN>();
    for (auto _ : state) {
        state.PauseTiming();
        CPlvBook* book = world.NewBook();
        auto target = std::make_unique<CImportTargetSheet>();
        IPlvMarker* marker = target->Make(book, L"Typing") ? target->GetMarker() : nullptr;
        CPlvNeuron* head = marker != nullptr ? marker->_GetHeadNeuron() : nullptr;
        if (head == nullptr || !marker->_MoveToList(false, head->_GetMainSoma(), 0))
            state.SkipWithError("no text to type into");
        state.ResumeTiming();
        if (marker != nullptr && !PlvImportTypeRuns(marker, text, CKwzParameterSet(), format))
            state.SkipWithError("typing refused");
        state.PauseTiming();
        target.reset();
        DocumentFuzzWorld::Release(book);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ImportTypeFormattedRuns(benchmark::State& state)
{
    TypeRuns(state, true);
}
void BM_ImportTypePlainText(benchmark::State& state)
{
    TypeRuns(state, false);
}

}  // namespace

BENCHMARK(BM_ImportTypeFormattedRuns)->Arg(1000)->Arg(10000)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTypePlainText)->Arg(1000)->Arg(10000)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);
