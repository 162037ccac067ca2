// The import of generated ".mm" maps of 2,000 and 20,000 topics, by phase: the XML parse
// alone, the import (parse, tree pass with texts, relationship and link passes), and the
// import followed by the layout of the sheet; beside them the same topics inserted
// straight into the tree, with and without the layout. Also a map whose every text is
// XHTML, and the discovery of the 20,000-topic file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/filters/FilterBenchWorld.h"
#include "bench/filters/FreemindMapGenerator.h"
#include "engine/book/CPlvSheet.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "filters/freemind/FreemindImport.h"
#include "foundation/CKwzComPtr.h"
#include "storage/xml/IKWZXML.h"
#include "storage/xml/IKWZXMLDocument.h"

namespace {

std::wstring MapFile(int topics, bool richText)
{
    const std::wstring path =
        FilterBenchWorld::Get().Path("bench" + std::to_string(topics) + (richText ? "rich" : "") + ".mm");
    std::ofstream(std::string(path.begin(), path.end()), std::ios::binary)
        << FreemindMapGenerator(topics, richText).Text();
    return path;
}

// The topics of the book's first sheet, the central one included.
size_t Topics(CPlvBook* book)
{
    uint32_t cursor = book->_EnumSheet();
    CPlvNeuronTreeT& tree = book->_NextSheet(cursor)->_GetRootNerve()->_GetTree();
    return static_cast<size_t>(std::distance(tree.pre_order_begin(), tree.pre_order_end())) - 1;
}

void Import(benchmark::State& state, bool richText, bool layout)
{
    FilterBenchWorld& world = FilterBenchWorld::Get();
    const std::wstring path = MapFile(static_cast<int>(state.range(0)), richText);
    for (auto _ : state) {
        CPlvBook* book = world.NewBook();
        FreemindImport importer;
        if (!importer.Init() || !importer.Import(book, path.c_str())) {
            state.SkipWithError("import failed");
            break;
        }
        if (layout)
            benchmark::DoNotOptimize(FilterBenchWorld::LaidOut(book));
        state.PauseTiming();
        state.counters["topics"] = static_cast<double>(Topics(book));
        DocumentFuzzWorld::Release(book);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void InsertTopics(benchmark::State& state, bool layout)
{
    FilterBenchInsertTopics(state, FreemindMapGenerator(static_cast<int>(state.range(0)), false).Depths(), layout);
}

void BM_FreemindParse(benchmark::State& state)
{
    const std::wstring path = MapFile(static_cast<int>(state.range(0)), false);
    FilterBenchWorld::Get();
    IKWZXMLLoader* loader = PlvGetEngineInline()->GetXML()->GetLoader();
    for (auto _ : state) {
        CKwzComPtr<IKWZXMLDocument> document(loader->Load(path.c_str()));
        benchmark::DoNotOptimize(document.operator->());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_FreemindImport(benchmark::State& state)
{
    Import(state, false, false);
}
void BM_FreemindImportLayout(benchmark::State& state)
{
    Import(state, false, true);
}
void BM_FreemindRichImportLayout(benchmark::State& state)
{
    Import(state, true, true);
}
void BM_FreemindTreeInsert(benchmark::State& state)
{
    InsertTopics(state, false);
}
void BM_FreemindTreeInsertLayout(benchmark::State& state)
{
    InsertTopics(state, true);
}
void BM_FreemindDiscovery(benchmark::State& state)
{
    const std::wstring path = MapFile(static_cast<int>(state.range(0)), false);
    FilterBenchWorld::Get();
    for (auto _ : state) {
        FreemindImport importer;
        if (!importer.Init() || !importer.Discovery(path.c_str())) {
            state.SkipWithError("not discovered");
            break;
        }
    }
}

}  // namespace

// Each case first runs untimed so that every size is timed with a heap that has grown.
constexpr double kWarmUp = 0.5;

BENCHMARK(BM_FreemindParse)->Arg(2000)->Arg(20000)->MinWarmUpTime(kWarmUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreemindImport)->Arg(2000)->Arg(20000)->MinWarmUpTime(kWarmUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreemindImportLayout)->Arg(2000)->Arg(20000)->MinWarmUpTime(kWarmUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreemindTreeInsert)->Arg(2000)->Arg(20000)->MinWarmUpTime(kWarmUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreemindTreeInsertLayout)->Arg(2000)->Arg(20000)->MinWarmUpTime(kWarmUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreemindRichImportLayout)->Arg(20000)->MinWarmUpTime(kWarmUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreemindDiscovery)->Arg(20000)->MinWarmUpTime(kWarmUp)->Unit(benchmark::kMillisecond);
