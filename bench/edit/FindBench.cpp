// Find and replace over a map of 50,000 topics of 20 characters each (1,000,000
// characters): a literal and a pattern that match nowhere (the whole walk, there and
// back round) and counting 10,000 matches, against the bare walk over the same
// paragraphs through the scan; replacing every 'e' by "ee" (one a topic) against
// counting the same matches, over 2,500 and 5,000 topics; a runaway pattern that ends at
// the engine's step budget.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/find/CPlvFindnReplace.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/TextUndoDoubles.h"

namespace {

IPlvUndoManager* NewUndo(CPlvSheet*)
{
    return new ReplayUndoManager();
}

constexpr int kTopics = 50000;

// A sheet whose central topic has the topics as children, every title the text given
// (every matchEvery-th one with " cat" at its end instead of its last four characters).
struct Map {
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTextUndoMaker::Scoped textUndo{ReplayingTextUndoMaker()};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvMarker* marker = nullptr;

    Map(const std::wstring& title, int matchEvery, int topics = kTopics)
    {
        sheet._Init(nullptr);
        sheet.GetUndoManager()->SuspendRecord(false);
        CPlvRootNerve* root = sheet._GetRootNerve();
        CPlvNeuron* head = root->_GetHeadNeuron();
        std::wstring cat = title.substr(0, title.size() - 4) + L" cat";
        for (int k = 0; k < topics; ++k) {
            CPlvNeuron* topic = root->_InsertNewNeuron(head, 2, nullptr);
            const std::wstring& text = matchEvery > 0 && k % matchEvery == 0 ? cat : title;
            CKwzPara* para = topic->_GetMainTextList()->_GetHeadPara();
            para->_InsertText(0, static_cast<uint32_t>(text.size()), text.c_str(), false);
        }
        root->_UpdateLink();
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
    }
    ~Map()
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
    CKwzParameterSet Options(const wchar_t* find, bool regExp)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_FIND_REPLACE), false);
        set.SetString(PLVFNR_ITEM_FINDTEXT, find);
        set.SetUInt(PLVFNR_ITEM_TOPIC, KWZ_PARAM_UINT32, 1);
        set.SetUInt(PLVFNR_ITEM_MATCHCASE, KWZ_PARAM_UINT32, 1);
        set.SetUInt(PLVFNR_ITEM_REGEXP, KWZ_PARAM_UINT32, regExp ? 1 : 0);
        return set;
    }
};

const std::wstring kTitle = L"lorem ipsum dolor si";

// The reference: every paragraph of the map pulled through the scan once.
void BM_WalkParagraphs(benchmark::State& state)
{
    Map map(kTitle, 0);
    IPlvScan* scan = map.marker->_GetScan();
    uint64_t cells = 0;
    for (auto _ : state) {
        scan->_SetTopicRange(0x708, nullptr, nullptr);
        scan->_BeginTopicScan(2, 2, 0, 0);
        uint32_t count = 0;
        while (scan->_NextPara(&count) != nullptr)
            cells += count;
    }
    benchmark::DoNotOptimize(cells);
}
BENCHMARK(BM_WalkParagraphs)->Unit(benchmark::kMillisecond);

// A find that matches nowhere: to the end of the map and back round to where it began.
void BM_FindNoMatch(benchmark::State& state)
{
    Map map(kTitle, 0);
    CKwzParameterSet set = map.Options(state.range(0) != 0 ? L"z[0-9]+q" : L"zzz", state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.marker->_GetFindReplaceMgr()->Find(set.GetInterface()));
}
BENCHMARK(BM_FindNoMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Counting 10,000 matches, one CountNext each.
void BM_CountMatches(benchmark::State& state)
{
    Map map(kTitle, kTopics / 10000);
    CKwzParameterSet set = map.Options(L"cat", false);
    uint64_t counted = 0;
    for (auto _ : state) {
        CPlvFindnReplace* fnr = map.marker->_GetFindReplaceMgr();
        fnr->BeginCount(set.GetInterface());
        while (fnr->CountNext(nullptr))
            ++counted;
    }
    state.counters["matches"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CountMatches)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every 'e' replaced by "ee" (one per title): the map is made again for every run.
void BM_ReplaceAll(benchmark::State& state)
{
    size_t items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<Map>(kTitle, 0, static_cast<int>(state.range(0)));
        CKwzParameterSet set = map->Options(L"e", false);
        set.SetString(PLVFNR_ITEM_REPLACETEXT, L"ee");
        set.SetUInt(PLVFNR_ITEM_DIRECTION, KWZ_PARAM_UINT32, PLVFNR_ALLMAP);
        state.ResumeTiming();
        benchmark::DoNotOptimize(map->marker->_GetFindReplaceMgr()->ReplaceAll(set.GetInterface()));
        state.PauseTiming();
        items = static_cast<ReplayUndoManager*>(map->sheet.GetUndoManager())->items.size();
        map.reset();
        state.ResumeTiming();
    }
    state.counters["undo_items"] = static_cast<double>(items);
}
BENCHMARK(BM_ReplaceAll)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same matches counted (the reference of BM_ReplaceAll).
void BM_CountReplaceAllMatches(benchmark::State& state)
{
    Map map(kTitle, 0, static_cast<int>(state.range(0)));
    CKwzParameterSet set = map.Options(L"e", false);
    for (auto _ : state) {
        CPlvFindnReplace* fnr = map.marker->_GetFindReplaceMgr();
        fnr->BeginCount(set.GetInterface());
        while (fnr->CountNext(nullptr)) {
        }
    }
}
BENCHMARK(BM_CountReplaceAllMatches)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A runaway pattern over one long run of 'a': the search stops at the step budget.
void BM_RunawayPattern(benchmark::State& state)
{
    Map map(std::wstring(200, L'a'), 0);
    CKwzParameterSet set = map.Options(L"{a+}+b", true);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.marker->_GetFindReplaceMgr()->Find(set.GetInterface()));
}
BENCHMARK(BM_RunawayPattern)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
