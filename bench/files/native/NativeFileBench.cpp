// Native document files at book scale: a book of one sheet of 2,000, 20,000 or 100,000
// topics (titles of one to six words, about one topic in thirty with a note) from the
// default template, generated and saved once, then opened and saved through the
// engine's flat entry points. Beside them, measured in the same run, the references:
// inflating the package's entries and parsing its XML parts from memory with TinyXML,
// printing the same documents and deflating them into a package, and the same parse by
// pugixml as the floor. Open and save are read as ratios to their reference.
//
// The open's counters: the inflated XML's megabytes, the model's own (the heap the open
// book holds) and the peak resident growth of one open.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bench/endtoend/RaceBook.h"
#include "bench/endtoend/RaceTitles.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "storage/zip/PVXMLStorage.h"
#include "tests/storage/support/PackageEntries.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr int32_t kWindow = 7;

void SetText(CKwzPara* para, const std::wstring& text)
{
    para->_InsertText(0, -1, text.c_str(), false);
}

void AddNote(CPlvRootNerve& map, CPlvNeuron* topic, const std::wstring& text)
{
    auto* note = new CPlvSomaNote;
    map._InsertSubSoma(map._GetRootNerveCtx(), topic, nullptr, note);
    note->_InitCtrl(map._GetRootNerveCtx(), nullptr);
    SetText(note->_GetNoteList()._GetHeadPara(), text + L", noted at length for the reader.");
    note->_GetNoteList()._UpdateParaInfo();
}

// The saved book of the size (titled topics, some with notes; never laid out), made on
// first use.
const std::wstring& SavedBook(int topics)
{
    RaceTitles words;
    return SavedRaceBook("book", topics, kWindow, false, [&words](CPlvRootNerve& map, CPlvNeuron* parent) {
        CPlvNeuron* topic = map._InsertNewNeuron(parent, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
        const std::wstring title = words.Title();
        SetText(topic->_GetMainSoma()->_GetFirstList(0)->_GetHeadPara(), title);
        if (words.WithNote())
            AddNote(map, topic, title);
        return topic;
    });
}

bool IsXmlPart(const std::wstring& name)
{
    return name.size() > 4 && (name.ends_with(L".xml") || name.ends_with(L".rels"));
}

double XmlBytes(const std::wstring& path)
{
    double bytes = 0;
    for (const auto& [name, data] : PackageEntries(path))
        bytes += IsXmlPart(name) ? static_cast<double>(data.size()) : 0;
    return bytes;
}

// The resident set's peak since the last reset, in bytes (0 where it cannot be read).
double PeakResident()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) * 1024.0;
    return 0;
}

// The highest resident growth over the runs of a step measured, each run measured from
// what was resident just before it (free heap given back first).
class PeakMeter {
public:
    void Start(benchmark::State& state)
    {
        state.PauseTiming();
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        m_before = PeakResident();
        state.ResumeTiming();
    }
    void Stop(benchmark::State& state)
    {
        state.PauseTiming();
        m_peak = std::max(m_peak, PeakResident() - m_before);
        state.ResumeTiming();
    }
    void Report(benchmark::State& state) const { state.counters["peak_MB"] = m_peak / kMegabyte; }

private:
    double m_before = 0;
    double m_peak = 0;
};

double HeapInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

void BM_Open(benchmark::State& state)
{
    const std::wstring& path = SavedBook(static_cast<int>(state.range(0)));
    PeakMeter meter;
    double model = 0;
    for (auto _ : state) {
        const double heapBefore = HeapInUse();
        meter.Start(state);
        uint32_t book = 0;
        if (PlvOpenBook(path.c_str(), &book, nullptr, false) != KWZ_S_OK) {
            state.SkipWithError("the book does not open");
            break;
        }
        meter.Stop(state);
        state.PauseTiming();
        model = HeapInUse() - heapBefore;
        PlvCloseBook(book);
        state.ResumeTiming();
    }
    state.counters["xml_MB"] = XmlBytes(path) / kMegabyte;
    state.counters["model_MB"] = model / kMegabyte;
    meter.Report(state);
}

// The book opened once and shown, and laid out first when the argument says so.
void BM_Save(benchmark::State& state)
{
    uint32_t book = 0;
    if (PlvOpenBook(SavedBook(static_cast<int>(state.range(0))).c_str(), &book, nullptr, false) != KWZ_S_OK ||
        !ShowInWindow(book, kWindow)) {
        state.SkipWithError("the book does not open");
        return;
    }
    if (state.range(1) != 0)
        PlvDoMappingTo(FirstMapOf(book), nullptr, nullptr, false);
    const std::wstring path = RaceHost().Path("again.qdm");
    for (auto _ : state) {
        if (KwzFailed(PlvSaveBook(book, path.c_str(), true, nullptr))) {
            state.SkipWithError("the book does not save");
            break;
        }
    }
    PlvCloseBook(book);
}

// The reference of an open: every entry inflated, every XML part parsed from memory (the
// documents held until all are read, as an open holds the model it reads).
void BM_InflateAndParse(benchmark::State& state)
{
    const std::wstring& path = SavedBook(static_cast<int>(state.range(0)));
    PeakMeter meter;
    for (auto _ : state) {
        meter.Start(state);
        std::vector<std::unique_ptr<TiXmlDocument>> documents;
        for (const auto& [name, data] : PackageEntries(path)) {
            if (!IsXmlPart(name))
                continue;
            documents.push_back(std::make_unique<TiXmlDocument>());
            documents.back()->Parse(data.c_str(), nullptr, TIXML_ENCODING_UTF8);
        }
        meter.Stop(state);
    }
    meter.Report(state);
}

// The floor: the same parse by pugixml.
void BM_InflateAndParseFloor(benchmark::State& state)
{
    const std::wstring& path = SavedBook(static_cast<int>(state.range(0)));
    PeakMeter meter;
    for (auto _ : state) {
        meter.Start(state);
        std::vector<std::unique_ptr<pugi::xml_document>> documents;
        for (const auto& [name, data] : PackageEntries(path)) {
            if (!IsXmlPart(name))
                continue;
            documents.push_back(std::make_unique<pugi::xml_document>());
            benchmark::DoNotOptimize(documents.back()->load_buffer(data.data(), data.size()));
        }
        meter.Stop(state);
    }
    meter.Report(state);
}

// The reference of a save: the parsed documents printed and deflated into a package.
void BM_PrintAndDeflate(benchmark::State& state)
{
    const std::wstring& source = SavedBook(static_cast<int>(state.range(0)));
    std::vector<std::pair<std::wstring, std::string>> entries = PackageEntries(source);
    std::vector<std::unique_ptr<TiXmlDocument>> documents(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (IsXmlPart(entries[i].first)) {
            documents[i] = std::make_unique<TiXmlDocument>();
            documents[i]->Parse(entries[i].second.c_str(), nullptr, TIXML_ENCODING_UTF8);
        }
    }
    const std::wstring path = RaceHost().Path("reference.qdm");
    for (auto _ : state) {
        PVXMLStorage out;
        std::vector<std::string> printed(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            if (documents[i] != nullptr) {
                TiXmlPrinter printer;
                printer.SetStreamPrinting();
                documents[i]->Accept(&printer);
                printed[i] = printer.Str();
            } else {
                printed[i] = entries[i].second;
            }
            out.AddMemoryItem(entries[i].first.c_str(), printed[i].data(), static_cast<uint32_t>(printed[i].size()));
        }
        benchmark::DoNotOptimize(out.Save(path.c_str()));
    }
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgName("topics")->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Open)->Apply(Sizes);
BENCHMARK(BM_InflateAndParse)->Apply(Sizes);
BENCHMARK(BM_InflateAndParseFloor)->Apply(Sizes);
BENCHMARK(BM_Save)
    ->ArgNames({"topics", "laid_out"})
    ->ArgsProduct({{2000, 20000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintAndDeflate)->Apply(Sizes);

}  // namespace
