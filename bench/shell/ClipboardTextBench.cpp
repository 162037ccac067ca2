// Pasteboard text into a topic: a 10,000-line text imported through the memory reader
// and the line splitting, against the same text cut at its line ends into the same
// paragraphs directly. Both grow with the text; the ratio is the importer's overhead.
// Pasteboard text out of a map: 1,000 topics of three paragraphs each exported through
// the topic walk and the paragraph writer, against appending the same cells, each
// paragraph closed by CR, to one string.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/clipboard/CTextExportClipboard.h"
#include "engine/shell/clipboard/CTextImportClipboard.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "tests/engine/support/TextInputMarker.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

std::wstring Lines(int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += L"Line " + std::to_wstring(i) + L" of the pasted text\twith a tab\r\n";
    return text;
}

void BM_ImportLines(benchmark::State& state)
{
    const std::wstring text = Lines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TextInputMarker marker;
        CTextImportClipboard importer;
        benchmark::DoNotOptimize(importer.Import(&marker, text));
        benchmark::DoNotOptimize(marker.paragraphs.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportLines)->Arg(1000)->Arg(10000)->Complexity();

// The reference: the same paragraphs cut straight out of the text.
void BM_SplitLines(benchmark::State& state)
{
    const std::wstring text = Lines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TextInputMarker marker;
        size_t start = 0;
        for (size_t end = text.find(L"\r\n"); end != std::wstring::npos; end = text.find(L"\r\n", start)) {
            marker.paragraphs.back().append(text, start, end - start);
            marker.paragraphs.emplace_back();
            start = end + 2;
        }
        benchmark::DoNotOptimize(marker.paragraphs.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SplitLines)->Arg(1000)->Arg(10000)->Complexity();

// A map of n topics below the central one, every title three paragraphs of text, and the
// paragraphs in the order the export writes them.
struct TitledMap {
    ParaShapeEnv env;
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    std::vector<CKwzPara*> paras;

    explicit TitledMap(int n)
    {
        nerve->_Init(nullptr, nullptr);
        CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
        CPlvNeuron* head = nerve->_GetHeadNeuron();
        Title(head);
        for (int i = 0; i < n; ++i) {
            CPlvNeuron* topic = nerve->_CreateNeuron();
            nerve->_GetTree()._Insert(ctx, head, topic, 2);
            Title(topic);
        }
    }

    void Title(CPlvNeuron* topic)
    {
        CPlvList* list = topic->_GetMainTextList();
        if (list->_GetHeadPara() == nullptr)
            list->_Init(nerve->_GetRootNerveCtx(), topic->_GetMainSoma());
        CKwzPara* para = list->_GetHeadPara();
        for (int k = 0; k < 3; ++k) {
            if (k > 0) {
                auto* next = static_cast<CPlvPara*>(list->_CreatePara());
                next->_Reset();
                list->_InsertPara(nullptr, para, next);
                para = next;
            }
            para->_InsertText(0, -1, L"A paragraph of a topic title", false);
            paras.push_back(para);
        }
    }
};

constexpr int kExportTopics = 1000;

void BM_ExportTopics(benchmark::State& state)
{
    TitledMap map(kExportTopics);
    TestMarker marker;
    marker.root = map.nerve.get();
    size_t length = 0;
    for (auto _ : state) {
        std::wstring out;
        CTextExportClipboard exporter;
        exporter.Export(&marker, L"", out);
        length = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_ExportTopics)->Unit(benchmark::kMicrosecond);

// The reference: the same cells appended paragraph by paragraph.
void BM_ConcatenateCells(benchmark::State& state)
{
    TitledMap map(kExportTopics);
    size_t length = 0;
    for (auto _ : state) {
        std::wstring out;
        for (CKwzPara* para : map.paras) {
            for (uint32_t i = 0; i + 1 < para->_GetCharCount(); ++i)
                out.push_back(static_cast<wchar_t>(para->_GetChar(i)));
            out.push_back(L'\r');
        }
        out.push_back(L'\0');
        length = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_ConcatenateCells)->Unit(benchmark::kMicrosecond);

}  // namespace
