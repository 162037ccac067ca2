// Building a 10,000-character paragraph, and splitting it in the middle and joining it
// again inside lists of growing length: editing one paragraph must cost the same
// whatever the number of paragraphs around it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvParaDoubles.h"

namespace {

constexpr uint32_t kChars = 10000;

// A paragraph of kChars letters with a run every 100 cells and a tag every 250.
CPlvPara* Build(TestParaList& list, uint32_t shape)
{
    const std::vector<uint32_t> text(kChars, 'a');
    CPlvPara* para = list.Append(text);
    for (uint32_t start = 100; start < kChars; start += 200)
        para->_SetCharShapeID(start, start + 100, shape, true, false);
    for (uint32_t start = 0; start < kChars; start += 250)
        para->_SetRangeTag(start, start + 120, CKwzRangeTagBuf::_MakeTag(1, start / 250 % 3 + 1));
    para->_FlushCharShapeBuf();
    return para;
}

uint32_t NewShape()
{
    CPlvCharShape shape;
    shape._Init(0);
    shape._SetHeight(1400);
    return static_cast<uint32_t>(GetPlvCharShapeTbl()->_New(shape));
}

void BM_BuildPara(benchmark::State& state)
{
    ParaShapeEnv env;
    const uint32_t shape = NewShape();
    for (auto _ : state) {
        TestParaList list;
        benchmark::DoNotOptimize(Build(list, shape));
    }
    GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(shape));
}
BENCHMARK(BM_BuildPara)->Unit(benchmark::kMicrosecond);

// Split at the middle (the tail copied into a new paragraph linked after it, the head
// cut) and join again (the tail's cells copied back, the tail deleted).
void BM_SplitJoin(benchmark::State& state)
{
    ParaShapeEnv env;
    const uint32_t shape = NewShape();
    {
        TestParaList list;
        const std::vector<uint32_t> line(60, 'b');
        for (int64_t k = 0; k < state.range(0) / 2; ++k)
            list.Append(line);
        CPlvPara* para = Build(list, shape);
        for (int64_t k = 0; k < state.range(0) / 2; ++k)
            list.Append(line);
        const uint32_t middle = kChars / 2;
        for (auto _ : state) {
            CPlvPara* tail = para->_CopyRange(nullptr, middle, para->_GetCharCount());
            list._InsertPara(nullptr, para, tail);
            para->_DeleteBuf(middle, kChars - middle, false);
            const uint32_t moved = tail->_GetCharCount() - 1;
            para->_InsertBlank(middle, moved, false);
            para->_CopyText(nullptr, middle, tail, 0, moved, 0);
            list._DeletePara(nullptr, tail, true);
            benchmark::DoNotOptimize(para->_GetCharCount());
        }
    }
    GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(shape));
}
BENCHMARK(BM_SplitJoin)->Arg(0)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
