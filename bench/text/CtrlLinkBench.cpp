// The first link pass over a map whose fields have no item ids yet: every field gets a
// new id that no earlier control of the chain carries, and checking that must not walk
// the chain again for each field, so the pass grows with the number of fields alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

constexpr int64_t kFieldsPerPara = 100;

void BM_FirstLinkPass(benchmark::State& state)
{
    ParaShapeEnv env;
    CPlvMarkerNerve nerve;
    CPlvRootNerveCtx* ctx = nerve._GetRootNerveCtx();
    std::wstring para;
    for (int64_t k = 0; k < kFieldsPerPara; ++k)
        para += L"[x]";
    std::wstring text = para;
    for (int64_t n = kFieldsPerPara; n < state.range(0); n += kFieldsPerPara)
        text += L"|" + para;
    TestList list;
    FillList(list, nullptr, text);

    std::vector<CPlvCtrl*> fields;
    for (uint32_t n = 0; n < list._GetParaCount(); ++n) {
        CPlvPara* each = list.Para(n);
        for (uint32_t i = 0; i < each->_GetCharCount(); i += KwzCellGroupSize(each->_GetChar(i)))
            if (each->_GetChar(i) == KWZ_CH_FIELDBEGIN)
                fields.push_back(each->_GetCtrl(i));
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (CPlvCtrl* field : fields)
            field->_SetItemID(0);
        ctx->m_linkHead = ctx->m_linkTail = nullptr;
        state.ResumeTiming();
        PLVCTRLLINKINFO info;
        info.m_pCtx = ctx;
        list._UpdateCtrlLink(&info);
        benchmark::DoNotOptimize(ctx->m_linkTail);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(fields.size()));
}
BENCHMARK(BM_FirstLinkPass)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
