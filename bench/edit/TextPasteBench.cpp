// Topics pasted as text through the editing controller: the titles of 5,000 topics of a
// clipboard map pasted at the caret of a title, one paragraph each, against the same
// titles and breaks typed at the caret in the same run; and the same from 1,250 to
// 10,000 topics, doubling, to show how the paste grows. The undo manager and the text
// undo items are the real ones, which the paste records through.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvTextUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/undo/text/PlvTextUndoInstall.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

constexpr uint32_t kTopicsAsText = 0x2 | (4u << 16);

IPlvUndoManager* NewUndo(CPlvSheet* sheet)
{
    return new CPlvUndoManager(sheet);
}

std::wstring TitleOf(int n)
{
    return L"Topic " + std::to_wstring(n);
}

// A sheet whose central topic's title takes the paste, and a clipboard map of the count
// of titled topics under random parents below its central topic.
struct PasteDesk {
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTextUndoMaker::Scoped textUndo{PLVTEXTUNDOMAKER{}};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvList* list = nullptr;
    CPlvMarker* marker = nullptr;
    CPlvMarker* source = nullptr;

    explicit PasteDesk(int topics)
    {
        PlvTextUndoInstall();
        sheet._Init(nullptr);
        sheet.GetUndoManager()->SuspendRecord(false);
        list = sheet._GetRootNerve()->_GetHeadNeuron()->_GetMainTextList();
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TEXT);
        CPlvListPos2 pos;
        pos._Set(list, list->_GetHeadPara(), 0);
        marker->_GetRange()->_SetListPos(&pos, 1);

        source = static_cast<CPlvMarker*>(engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr));
        CPlvRootNerve* from = source->_GetRootNerve();
        std::mt19937 random(7);
        std::vector<CPlvNeuron*> made{from->_GetHeadNeuron()};
        for (int i = 0; i < topics; ++i) {
            CPlvNeuron* topic = from->_InsertNewNeuron(made[random() % made.size()], 2, nullptr);
            CPlvList* title = topic->_GetMainTextList();
            if (title->_GetHeadPara() == nullptr)
                title->_Init(from->_GetRootNerveCtx(), topic->_GetMainSoma());
            const std::wstring text = TitleOf(i);
            title->_GetHeadPara()->_InsertText(0, static_cast<int64_t>(text.size()), text.c_str(), false);
            made.push_back(topic);
        }
        from->_UpdateLink();
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(from, from->_GetHeadNeuron(), 0);
        source->_GetRange()->_SetTopicPos(&caret, 1);
    }
    ~PasteDesk()
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
    PasteDesk(const PasteDesk&) = delete;
    PasteDesk& operator=(const PasteDesk&) = delete;
};

void BM_PasteTopicsAsText(benchmark::State& state)
{
    const auto topics = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<PasteDesk>(topics);
        state.ResumeTiming();
        benchmark::DoNotOptimize(desk->marker->_PasteIntoText(kTopicsAsText, desk->source));
        state.PauseTiming();
        if (desk->list->_GetParaCount() != static_cast<uint32_t>(topics))
            state.SkipWithError("not one paragraph per topic");
        desk.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * topics);
}
BENCHMARK(BM_PasteTopicsAsText)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000);

// The same titles typed at the caret, a paragraph break after each but the last.
void BM_PasteTopicsAsTextReference(benchmark::State& state)
{
    const auto topics = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<PasteDesk>(topics);
        state.ResumeTiming();
        for (int i = 0; i < topics; ++i) {
            const std::wstring text = TitleOf(i);
            CPlvListPos at = *desk->marker->_GetPos();
            desk->marker->_InsertTextEx(&at, text.c_str(), static_cast<int64_t>(text.size()));
            CPlvListPos2 caret;
            caret._Set(at);
            desk->marker->_GetRange()->_SetListPos(&caret, 1);
            if (i + 1 < topics)
                desk->marker->_InsertBreak(false, 0, nullptr);
        }
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * topics);
}
BENCHMARK(BM_PasteTopicsAsTextReference)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000);

}  // namespace
