// Opening a package against its number of sheets: books of 1,000 and 4,000 small sheets
// (a central topic and two subtopics each) read back whole. The time per sheet should
// not grow with the sheet count; the counter shows it beside the total.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/files/CPlvxDocumentLoad.h"
#include "engine/files/CPlvxDocumentSave.h"
#include "fuzz/support/DocumentFuzzWorld.h"

namespace {

// The saved package of a book of count sheets, made once per count.
const std::wstring& PackageOf(int count)
{
    static std::map<int, std::wstring> packages;
    auto found = packages.find(count);
    if (found != packages.end())
        return found->second;
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    CPlvBook* book = world.NewBook();
    for (int s = 1; s < count; ++s)
        book->NewSheet(&world.sheets);
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        CPlvRootNerve* root = sheet->_GetRootNerve();
        for (int i = 0; i < 2; ++i)
            root->_GetTree()._Insert(root->_GetRootNerveCtx(), root->_GetHeadNeuron(), root->_CreateNeuron(), 2);
    }
    const std::wstring path = world.folder.WideFile(("sheets" + std::to_string(count) + ".qdm").c_str());
    CPlvxDocumentSave saver(book);
    benchmark::DoNotOptimize(saver.AttachXMLFactory() && saver.Process(path.c_str(), L"") &&
                             saver._SavePackage(path.c_str()));
    DocumentFuzzWorld::Release(book);
    return packages.emplace(count, path).first->second;
}

void BM_OpenSheets(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::wstring& path = PackageOf(count);
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    uint32_t sheets = 0;
    for (auto _ : state) {
        CPlvBook* book = world.NewBook();
        CPlvxDocumentLoad loader(book);
        benchmark::DoNotOptimize(loader.AttachXMLFactory() && loader._OpenPackage(path.c_str()) &&
                                 loader.Process(path.c_str(), L""));
        sheets = book->GetSheetCount();
        DocumentFuzzWorld::Release(book);
    }
    state.counters["sheets"] = sheets;
    state.counters["per_sheet"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenSheets)->Arg(1000)->Arg(4000)->ArgName("sheets")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
