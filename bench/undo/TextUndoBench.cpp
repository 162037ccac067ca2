// Merging runs of text undo items as typing and deleting record them on a real sheet:
// 50,000 one-character typing items merged into one, and 20,000 backward deletions of one
// cell merged into one. Each run reports the mean time of a merge over its first and its
// last tenth; the merges must cost the same however long the merged run has grown (the
// ratio of the last tenth to the first stays near 1). Typing 10,000 characters one
// command each through the controller, recorded, against the same typing with recording
// suspended, shows what recording and merging add to a keystroke.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/text/char/CPlvCharStyleSet.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvTextUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/undo/text/PlvTextUndoInstall.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

using Clock = std::chrono::steady_clock;

IPlvUndoManager* NewUndo(CPlvSheet* sheet)
{
    return new CPlvUndoManager(sheet);
}

// A sheet whose central topic's title holds cells x, with a controller editing it.
class TitleSheet {
public:
    explicit TitleSheet(uint32_t cells)
    {
        PlvTextUndoInstall();
        sheet._Init(nullptr);
        list = sheet._GetRootNerve()->_GetHeadNeuron()->_GetMainTextList();
        const std::vector<uint32_t> text(cells, 'x');
        list->_GetHeadPara()->_InsertText(0, cells, text.data(), false);
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
    }
    ~TitleSheet()
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
    CPlvListPos At(uint32_t index) const { return CPlvListPos(list, list->_GetHeadPara(), index); }

    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTextUndoMaker::Scoped textMaker{PLVTEXTUNDOMAKER{}};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvList* list = nullptr;
    CPlvMarker* marker = nullptr;
};

// Times each merge; reports the mean over the first and last tenth in nanoseconds.
class TenthTimes {
public:
    explicit TenthTimes(int merges) : m_tenth(merges / 10) {}
    void Add(int k, Clock::duration spent)
    {
        if (k < m_tenth)
            m_first += spent;
        else if (k >= 9 * m_tenth)
            m_last += spent;
    }
    void Report(benchmark::State& state) const
    {
        const double first = std::chrono::duration<double, std::nano>(m_first).count() / m_tenth;
        const double last = std::chrono::duration<double, std::nano>(m_last).count() / m_tenth;
        state.counters["first_tenth_ns"] = first;
        state.counters["last_tenth_ns"] = last;
        state.counters["last_over_first"] = last / first;
    }

private:
    int m_tenth;
    Clock::duration m_first{};
    Clock::duration m_last{};
};

constexpr int kTyped = 50000;
constexpr int kDeleted = 20000;

void BM_TypingMergedIntoOneItem(benchmark::State& state)
{
    TitleSheet title(kTyped + 1);
    TenthTimes times(kTyped);
    const CPlvCharStyleSet style;
    for (auto _ : state) {
        times = TenthTimes(kTyped);
        IPlvUndoItemInputText* run = PlvTextUndoMaker::Get().newInputText();
        run->AddRef();
        run->_Init(title.marker, title.At(0), 0, L"x", 1, style);
        for (int k = 1; k < kTyped; ++k) {
            IPlvUndoItemInputText* next = PlvTextUndoMaker::Get().newInputText();
            next->AddRef();
            next->_Init(title.marker, title.At(static_cast<uint32_t>(k)), 0, L"x", 1, style);
            const Clock::time_point start = Clock::now();
            const bool merged = run->Merge(nullptr, next);
            times.Add(k, Clock::now() - start);
            benchmark::DoNotOptimize(merged);
            next->Release();
        }
        run->Release();
    }
    times.Report(state);
    state.SetItemsProcessed(state.iterations() * kTyped);
}
BENCHMARK(BM_TypingMergedIntoOneItem)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BackwardDeletionsMergedIntoOneItem(benchmark::State& state)
{
    TenthTimes times(kDeleted);
    for (auto _ : state) {
        state.PauseTiming();
        TitleSheet title(kDeleted);
        state.ResumeTiming();
        times = TenthTimes(kDeleted);
        // Each deletion takes the cell before the last one taken, as backspace does.
        IPlvUndoItemInsDelText* run = PlvTextUndoMaker::Get().newInsDelText();
        run->AddRef();
        run->_Init(title.marker, false, title.At(kDeleted - 1), 1, nullptr);
        for (int k = 1; k < kDeleted; ++k) {
            IPlvUndoItemInsDelText* next = PlvTextUndoMaker::Get().newInsDelText();
            next->AddRef();
            next->_Init(title.marker, false, title.At(static_cast<uint32_t>(kDeleted - 1 - k)), 1, nullptr);
            const Clock::time_point start = Clock::now();
            const bool merged = run->Merge(nullptr, next);
            times.Add(k, Clock::now() - start);
            benchmark::DoNotOptimize(merged);
            next->Release();
        }
        run->Release();
    }
    times.Report(state);
    state.SetItemsProcessed(state.iterations() * kDeleted);
}
BENCHMARK(BM_BackwardDeletionsMergedIntoOneItem)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kKeystrokes = 10000;

// Types kKeystrokes characters one command each at the end of the title.
void TypeAway(TitleSheet& title)
{
    IPlvUndoManager& undo = *title.sheet.GetUndoManager();
    CPlvListPos2 caret;
    caret._Set(title.list, title.list->_GetHeadPara(), 0);
    title.marker->_GetRange()->_SetListPos(&caret, 1);
    for (int k = 0; k < kKeystrokes; ++k) {
        undo.BeginRecord();
        title.marker->_InputText(false, L"y", 1);
        undo.EndRecord();
    }
}

void BM_KeystrokesRecorded(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TitleSheet title(0);
        title.marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TEXT);
        title.sheet.GetUndoManager()->SuspendRecord(false);
        state.ResumeTiming();
        TypeAway(title);
    }
    state.SetItemsProcessed(state.iterations() * kKeystrokes);
}
BENCHMARK(BM_KeystrokesRecorded)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the same keystrokes while the sheet records nothing.
void BM_KeystrokesUnrecorded(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TitleSheet title(0);
        title.marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TEXT);
        state.ResumeTiming();
        TypeAway(title);
    }
    state.SetItemsProcessed(state.iterations() * kKeystrokes);
}
BENCHMARK(BM_KeystrokesUnrecorded)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
