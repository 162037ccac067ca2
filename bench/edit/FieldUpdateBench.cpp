// Field refresh through the controller over a map with 5,000 fields (50 paragraphs of 100
// fields): every result rewritten, and every result already current (only compared).
// The reference asks each field of the map's control chain for its result and nothing
// more, the part of the work no refresh can skip.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "tests/engine/edit/support/FieldDoubles.h"

namespace {

constexpr int kParas = 50;
constexpr int kFieldsPerPara = 100;

IPlvUndoManager* NewUndo(CPlvSheet*)
{
    return new ReplayUndoManager();
}

PLVCTRLUNDOMAKER ZorderMaker()
{
    PLVCTRLUNDOMAKER maker;
    maker.newZorder = []() -> IPlvUndoItemZorder* { return new ZorderItem(); };
    return maker;
}

// A sheet whose central topic's title holds the fields "[old]" one after another, each
// answering "new!", and one controller on the map. Recording is on: a refresh is recorded
// as the user's edits are.
struct FieldDesk {
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTextUndoMaker::Scoped textUndo{ReplayingTextUndoMaker()};
    PlvCtrlUndoMaker::Scoped ctrlUndo{ZorderMaker()};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvList* list = nullptr;
    CPlvMarker* marker = nullptr;

    FieldDesk()
    {
        sheet._Init(nullptr);
        sheet.GetUndoManager()->SuspendRecord(false);
        CPlvRootNerve* root = sheet._GetRootNerve();
        list = root->_GetHeadNeuron()->_GetMainTextList();
        CKwzPara* para = list->_GetHeadPara();
        uint32_t zOrder = 0;
        for (int p = 0; p < kParas; ++p) {
            for (int f = 0; f < kFieldsPerPara; ++f) {
                const uint32_t at = para->_GetCharCount() - 1;
                auto* field = new ResultField(L"new!");
                field->_SetZOrder(++zOrder);
                list->_InsertCtrlEx(para, at, field);
                para->_InsertText(at + KWZ_CTRL_CHAR_UNITS, 3, L"old", false);
                const uint32_t end = at + KWZ_CTRL_CHAR_UNITS + 3;
                list->_InsertTextBuf(para, end, KWZ_CTRL_CHAR_UNITS);
                list->_WriteCtrlCh(nullptr, para, end, KWZ_CH_FIELDEND, nullptr, field->_GetCtrlID() & 0xFFFFFF);
                CPlvFieldEnd(*static_cast<CPlvPara*>(para)->_GetCtrlCh(end))._SetZOrder(zOrder);
            }
            if (p + 1 < kParas) {
                list->_SplitPara(para, para->_GetCharCount() - 1);
                para = para->_GetNext();
            }
        }
        list->_UpdateParaInfo();
        root->_AddUpdateFlags(PLVLISTUPDATE_RELINK, 0, root->_GetRootNerveCtx());
        root->_UpdateLink();
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
    }
    ~FieldDesk()
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
};

void BM_UpdateFieldsRewritten(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<FieldDesk>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(desk->marker->_UpdateFields(PLVFIELD_ALL_KINDS, 0x20000000, 0));
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kParas * kFieldsPerPara);
}
BENCHMARK(BM_UpdateFieldsRewritten)->Unit(benchmark::kMillisecond);

void BM_UpdateFieldsCurrent(benchmark::State& state)
{
    FieldDesk desk;
    desk.marker->_UpdateFields(PLVFIELD_ALL_KINDS, 0x20000000, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(desk.marker->_UpdateFields(PLVFIELD_ALL_KINDS, 0x20000000, 0));
    state.SetItemsProcessed(state.iterations() * kParas * kFieldsPerPara);
}
BENCHMARK(BM_UpdateFieldsCurrent)->Unit(benchmark::kMillisecond);

// The reference: each field of the chain evaluated, nothing compared or written.
void BM_EvaluateFieldsOnly(benchmark::State& state)
{
    FieldDesk desk;
    CPlvRootNerve* root = desk.sheet._GetRootNerve();
    for (auto _ : state) {
        CKwzStringW out;
        for (CPlvCtrl* ctrl = desk.marker->_GetFirstCtrl(); ctrl != nullptr; ctrl = ctrl->_GetChainNext())
            if (auto* field = dynamic_cast<CPlvFieldCtrl*>(ctrl))
                benchmark::DoNotOptimize(field->_Evaluate(root->_GetRootNerveCtx(), 0x20000000, 0, out));
    }
    state.SetItemsProcessed(state.iterations() * kParas * kFieldsPerPara);
}
BENCHMARK(BM_EvaluateFieldsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
