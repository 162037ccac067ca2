// The text property handlers at scale, through a sheet's controller in topic editing
// with an undo manager that keeps what it is given:
// character and paragraph reads over 129 and 10,000 runs or groups, stale against cached
// in the same run; bold applied to 10,000 paragraphs, against the same shapes set
// paragraph by paragraph; a preview cycle (snapshot, ten previews, release) over 129
// runs; a numbering replaced in 5,000 paragraphs; manual positions cleared in 50,000
// topics.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "params/PlvHostIds.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

// The items an apply records: a selection and the character shapes of each topic's text.
class SelectionItem : public PlvTestUndoItem<IPlvUndoItemSelection> {
public:
    uint32_t GetTypeCode() override { return 0x73656C74; }
    // Takes its arguments without keeping them and reports success, so recording a selection adds
    // almost nothing to the time a benchmark measures.
    bool _Init(IPlvRange*, bool) override { return true; }
};

class CharShapeItem : public PlvTestUndoItem<IPlvUndoItemCharShape> {
public:
    uint32_t GetTypeCode() override { return 0x63736870; }
    // Accepts the position and shape context but stores neither. The apply still makes one of
    // these objects for each change it records, so that allocation is part of the measured time.
    bool _Init(IPlvMarker*, const CPlvListPos&, const CKwzParaPos&, const CPlvCharShapeCtx&) override { return true; }
};

class ParaNumberingItem : public PlvTestUndoItem<IPlvUndoItemParaNumbering> {
public:
    uint32_t GetTypeCode() override { return 0x706E756D; }
    // Succeeds for every numbering change and keeps no old or new number, so these items cannot
    // undo anything.
    bool _Init(IPlvMarker*, const CPlvListPos&, uint32_t, uint32_t, bool) override { return true; }
};

IPlvUndoManager* NewUndo(CPlvSheet*)
{
    return new TestUndoManager();
}
IPlvUndoItemSelection* NewSelection()
{
    return new SelectionItem();
}
IPlvUndoItemCharShape* NewCharShape()
{
    return new CharShapeItem();
}
IPlvUndoItemParaNumbering* NewParaNumbering()
{
    return new ParaNumberingItem();
}

// A sheet whose central topic has one child T of n paragraphs ("ab" each) and the sheet's
// controller with T selected; every other paragraph (runs: every other character) bold.
struct TextMap {
    ParaShapeEnv env;
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvSelectionUndoMaker::Scoped selectionMaker{PLVSELECTIONUNDOMAKER{NewSelection}};
    PlvTextShapeUndoMaker::Scoped textMaker{PLVTEXTSHAPEUNDOMAKER{NewCharShape, nullptr, NewParaNumbering}};
    // Declared after the scoped makers, so the sheet is built while they are in place and, since
    // members are destroyed in reverse order, goes away before they do.
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvNeuron* topic = nullptr;
    IPlvMarker* made = nullptr;
    CPlvMarker* marker = nullptr;
    std::vector<CPlvPara*> paras;

    TextMap(int paragraphs, int runs)
    {
        sheet._Init(nullptr);
        root = sheet._GetRootNerve();
        topic = root->_CreateNeuron();
        root->_GetTree()._Insert(root->_GetRootNerveCtx(), root->_GetHeadNeuron(), topic, 2);
        CPlvList* list = topic->_GetMainTextList();
        list->_Init(root->_GetRootNerveCtx(), topic->_GetMainSoma());
        CKwzPara* para = list->_GetHeadPara();
        // The first pass uses the head paragraph that the list already has; later passes insert a
        // new one after the last. Moving para on to next keeps paras in list order, which the
        // shape loops below rely on.
        for (int k = 0; k < paragraphs; ++k) {
            if (k > 0) {
                auto* next = static_cast<CPlvPara*>(list->_CreatePara());
                next->_Reset();
                list->_InsertPara(root->_GetRootNerveCtx(), para, next);
                para = next;
            }
            paras.push_back(static_cast<CPlvPara*>(para));
        }
        list->_UpdateParaInfo();
        std::wstring text(static_cast<size_t>(runs), L'x');
        paras.front()->_InsertText(0, runs, text.c_str(), false);
        // Inserted at position 0 of every paragraph, the first included, which then reads "ab"
        // followed by its x characters. With runs of 0 it holds just "ab", so no paragraph is left
        // empty.
        for (CPlvPara* each : paras)
            each->_InsertText(0, 2, L"ab", false);
        CPlvCharShape bold;
        bold._Init(0);
        bold._SetBold(1);
        // Bolds single characters at even positions, counted from the start of "ab". For 129 these
        // are 0, 2, up to 128, which makes 65 bold characters with plain ones between them, so no
        // two bold ones join into one run. For 0 the loop does nothing and all text stays plain.
        for (int i = 0; i < runs; i += 2)
            paras.front()->_SetCharShape(static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1), bold);
        CPlvParaShape wide;
        wide._Init(0);
        wide._SetLeftMargin(100);
        // Paragraphs 0, 2, 4 and so on get a left margin of 100 and the others keep theirs, so
        // neighbours differ in paragraph shape. This is what splits the text into one group per
        // paragraph; bold plays no part in it.
        for (size_t k = 0; k < paras.size(); k += 2)
            paras[k]->_SetParaShape(wide);
        root->_UpdateLink();
        made = PlvNewMarker(&sheet, nullptr, nullptr, PLV_MARKER_SHEET, nullptr);
        marker = static_cast<CPlvMarker*>(made);
        // Selecting the topic, not a stretch of its text, makes the handlers work on all of its
        // paragraphs.
        marker->_GetRange()->_AddNeuronSel(topic);
    }
    // The body runs before any member is destroyed, so the controller is released while its sheet
    // still exists.
    ~TextMap() { made->Release(); }

    // Sends the controller an update that names no list, after which the next property read has to
    // work its result out again.
    void MakeStale()
    {
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), 0, 0);
        marker->_OnUpdate(&update);
    }
};

CKwzParameterSet BoldSet(bool on)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    // Turning bold off still sets the item, with the value 0. An absent item would leave bold
    // unmentioned instead of asking for plain text.
    set.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT32, on ? 1 : 0);
    return set;
}

// Runs 129 (read whole) and 10,000 (past the limit: a forced read merges all).
void BM_CharReadStale(benchmark::State& state)
{
    // The map is built once per run, outside the timed loop, and all iterations share it.
    TextMap map(1, static_cast<int>(state.range(0)));
    CPlvCharShapeHandler* handler = map.marker->_GetCharShapeHandler();
    for (auto _ : state) {
        // Called inside the timed loop, so its own cost counts towards the stale figure.
        map.MakeStale();
        benchmark::DoNotOptimize(handler->_GetProperties(true));
    }
}
BENCHMARK(BM_CharReadStale)->Arg(129)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CharReadCached(benchmark::State& state)
{
    TextMap map(1, static_cast<int>(state.range(0)));
    CPlvCharShapeHandler* handler = map.marker->_GetCharShapeHandler();
    // Fills the cache before timing starts, so the first timed pass is no slower in kind than the
    // rest.
    handler->_GetProperties(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(handler->_GetProperties(false));
}
BENCHMARK(BM_CharReadCached)->Arg(129)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Groups: every paragraph differs from the one before.
void BM_ParaReadStale(benchmark::State& state)
{
    // With no runs asked for, the paragraphs differ in left margin alone.
    TextMap map(static_cast<int>(state.range(0)), 0);
    CPlvParaShapeHandler* handler = map.marker->_GetParaShapeHandler();
    for (auto _ : state) {
        map.MakeStale();
        benchmark::DoNotOptimize(handler->_GetProperties());
    }
}
BENCHMARK(BM_ParaReadStale)->Arg(129)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ParaReadCached(benchmark::State& state)
{
    TextMap map(static_cast<int>(state.range(0)), 0);
    CPlvParaShapeHandler* handler = map.marker->_GetParaShapeHandler();
    // An untimed read to fill the cache; nothing in the loop makes it stale again.
    handler->_GetProperties();
    for (auto _ : state)
        benchmark::DoNotOptimize(handler->_GetProperties());
}
BENCHMARK(BM_ParaReadCached)->Arg(129)->Arg(10000)->Unit(benchmark::kMicrosecond);

constexpr int kApplied = 10000;

void BM_BoldApplied(benchmark::State& state)
{
    TextMap map(kApplied, 0);
    CPlvCharShapeHandler* handler = map.marker->_GetCharShapeHandler();
    // The text starts plain, so the first pass has to turn bold on to change anything. Flipping
    // the value after each pass keeps every later one a real change too.
    bool on = true;
    for (auto _ : state) {
        CKwzParameterSet set = BoldSet(on);
        if (!handler->_SetProperties(set.GetInterface()))
            state.SkipWithError("bold was not applied");
        on = !on;
    }
    // Counts paragraphs, so the reported rate compares directly with the reference below.
    state.SetItemsProcessed(state.iterations() * kApplied);
}
BENCHMARK(BM_BoldApplied)->Unit(benchmark::kMillisecond);

// The same change made paragraph by paragraph, without the handler's walk.
void BM_BoldAppliedReference(benchmark::State& state)
{
    TextMap map(kApplied, 0);
    bool on = true;
    for (auto _ : state) {
        CPlvCharShapeCtx context;
        context._SetBold(on ? 1 : 0);
        // Marks bold as the one property to apply, leaving the rest of each paragraph's shape as
        // it was.
        context._SetState(PLV_CSP_BOLD, PLV_CS_SPECIFIED);
        for (CPlvPara* para : map.paras) {
            CPlvCharShape copy;
            // Works on a copy, so the paragraph's own shape changes only through _SetCharShape.
            // The shape at position 0 stands for the whole paragraph because "ab" is a single run
            // here.
            copy._Assign(*para->_GetCharShape(0));
            context._ApplyTo(copy);
            para->_SetCharShape(0, para->_GetCharCount(), copy);
        }
        on = !on;
    }
    state.SetItemsProcessed(state.iterations() * kApplied);
}
BENCHMARK(BM_BoldAppliedReference)->Unit(benchmark::kMillisecond);

void BM_PreviewCycle(benchmark::State& state)
{
    TextMap map(1, 129);
    CPlvCharShapeHandler* handler = map.marker->_GetCharShapeHandler();
    CKwzParameterSet bold = BoldSet(true);
    CKwzParameterSet plain = BoldSet(false);
    for (auto _ : state) {
        handler->_SetSnapshot();
        // Even steps preview bold and odd ones plain, so each preview differs from the one before,
        // and the last, step 9, is plain.
        for (int i = 0; i < 10; ++i)
            handler->_LivePreview((i % 2 == 0 ? bold : plain).GetInterface());
        benchmark::DoNotOptimize(handler->_ReleaseSnapshot(true));
    }
}
BENCHMARK(BM_PreviewCycle)->Unit(benchmark::kMicrosecond);

constexpr int kNumbered = 5000;

void BM_ChangeNumbering(benchmark::State& state)
{
    TextMap map(kNumbered, 0);
    const int32_t first = ParaShapeEnv::NewNumbering(1);
    const int32_t second = ParaShapeEnv::NewNumbering(7);
    // Puts every paragraph under the first numbering, so the first replacement has all 5,000 to
    // change.
    for (CPlvPara* para : map.paras) {
        CPlvParaShape shape;
        shape._Init(0);
        shape._SetHeadingType(KWZ_HEADING_NUMBERING);
        shape._SetNumberingID(static_cast<uint32_t>(first));
        para->_SetParaShape(shape);
    }
    CPlvParaShapeHandler* handler = map.marker->_GetParaShapeHandler();
    uint32_t from = static_cast<uint32_t>(first);
    uint32_t to = static_cast<uint32_t>(second);
    for (auto _ : state) {
        if (!handler->_ChangeNumbering(from, nullptr, &to, true))
            state.SkipWithError("the numbering was not replaced");
        // The paragraphs now carry the other numbering, so the next pass must look for that one.
        // Without the swap, the second pass would search for a numbering that no paragraph has any
        // more.
        std::swap(from, to);
    }
    state.SetItemsProcessed(state.iterations() * kNumbered);
    // The table is reached through a global function and outlives this map, so each numbering
    // created above gets its matching decrement here.
    GetPlvNumberingShapeTbl()->_Dec(first);
    GetPlvNumberingShapeTbl()->_Dec(second);
}
BENCHMARK(BM_ChangeNumbering)->Unit(benchmark::kMillisecond);

constexpr int kTopics = 50000;

// Every topic moved by hand, then the whole map's positions cleared.
void BM_ResetTopicPositions(benchmark::State& state)
{
    TextMap map(1, 0);
    std::vector<CPlvNeuron*> topics;
    for (int i = 0; i < kTopics; ++i) {
        CPlvNeuron* topic = map.root->_CreateNeuron();
        // The new topics all go directly under the map's existing child topic, giving one parent
        // with 50,000 children.
        map.root->_GetTree()._Insert(map.root->_GetRootNerveCtx(), map.topic, topic, 2);
        topics.push_back(topic);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The previous pass cleared these offsets, so they are set again with the clock stopped.
        // Otherwise every pass after the first would find nothing to clear.
        for (CPlvNeuron* topic : topics)
            topic->_SetHorzLocalOffset(100);
        state.ResumeTiming();
        benchmark::DoNotOptimize(map.marker->_ResetTopicPositions(1));
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_ResetTopicPositions)->Unit(benchmark::kMillisecond);

}  // namespace
