// The text import of tab-indented files of 2,000, 20,000 and 100,000 lines (depth up to
// 7, one to six words a line) and of one chain of 20,000 levels, each laid out
// afterwards, beside the same topics inserted straight into the tree and laid out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/filters/FilterBenchWorld.h"
#include "engine/book/CPlvSheet.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "filters/text/CTextImport.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

// The depth of each line: a walk that goes down by at most one and up by any amount.
std::vector<int> Depths(int lines, bool chain)
{
    std::mt19937 random(7);
    std::vector<int> depths{0};
    while (static_cast<int>(depths.size()) < lines) {
        const int last = depths.back();
        depths.push_back(chain ? last + 1 : std::uniform_int_distribution<int>(1, std::min(last + 1, 7))(random));
    }
    return depths;
}

std::string Outline(const std::vector<int>& depths)
{
    std::mt19937 random(11);
    std::string text;
    for (const int depth : depths) {
        text.append(static_cast<size_t>(depth), '\t');
        const int words = std::uniform_int_distribution<int>(1, 6)(random);
        for (int w = 0; w < words; ++w)
            text += (w > 0 ? " word" : "word") + std::to_string(w);
        text += '\n';
    }
    return text;
}

void ImportFile(benchmark::State& state, bool chain)
{
    FilterBenchWorld& world = FilterBenchWorld::Get();
    const std::vector<int> depths = Depths(static_cast<int>(state.range(0)), chain);
    const std::wstring path = world.Path("bench.txt");
    std::ofstream(std::string(path.begin(), path.end()), std::ios::binary) << Outline(depths);
    CKwzParameterSet options(KwzCreateParameterSet(PLVSET_TEXT_IMPORT), false);
    options.SetUInt(PLV_TEXTIMPORT_LEVEL_TAB, KWZ_PARAM_UINT8, 1);
    options.SetUInt(PLV_TEXTIMPORT_TOPIC_NEWLINE, KWZ_PARAM_UINT8, 1);
    FilterBenchWorld::TimeLaidOutBooks(state, [&] {
        CPlvBook* book = world.NewBook();
        CTextImport importer;
        if (!importer.Import(book, path.c_str(), options, false))
            state.SkipWithError("import failed");
        return book;
    });
}

// The same topics straight into the tree of a sheet, without texts, then laid out.
void InsertTopics(benchmark::State& state, bool chain)
{
    FilterBenchInsertTopics(state, Depths(static_cast<int>(state.range(0)), chain), true);
}

void BM_TextImportOutline(benchmark::State& state)
{
    ImportFile(state, false);
}
void BM_TreeInsertOutline(benchmark::State& state)
{
    InsertTopics(state, false);
}
void BM_TextImportChain(benchmark::State& state)
{
    ImportFile(state, true);
}
void BM_TreeInsertChain(benchmark::State& state)
{
    InsertTopics(state, true);
}

}  // namespace

// Every case first runs untimed, so each size is timed with a heap that has already grown:
// otherwise the small sizes are timed over many reused iterations and the large ones by a
// single first run, most of whose time goes to the first touch of fresh memory.
constexpr double kWarmUpSeconds = 0.5;

BENCHMARK(BM_TextImportOutline)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->MinWarmUpTime(kWarmUpSeconds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeInsertOutline)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->MinWarmUpTime(kWarmUpSeconds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextImportChain)->Arg(20000)->MinWarmUpTime(kWarmUpSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeInsertChain)->Arg(20000)->MinWarmUpTime(kWarmUpSeconds)->Unit(benchmark::kMillisecond);
