// The text export of a map of 20,000 topics, notes in 3 % of them, into a narrow and a
// Unicode file, beside writing the same cells straight into a file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/filters/FilterBenchWorld.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "filters/text/CTextExport.h"
#include "filters/text/CTextImport.h"
#include "params/PlvHostIds.h"
#include "tests/filters/support/MapBuilder.h"

namespace {

// Times writing a large map out as text, with a bare file write for comparison. The map is built
// once, on the first call of Map(), by importing a generated tab outline and adding notes; after
// that the cases share its book and cells. Each case fetches the map before its timed loop, so the
// building stays out of the figures and any case can run first or alone. The two export cases
// differ only in the unicode flag and the target path.
constexpr int kTopics = 20000;

// The map, made once: an import of a tab outline, then a note in every 33rd topic.
struct ExportMap {
    ExportMap()
    {
        FilterBenchWorld& world = FilterBenchWorld::Get();
        std::mt19937 random(3);
        std::string text = "centre\n";
        int depth = 0;
        for (int i = 1; i < kTopics; ++i) {
            // The first line gets depth 1, as min(0 + 1, 7) is 1; after a line at depth 3 the
            // range is 1 to 4. So no line skips a level, and only the centre has no tab.
            depth = std::uniform_int_distribution<int>(1, std::min(depth + 1, 7))(random);
            text += std::string(static_cast<size_t>(depth), '\t') + "topic " + std::to_string(i) + " of the map\n";
        }
        const std::wstring path = world.Path("export-source.txt");
        FILE* file = std::fopen(std::string(path.begin(), path.end()).c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        book = world.NewBook();
        CKwzParameterSet options(KwzCreateParameterSet(PLVSET_TEXT_IMPORT), false);
        options.SetUInt(PLV_TEXTIMPORT_LEVEL_TAB, KWZ_PARAM_UINT8, 1);
        options.SetUInt(PLV_TEXTIMPORT_TOPIC_NEWLINE, KWZ_PARAM_UINT8, 1);
        CTextImport importer;
        FuzzCheck(importer.Import(book, path.c_str(), options, false));
        uint32_t cursor = book->_EnumSheet();
        CPlvSheet* sheet = book->_NextSheet(cursor);
        sheet->SetActive();
        MapBuilder map(sheet);
        int index = 0;
        CPlvNeuronTreeT& tree = sheet->_GetRootNerve()->_GetTree();
        std::vector<CPlvNeuron*> topics;
        // Starts one past the head, so the centre gets no note and adds nothing to the cells.
        for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it)
            topics.push_back(*it);
        // Runs over the collected pointers, so no tree iterator is live while notes are added.
        for (CPlvNeuron* topic : topics)
            if (++index % 33 == 0)
                map.Note(topic, L"a note of two\nparagraphs");
        map.Leave();
        for (CPlvNeuron* topic : topics)
            PlvAppendListPlainText(topic->_GetMainTextList(), PlvPlainTextForm::TextFile, cells);
    }
    CPlvBook* book = nullptr;
    std::wstring cells;
};

ExportMap& Map()
{
    static ExportMap map;
    return map;
}

void Export(benchmark::State& state, bool unicode)
{
    ExportMap& map = Map();
    const std::wstring path = FilterBenchWorld::Get().Path(unicode ? "export-uni.txt" : "export-narrow.txt");
    for (auto _ : state) {
        CTextExport exporter;
        CKwzParameterSet none;
        if (!exporter.Export(map.book, path.c_str(), L"", none, unicode))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}

void BM_TextExportNarrow(benchmark::State& state)
{
    Export(state, false);
}
void BM_TextExportUnicode(benchmark::State& state)
{
    Export(state, true);
}

// The topics' cells as UTF-32, straight into a file.
void BM_WriteCells(benchmark::State& state)
{
    ExportMap& map = Map();
    const std::wstring path = FilterBenchWorld::Get().Path("cells.txt");
    // Converted ahead of the loop to keep it out of the timing.
    const std::string narrow(path.begin(), path.end());
    for (auto _ : state) {
        // Opening with "wb" empties the file, so each iteration writes the full text again.
        FILE* file = std::fopen(narrow.c_str(), "wb");
        // The characters go out as they lie in memory, with no conversion or tree walk in the
        // time.
        std::fwrite(map.cells.data(), sizeof(wchar_t), map.cells.size(), file);
        std::fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}

}  // namespace

BENCHMARK(BM_TextExportNarrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextExportUnicode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCells)->Unit(benchmark::kMillisecond);
