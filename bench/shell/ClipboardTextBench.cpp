// Pasteboard text into a topic: a 10,000-line text imported through the memory reader
// and the line splitting, against the same text cut at its line ends into the same
// paragraphs directly. Both grow with the text; the ratio is the importer's overhead.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/shell/CTextImportClipboard.h"
#include "tests/engine/support/TextInputMarker.h"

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

}  // namespace
