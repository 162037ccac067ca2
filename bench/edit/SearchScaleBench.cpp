// How find and replace grow with their work. A replace-all recorded with the real undo
// manager and text undo items over maps of 1,000 and 8,000 topics, one match each, beside
// counting the same matches; and a whole-word pattern find through one paragraph of
// 15,000 and 120,000 characters whose every match is rejected. Each pair should differ by
// the factor of its sizes (8), not by its square.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/find/CPlvFindnReplace.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvTextUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/undo/text/PlvTextUndoInstall.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

IPlvUndoManager* NewUndo(CPlvSheet* sheet)
{
    return new CPlvUndoManager(sheet);
}

// A sheet whose central topic has the given titles as children, recorded by the real
// undo manager, and a controller at the head of the map.
struct Map {
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTextUndoMaker::Scoped textUndo{PLVTEXTUNDOMAKER{}};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvMarker* marker = nullptr;

    explicit Map(const std::vector<std::wstring>& titles)
    {
        PlvTextUndoInstall();
        sheet._Init(nullptr);
        sheet.GetUndoManager()->SuspendRecord(false);
        CPlvRootNerve* root = sheet._GetRootNerve();
        for (const std::wstring& title : titles) {
            CPlvNeuron* topic = root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr);
            CPlvList* list = topic->_GetMainTextList();
            if (list->_GetHeadPara() == nullptr)
                list->_Init(root->_GetRootNerveCtx(), topic->_GetMainSoma());
            list->_GetHeadPara()->_InsertText(0, static_cast<int64_t>(title.size()), title.c_str(), false);
            list->_UpdateParaInfo();
        }
        root->_UpdateLink();
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        CPlvTopicPos2 caret;
        caret._SetCaretBegin(root);
        marker->_GetRange()->_SetTopicPos(&caret, 1);
    }
    ~Map()
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
    static CKwzParameterSet Options(const wchar_t* find, bool regExp, bool wholeWord)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_FIND_REPLACE), false);
        set.SetString(PLVFNR_ITEM_FINDTEXT, find);
        set.SetUInt(PLVFNR_ITEM_TOPIC, KWZ_PARAM_UINT32, 1);
        set.SetUInt(PLVFNR_ITEM_MATCHCASE, KWZ_PARAM_UINT32, 1);
        set.SetUInt(PLVFNR_ITEM_REGEXP, KWZ_PARAM_UINT32, regExp ? 1 : 0);
        set.SetUInt(PLVFNR_ITEM_WHOLEWORD, KWZ_PARAM_UINT32, wholeWord ? 1 : 0);
        set.SetUInt(PLVFNR_ITEM_DIRECTION, KWZ_PARAM_UINT32, PLVFNR_ALLMAP);
        return set;
    }
};

std::vector<std::wstring> CatTitles(int64_t count)
{
    return std::vector<std::wstring>(static_cast<size_t>(count), L"the cat sat");
}

// Every "cat" replaced by "dog", each replacement recorded: the map is made again for
// every run.
void BM_RecordedReplaceAll(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<Map>(CatTitles(state.range(0)));
        CKwzParameterSet set = Map::Options(L"cat", false, false);
        set.SetString(PLVFNR_ITEM_REPLACETEXT, L"dog");
        state.ResumeTiming();
        benchmark::DoNotOptimize(map->marker->_GetFindReplaceMgr()->ReplaceAll(set.GetInterface()));
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    state.counters["matches"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RecordedReplaceAll)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The reference: the same matches counted.
void BM_CountSameMatches(benchmark::State& state)
{
    Map map(CatTitles(state.range(0)));
    CKwzParameterSet set = Map::Options(L"cat", false, false);
    for (auto _ : state) {
        CPlvFindnReplace* fnr = map.marker->_GetFindReplaceMgr();
        fnr->BeginCount(set.GetInterface());
        while (fnr->CountNext(nullptr)) {
        }
    }
}
BENCHMARK(BM_CountSameMatches)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);

// "a" as a whole word through one paragraph "xa xa xa ...": every match is rejected.
void BM_RejectedMatchesInOneParagraph(benchmark::State& state)
{
    std::wstring text;
    while (text.size() < static_cast<size_t>(state.range(0)))
        text += L"xa ";
    Map map({text});
    CKwzParameterSet set = Map::Options(L"a", true, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.marker->_GetFindReplaceMgr()->Find(set.GetInterface()));
    state.counters["characters"] = static_cast<double>(text.size());
}
BENCHMARK(BM_RejectedMatchesInOneParagraph)->Arg(15000)->Arg(120000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
