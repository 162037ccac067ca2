// Text editing through the controller against the bare list operation: typing
// characters one at a time into one topic with recording, merging undo (per-key time over
// 1,000 and 10,000 keys), backspacing them again, typing with 20 more controllers holding
// carets on the map (or topic selections of 1,000 topics each), and splitting and joining
// paragraphs. The reference writes the same
// characters with the list's replace-run alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "tests/engine/edit/support/TextUndoDoubles.h"

namespace {

IPlvUndoManager* NewUndo(CPlvSheet*)
{
    return new ReplayUndoManager();
}

// A sheet whose central topic's title is edited by one controller, with others on the
// same map, recording through the replaying undo items.
struct Desk {
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTextUndoMaker::Scoped textUndo{ReplayingTextUndoMaker()};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvList* list = nullptr;
    CPlvMarker* marker = nullptr;

    explicit Desk(int others)
    {
        sheet._Init(nullptr);
        sheet.GetUndoManager()->SuspendRecord(false);
        list = sheet._GetRootNerve()->_GetHeadNeuron()->_GetMainTextList();
        marker = Make();
        for (int k = 0; k < others; ++k)
            Make();
    }
    ~Desk()
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
    CPlvMarker* Make()
    {
        auto* made = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        made->_GetRange()->_SetEditMode(PLV_EDITMODE_TEXT);
        CPlvListPos2 pos;
        pos._Set(list, list->_GetHeadPara(), 0);
        made->_GetRange()->_SetListPos(&pos, 1);
        return made;
    }
};

void BM_TypeKeys(benchmark::State& state)
{
    const auto keys = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<Desk>(static_cast<int>(state.range(1)));
        state.ResumeTiming();
        for (int k = 0; k < keys; ++k)
            desk->marker->_InputText(false, L"x", 1);
        benchmark::DoNotOptimize(desk->list->_GetHeadPara()->_GetCharCount());
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_TypeKeys)->Args({1000, 0})->Args({10000, 0})->Args({10000, 20})->Unit(benchmark::kMillisecond);

// Typing beside 20 more controllers on the map, each holding a selection of 1,000 topics:
// every key's adjusting visits each controller's caret and selection.
void BM_TypeKeysBesideSelections(benchmark::State& state)
{
    constexpr int kOthers = 20;
    constexpr int kTopics = 1000;
    const auto keys = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<Desk>(kOthers);
        CPlvRootNerve* root = desk->sheet._GetRootNerve();
        std::vector<CPlvNeuron*> topics;
        for (int k = 0; k < kTopics; ++k)
            topics.push_back(root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr));
        root->_UpdateLink();
        for (IPlvMarker* other : desk->engine.markers) {
            if (other == desk->marker)
                continue;
            CPlvRange* range = static_cast<CPlvMarker*>(other)->_GetRange();
            range->_SetEditMode(PLV_EDITMODE_TOPIC);
            for (CPlvNeuron* topic : topics)
                range->_AddNeuronSel(topic);
        }
        state.ResumeTiming();
        for (int k = 0; k < keys; ++k)
            desk->marker->_InputText(false, L"x", 1);
        benchmark::DoNotOptimize(desk->list->_GetHeadPara()->_GetCharCount());
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_TypeKeysBesideSelections)->Arg(10000)->Unit(benchmark::kMillisecond);

// The list's replace-run alone, the same characters at the same places.
void BM_TypeKeysListOnly(benchmark::State& state)
{
    const auto keys = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<Desk>(0);
        state.ResumeTiming();
        CKwzPara* para = desk->list->_GetHeadPara();
        const uint32_t cell = 'x';
        for (int k = 0; k < keys; ++k)
            desk->list->_ReplaceText(CKwzParaPos(para, static_cast<uint32_t>(k)), 0, &cell, 1, nullptr);
        benchmark::DoNotOptimize(para->_GetCharCount());
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_TypeKeysListOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Backspace(benchmark::State& state)
{
    const auto keys = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<Desk>(0);
        for (int k = 0; k < keys; ++k)
            desk->marker->_InputText(false, L"x", 1);
        state.ResumeTiming();
        CKwzPara* para = desk->list->_GetHeadPara();
        for (int k = keys; k > 0; --k) {
            CPlvListPos pos(desk->list, para, static_cast<uint32_t>(k - 1));
            desk->marker->_InputTextBuf(true, &pos, 1, nullptr, 0);
        }
        benchmark::DoNotOptimize(para->_GetCharCount());
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_Backspace)->Arg(10000)->Unit(benchmark::kMillisecond);

// Splits each of n two-character paragraphs in its middle, then joins every pair again,
// without recording (the test items find their paragraphs by walking from the head).
void BM_SplitJoin(benchmark::State& state)
{
    const auto paras = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<Desk>(0);
        CPlvListPos end(desk->list, desk->list->_GetHeadPara(), 0);
        for (int k = 1; k < paras; ++k)
            desk->marker->_InsertTextEx(&end, L"xy\r", -1);
        desk->marker->_InsertTextEx(&end, L"xy", -1);
        desk->sheet.GetUndoManager()->SuspendRecord(true);
        state.ResumeTiming();
        CKwzPara* para = desk->list->_GetHeadPara();
        for (int k = 0; k < paras; ++k) {
            CKwzPara* next = para->_GetNext();
            CPlvListPos pos(desk->list, para, 1);
            desk->marker->_SplitPara(&pos, true);
            para = next;
        }
        para = desk->list->_GetHeadPara();
        for (int k = 0; k < paras; ++k) {
            CPlvListPos pos(desk->list, para, 0);
            desk->marker->_LinkPara(&pos);
            para = para->_GetNext();
        }
        benchmark::DoNotOptimize(desk->list->_GetParaCount());
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * paras);
}
BENCHMARK(BM_SplitJoin)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
