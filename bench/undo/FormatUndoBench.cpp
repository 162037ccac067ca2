// Format undo at scale through a sheet's controller, with recording off as during a
// replay: a character format over 5,000 paragraphs undone and redone by its 'cshp' item,
// against applying the same format once through the handler in the same run; and a
// range-tag read over 129 and over 5,000 runs of one kind, which stops at the 130th run
// and so costs about the same.
#include <benchmark/benchmark.h>

#include <new>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvRangeTagShapeHandler.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzRangeTagBuf.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/undo/format/CPlvUndoItemCharShape.h"
#include "params/PlvHostIds.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

constexpr int kParas = 5000;
constexpr uint32_t kRangeTagKind = 130;

IPlvUndoManager* NewUndo(CPlvSheet* sheet)
{
    return new (std::nothrow) CPlvUndoManager(sheet);
}

// A sheet whose central topic has one child T of n paragraphs ("abcd" each, the first
// holding runs more characters) with T selected; its undo manager keeps recording off.
struct FormatMap {
    ParaShapeEnv env;
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    BaseComObject<CPlvSheet> sheet;
    CPlvList* list = nullptr;
    std::vector<CPlvPara*> paras;
    IPlvMarker* made = nullptr;
    CPlvMarker* marker = nullptr;

    FormatMap(int paragraphs, int runs)
    {
        sheet._Init(nullptr);
        sheet.GetUndoManager()->SuspendRecord(true);
        CPlvRootNerve* root = sheet._GetRootNerve();
        CPlvNeuron* topic = root->_CreateNeuron();
        root->_GetTree()._Insert(root->_GetRootNerveCtx(), root->_GetHeadNeuron(), topic, 2);
        list = topic->_GetMainTextList();
        list->_Init(root->_GetRootNerveCtx(), topic->_GetMainSoma());
        CKwzPara* para = list->_GetHeadPara();
        for (int k = 0; k < paragraphs; ++k) {
            if (k > 0) {
                auto* next = static_cast<CPlvPara*>(list->_CreatePara());
                next->_Reset();
                list->_InsertPara(root->_GetRootNerveCtx(), para, next);
                para = next;
            }
            paras.push_back(static_cast<CPlvPara*>(para));
            para->_InsertText(0, 4, L"abcd", false);
        }
        const std::wstring text(static_cast<size_t>(runs), L'x');
        paras.front()->_InsertText(0, runs, text.c_str(), false);
        list->_UpdateParaInfo();
        root->_UpdateLink();
        made = PlvNewMarker(&sheet, nullptr, nullptr, PLV_MARKER_SHEET, nullptr);
        marker = static_cast<CPlvMarker*>(made);
        marker->_GetRange()->_AddNeuronSel(topic);
    }
    ~FormatMap() { made->Release(); }

    CPlvListPos Start() const { return CPlvListPos(list, paras.front(), 1); }
    CKwzParaPos End() const { return CKwzParaPos(paras.back(), 3); }
};

CPlvCharShapeCtx Bold()
{
    CPlvCharShapeCtx context;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    set.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT32, 1);
    context._SetParameterSet(set);
    return context;
}

void BM_CharShapeUndoRedo(benchmark::State& state)
{
    FormatMap map(kParas, 0);
    const CPlvCharShapeCtx bold = Bold();
    CKwzComPtr<CPlvUndoItemCharShape> item(PlvMakeUndoItem<CPlvUndoItemCharShape>());
    if (!item->_Init(map.marker, map.Start(), map.End(), bold) ||
        !map.marker->_GetCharShapeHandler()->_SetCharShape(map.Start(), map.End(), bold)) {
        state.SkipWithError("the format was not recorded");
        return;
    }
    for (auto _ : state) {
        if (!item->Undo(map.marker) || !item->Redo(map.marker, 0))
            state.SkipWithError("the format did not come back");
    }
    state.SetItemsProcessed(state.iterations() * kParas);
}
BENCHMARK(BM_CharShapeUndoRedo)->Unit(benchmark::kMillisecond);

// The reference: the same span formatted through the handler, bold and plain by turns.
void BM_CharShapeApply(benchmark::State& state)
{
    FormatMap map(kParas, 0);
    const CPlvCharShapeCtx bold = Bold();
    CPlvCharShapeCtx plain = Bold();
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    set.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT32, 0);
    plain._SetParameterSet(set);
    CPlvCharShapeHandler* handler = map.marker->_GetCharShapeHandler();
    bool on = true;
    for (auto _ : state) {
        if (!handler->_SetCharShape(map.Start(), map.End(), on ? bold : plain))
            state.SkipWithError("the format was not applied");
        on = !on;
    }
    state.SetItemsProcessed(state.iterations() * kParas);
}
BENCHMARK(BM_CharShapeApply)->Unit(benchmark::kMillisecond);

// One paragraph whose every other cell carries the kind's tag: runs of two values.
void BM_RangeTagRead(benchmark::State& state)
{
    const int runs = static_cast<int>(state.range(0));
    FormatMap map(1, runs);
    CPlvPara* para = map.paras.front();
    for (int i = 0; i < runs; i += 2)
        para->_SetRangeTag(static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1),
                           CKwzRangeTagBuf::_MakeTag(kRangeTagKind, 1));
    CPlvRangeTagShapeHandler* handler = map.marker->_GetRangeTagShapeHandler(kRangeTagKind);
    for (auto _ : state) {
        handler->_SetStale();
        benchmark::DoNotOptimize(handler->_GetProperties());
    }
}
BENCHMARK(BM_RangeTagRead)->Arg(129)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
