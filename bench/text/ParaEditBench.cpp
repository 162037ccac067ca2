// Typing into and deleting from a long paragraph: one character inserted and removed
// again at spread-out places of a 10,000-character paragraph that carries a
// character-shape run every 100 cells and a range tag every 250. And typing a whole
// paragraph one character at a time, against inserting the same text at once: the
// time per typed character should not grow with the paragraph. And a line of tabs typed
// and deleted again, at two lengths.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "tests/engine/text/support/KwzParaDoubles.h"

namespace {

constexpr uint32_t kChars = 10000;

void Fill(TestPara& para)
{
    const std::vector<uint32_t> text(kChars, 'a');
    para._Build(text);
    for (uint32_t start = 100; start < kChars; start += 200)
        para._SetCharShapeID(start, start + 100, 1, true, false);
    for (uint32_t start = 0; start < kChars; start += 250)
        para._SetRangeTag(start, start + 120, CKwzRangeTagBuf::_MakeTag(1, start / 250 % 3 + 1));
    para._FlushCharShapeBuf();
}

void BM_InsertDeleteChar(benchmark::State& state)
{
    CountingCharShapeTbl table;
    TestPara para(table);
    Fill(para);
    const bool keepLayout = state.range(0) != 0;
    const uint32_t ch = 'x';
    uint32_t at = 17;
    for (auto _ : state) {
        at = (at + 3119) % kChars;
        if (!para._InsertText(at, 1, &ch, keepLayout) || !para._DeleteBuf(at, 1, keepLayout))
            state.SkipWithError("edit failed");
    }
    benchmark::DoNotOptimize(para._GetCharShapeCount());
}
BENCHMARK(BM_InsertDeleteChar)->Arg(0)->Arg(1);

// A new paragraph typed to the given length, each character before the end mark, with
// its layout kept as an editor keeps it.
void BM_TypeParagraph(benchmark::State& state)
{
    CountingCharShapeTbl table;
    const auto length = static_cast<uint32_t>(state.range(0));
    const uint32_t ch = 'x';
    for (auto _ : state) {
        TestPara para(table);
        if (!para._Build({}))
            state.SkipWithError("no paragraph");
        for (uint32_t typed = 0; typed < length; ++typed)
            if (!para._InsertText(para._GetCharCount() - 1, 1, &ch, true))
                state.SkipWithError("typing failed");
        benchmark::DoNotOptimize(para._GetCharCount());
    }
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_TypeParagraph)->Arg(1000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// A new paragraph of tabs typed one at a time before the end mark, then deleted one at
// a time from the end, as a pasted line of tabs is made and undone. A tab is an
// eight-cell control group, whose start only a walk over the groups finds: the time per
// tab should not grow with the line (10,000 tabs take about ten times 1,000).
void BM_TypeAndDeleteTabs(benchmark::State& state)
{
    CountingCharShapeTbl table;
    const auto tabs = static_cast<uint32_t>(state.range(0));
    CPlvCtrlCh tab{};
    tab._SetCtrlCh(KWZ_CH_TAB);
    for (auto _ : state) {
        TestPara para(table);
        if (!para._Build({}))
            state.SkipWithError("no paragraph");
        for (uint32_t typed = 0; typed < tabs; ++typed)
            if (!para._InsertText(para._GetCharCount() - 1, KWZ_CTRL_CHAR_UNITS, tab.m_cells, true))
                state.SkipWithError("typing failed");
        for (uint32_t left = tabs; left > 0; --left)
            if (!para._DeleteBuf(para._GetCharCount() - 1 - KWZ_CTRL_CHAR_UNITS, KWZ_CTRL_CHAR_UNITS, true))
                state.SkipWithError("deleting failed");
        benchmark::DoNotOptimize(para._GetCharCount());
    }
    state.SetItemsProcessed(state.iterations() * tabs);
}
BENCHMARK(BM_TypeAndDeleteTabs)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The reference: the same paragraph made with one insertion.
void BM_InsertParagraphAtOnce(benchmark::State& state)
{
    CountingCharShapeTbl table;
    const std::vector<uint32_t> text(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        TestPara para(table);
        if (!para._Build(text))
            state.SkipWithError("no paragraph");
        benchmark::DoNotOptimize(para._GetCharCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InsertParagraphAtOnce)->Arg(1000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace
