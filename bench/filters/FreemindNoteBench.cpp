// A ".mm" map of one topic whose note is a "pre" block of 3,750 and of 30,000 lines, one
// letter each, by step of its way through the program: the import that makes the note's
// paragraphs, the save of the book and the load of what was saved. A line is a paragraph
// of its own, so the text eight times as long takes about eight times as long at every
// step: the ratio of the two sizes' times is the figure to read.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/filters/FilterBenchWorld.h"
#include "engine/files/CPlvxDocumentLoad.h"
#include "filters/freemind/FreemindImport.h"

namespace {

std::wstring NoteMapFile(int lines)
{
    std::string map = "<map version=\"1.0.1\"><node TEXT=\"r\"><richcontent TYPE=\"NOTE\"><html><head/><body><pre>";
    for (int i = 0; i < lines; ++i)
        map += "a\n";
    map += "</pre></body></html></richcontent></node></map>";
    const std::wstring path = FilterBenchWorld::Get().Path("note" + std::to_string(lines) + ".mm");
    std::ofstream(std::string(path.begin(), path.end()), std::ios::binary) << map;
    return path;
}

// The book the map imports into; null when the import fails.
CPlvBook* ImportedNote(int lines)
{
    const std::wstring path = NoteMapFile(lines);
    CPlvBook* book = FilterBenchWorld::Get().NewBook();
    FreemindImport importer;
    if (importer.Init() && importer.Import(book, path.c_str()))
        return book;
    DocumentFuzzWorld::Release(book);
    return nullptr;
}

bool Save(CPlvBook* book, const std::wstring& path)
{
    CPlvxDocumentSave saver(book);
    return saver.AttachXMLFactory() && saver.Process(path.c_str(), L"") && saver._SavePackage(path.c_str());
}

// The book saved from the map, its path; empty when the import or the save fails.
std::wstring SavedNote(int lines)
{
    CPlvBook* book = ImportedNote(lines);
    const std::wstring path = FilterBenchWorld::Get().Path("note" + std::to_string(lines) + ".qdm");
    const bool saved = book != nullptr && Save(book, path);
    if (book != nullptr)
        DocumentFuzzWorld::Release(book);
    return saved ? path : std::wstring();
}

void BM_FreemindNoteImport(benchmark::State& state)
{
    const auto lines = static_cast<int>(state.range(0));
    const std::wstring path = NoteMapFile(lines);
    for (auto _ : state) {
        CPlvBook* book = FilterBenchWorld::Get().NewBook();
        FreemindImport importer;
        const bool imported = importer.Init() && importer.Import(book, path.c_str());
        state.PauseTiming();
        DocumentFuzzWorld::Release(book);
        state.ResumeTiming();
        if (!imported) {
            state.SkipWithError("import failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_FreemindNoteSave(benchmark::State& state)
{
    const auto lines = static_cast<int>(state.range(0));
    CPlvBook* book = ImportedNote(lines);
    if (book == nullptr) {
        state.SkipWithError("import failed");
        return;
    }
    const std::wstring path = FilterBenchWorld::Get().Path("saved-note.qdm");
    for (auto _ : state) {
        if (!Save(book, path)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    DocumentFuzzWorld::Release(book);
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_FreemindNoteLoad(benchmark::State& state)
{
    const auto lines = static_cast<int>(state.range(0));
    const std::wstring path = SavedNote(lines);
    if (path.empty()) {
        state.SkipWithError("import or save failed");
        return;
    }
    for (auto _ : state) {
        CPlvBook* book = FilterBenchWorld::Get().NewBook();
        bool loaded = false;
        {
            CPlvxDocumentLoad loader(book);
            loaded =
                loader.AttachXMLFactory() && loader._OpenPackage(path.c_str()) && loader.Process(path.c_str(), L"");
        }
        state.PauseTiming();
        DocumentFuzzWorld::Release(book);
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("load failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

}  // namespace

// Each case first runs untimed so that every size is timed with a heap that has grown.
constexpr double kNoteWarmUp = 0.5;

BENCHMARK(BM_FreemindNoteImport)->Arg(3750)->Arg(30000)->MinWarmUpTime(kNoteWarmUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreemindNoteSave)->Arg(3750)->Arg(30000)->MinWarmUpTime(kNoteWarmUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreemindNoteLoad)->Arg(3750)->Arg(30000)->MinWarmUpTime(kNoteWarmUp)->Unit(benchmark::kMillisecond);
