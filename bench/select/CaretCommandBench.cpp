// Text caret commands at scale: the caret stepped stop by stop (33665) and word by word
// (33671) through a list of 10,000 paragraphs by the range, against the bare stop and
// word steps of a list position over the same list. The topic commands run through the
// map of the caret benchmark (CaretBench.cpp).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/select/range/CPlvRange.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

constexpr int kParagraphs = 10000;

// Range: 0 caret stops (33665), 1 words (33671).
void BM_TextCommands(benchmark::State& state)
{
    ParaShapeEnv env;
    auto list = MakeWordList(kParagraphs);
    TestMarker marker;
    marker.kind = PLV_MARKER_SHEET;
    CPlvRange range(&marker);
    range._SetEditMode(PLV_EDITMODE_TEXT);
    const uint32_t id = state.range(0) == 0 ? 33665 : 33671;
    int64_t moves = 0;
    for (auto _ : state) {
        CPlvListPos2 start;
        start._Set(list.get(), list->_GetHeadPara(), 0);
        range._SetPosEx(start);
        while (range._MoveTextCaret(0, id))
            ++moves;
        benchmark::DoNotOptimize(range._GetPos());
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_TextCommands)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference: the same steps on a bare list position.
void BM_TextStepsReference(benchmark::State& state)
{
    ParaShapeEnv env;
    auto list = MakeWordList(kParagraphs);
    int64_t moves = 0;
    for (auto _ : state) {
        CPlvListPos pos(list.get(), list->_GetHeadPara(), 0);
        while (state.range(0) == 0 ? pos._CaretNext(true) : pos._NextWord(false, true, false))
            ++moves;
        benchmark::DoNotOptimize(pos);
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_TextStepsReference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
