// The text search pass over a real controller's map. A walk that finds nothing through
// 1,000,000 characters in 50,000 topic titles, with a literal and with a pattern; and
// replacing 'e' by 'ee' in one replace-all pass against finding the same 10,000 matches
// one pass each, as counting does (the two should differ by a small factor, not by the
// square of the matches).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/find/CPlvSearchPass.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/scan/CPlvScan.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "tests/engine/edit/support/TextUndoDoubles.h"

namespace {

constexpr uint32_t kTopicText = 0x2;
constexpr uint32_t kToMapEnd = 0x008;
// Twenty characters, two of them 'e'.
constexpr const wchar_t* kTitle = L"alpha beta gamma de ";

IPlvUndoManager* NewUndo(CPlvSheet*)
{
    return new ReplayUndoManager();
}

class ShowEverything : public IPlvSearchHost {
public:
    bool _PrepareSelectView(const CPlvListPos&, const CPlvListPos&) override { return true; }
    void _KeepOrgPos(const tagPLVTOPICPOS&) override {}
};

// A sheet whose central topic has the given number of children titled kTitle, and a
// controller on it.
struct Desk {
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTextUndoMaker::Scoped textUndo{ReplayingTextUndoMaker()};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvMarker* marker = nullptr;
    ShowEverything host;

    explicit Desk(size_t topics)
    {
        sheet._Init(nullptr);
        CPlvRootNerve* root = sheet._GetRootNerve();
        const std::wstring title(kTitle);
        for (size_t k = 0; k < topics; ++k) {
            CPlvNeuron* topic = root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr);
            CPlvList* list = topic->_GetMainTextList();
            if (list->_GetHeadPara() == nullptr)
                list->_Init(root->_GetRootNerveCtx(), topic->_GetMainSoma());
            CKwzPara* para = list->_GetHeadPara();
            para->_InsertText(0, static_cast<int64_t>(title.size()), title.c_str(), false);
            list->_UpdateParaInfo();
        }
        root->_UpdateLink();
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        ToMapHead();
    }
    ~Desk()
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
    void ToMapHead()
    {
        CPlvTopicPos2 caret;
        caret._SetCaretBegin(sheet._GetRootNerve());
        marker->_GetRange()->_SetTopicPos(&caret, 1);
    }
    // One pass from the caret to the map's end.
    PlvSearchResult Pass(PlvSearchRequest request, const std::wstring& find, const std::wstring& replace)
    {
        auto* scan = static_cast<CPlvScan*>(marker->_GetScan());
        request.findText = find.c_str();
        request.findLength = find.size();
        request.replaceText = replace.c_str();
        request.replaceLength = replace.size();
        request.scanFlags = kToMapEnd;
        request.scanMask = kTopicText;
        scan->_SetTopicRange(kToMapEnd | 0x40000000, nullptr, nullptr);
        scan->_BeginTopicScan(kTopicText, kTopicText, 0, PLVSEARCH_RUN_CTRLS);
        CPlvSearchPass pass(*scan, host, request);
        pass._SearchPass();
        return pass._GetResult();
    }
};

Desk& BigMap()
{
    static Desk desk(50000);
    return desk;
}

void BM_FindNothing(benchmark::State& state)
{
    Desk& desk = BigMap();
    PlvSearchRequest request;
    request.matchCase = true;
    request.regExp = state.range(0) != 0;
    const std::wstring find = request.regExp ? L"z[0-9]q" : L"zqx";
    for (auto _ : state) {
        desk.ToMapHead();
        benchmark::DoNotOptimize(desk.Pass(request, find, L"").found);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_FindNothing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 5,000 titles, 10,000 matches: every match replaced in one pass.
void BM_ReplaceAllMatches(benchmark::State& state)
{
    PlvSearchRequest request;
    request.matchCase = true;
    request.replaceAll = true;
    uint32_t replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<Desk>(5000);
        state.ResumeTiming();
        replaced = desk->Pass(request, L"e", L"ee").replacements;
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
    state.counters["matches"] = replaced;
}
BENCHMARK(BM_ReplaceAllMatches)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 10,000 matches found one pass each, every pass from the last match's end.
void BM_FindEachMatch(benchmark::State& state)
{
    PlvSearchRequest request;
    request.matchCase = true;
    uint32_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<Desk>(5000);
        state.ResumeTiming();
        found = 0;
        while (desk->Pass(request, L"e", L"").found)
            ++found;
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
    state.counters["matches"] = found;
}
BENCHMARK(BM_FindEachMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
