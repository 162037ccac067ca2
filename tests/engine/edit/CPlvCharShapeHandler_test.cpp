// The character shape handler over a controller's selection: the cached read and its
// merge, the apply with undo, the shape candidate at a bare caret, the caller's walk,
// and the preview cycle.
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvParaShapeHandler.h"

#include <gtest/gtest.h>

#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "tests/drawing/support/QuietCanvas.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

// Builds two formatted topics, A and B, and drives a controller's character shape handler over
// them, checking the result cell by cell through Bolds and ShapeAt. A read fills a parameter set
// that is kept until a notification or an apply marks it stale; an apply goes to the text and the
// undo recorder, or to a candidate when the caret is bare. A preview skips the undo recorder and
// must run in order: snapshot, any number of previews, release. The undo doubles use static
// answers, so a test that changes one puts it back.
class CharShapeHandlerTest : public TextHandlerTest {
protected:
    // A: "abcdef", 10 points, "cd" bold; B: "gh" 12 points, all bold.
    CharShapeHandlerTest()
    {
        // Six letters and the paragraph end make seven cells, hence the range 0 to 7. The whole
        // range is formatted first and "cd", cells 2 and 3, after it; the other order would wipe
        // the bold out.
        Write(a, L"abcdef");
        Format(Para(a), 0, 7, 1000, false);
        Format(Para(a), 2, 4, 1000, true);
        Write(b, L"gh");
        Format(Para(b), 0, 3, 1200, true);
        handler = marker->_GetCharShapeHandler();
    }
    // A set with bold as its one item, so an apply of it should leave the other properties as they
    // were. The set is created here and wrapped with false, while Has wraps an interface it was
    // lent with true.
    static CKwzParameterSet Bold(bool on)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
        EXPECT_TRUE(set.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT32, on ? 1 : 0));
        return set;
    }
    static bool Has(IKwzParameterSet* set, uint32_t id) { return CKwzParameterSet(set, true).ItemExist(id); }
    // Packs the bold state of a paragraph into a mask, bit i for cell i, the paragraph end
    // included. A starts as 0xC (bits 2 and 3), B as 0x7, and A all bold is 0x7F. It fits
    // paragraphs of at most 32 cells, so the test with 260 characters asks ShapeAt instead.
    uint32_t Bolds(CPlvNeuron* topic)
    {
        uint32_t bits = 0;
        for (uint32_t i = 0; i < Para(topic)->_GetCharCount(); ++i)
            bits |= ShapeAt(Para(topic), i)._GetBold() << i;
        return bits;
    }

    CPlvCharShapeHandler* handler = nullptr;
};

TEST_F(CharShapeHandlerTest, NewHandlersAreStaleAndHearOnlyTheirKinds)
{
    IPlvMarker& face = *marker;
    CPlvParaShapeHandler* paras = marker->_GetParaShapeHandler();
    ASSERT_EQ(face._GetParaShapeHandler(), paras) << "the interface reaches the same handler";
    ASSERT_TRUE(marker->_HasCharShapeHandler());
    EXPECT_TRUE(handler->_IsStale());
    EXPECT_TRUE(paras->_IsStale());
    // Stale and changed are separate marks: a new handler has nothing read yet, but nobody has
    // changed anything through it.
    EXPECT_FALSE(handler->_IsChange());
    struct Case {
        const char* name;
        int32_t kind;
        bool charStale;
        bool dropsCandidate;
        bool paraStale;
    };
    // Kind 1 is the row that tells the two handlers apart: new text can alter the character shapes
    // read but not the paragraph's. Only kinds 2 and 3 drop the candidate, so it outlives a change
    // of content or text.
    const Case cases[] = {
        {"content changed", 0, true, false, true}, {"text changed", 1, true, false, false},
        {"selection", 2, true, true, true},        {"caret moved", 3, true, true, true},
        {"kind 4", 4, false, false, false},        {"visual", 5, false, false, false},
    };
    // Each row sets a candidate and reads both handlers first. The reads clear the stale marks
    // left by the row before, so what is checked afterwards comes from this row's notification
    // alone.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CPlvCharStyleSet candidate;
        candidate._SetCharShapeID(0);
        handler->_SetShapeCandidate(candidate);
        ASSERT_NE(handler->_GetProperties(false), nullptr);
        ASSERT_NE(paras->_GetProperties(), nullptr);
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), row.kind, 0);
        marker->_OnUpdate(&update);
        EXPECT_EQ(handler->_IsStale(), row.charStale);
        EXPECT_EQ(handler->_GetShapeCandidate()._HasCharShape(), !row.dropsCandidate);
        EXPECT_EQ(paras->_IsStale(), row.paraStale);
        EXPECT_FALSE(marker->_IsHandlersChange(0xFFFFFFFF)) << "no notification sets the changed mark";
    }
}

TEST_F(CharShapeHandlerTest, TheMaskOperationsMakeAndAskOnlyTheirHandlers)
{
    // The fixture's own controller already has a character shape handler, so the masks need a
    // fresh controller.
    CPlvMarker* other = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
    // An empty mask succeeds and makes nothing.
    EXPECT_TRUE(other->_PrepareHandlers(0));
    EXPECT_FALSE(other->_HasCharShapeHandler());
    EXPECT_FALSE(other->_IsHandlersChange(0xFFFFFFFF)) << "never made, never asked";
    EXPECT_TRUE(other->_PrepareHandlers(PLV_HANDLERMASK_PARASHAPE));
    EXPECT_FALSE(other->_HasCharShapeHandler());
    EXPECT_TRUE(other->_HasParaShapeHandler());
    // The paragraph handler exists by now; asking for every handler still succeeds and adds the
    // one that is missing.
    EXPECT_TRUE(other->_PrepareHandlers(0xFFFFFFFF));
    EXPECT_TRUE(other->_HasCharShapeHandler());
}

TEST_F(CharShapeHandlerTest, APropertyThatDiffersIsLeftOutAndOneThatAgreesKept)
{
    // All three cells of B share one shape, so nothing is left out of the set.
    SelectTopics({b});
    IKwzParameterSet* set = handler->_GetProperties(false);
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(Has(set, PLV_CSP_BOLD));
    EXPECT_TRUE(Has(set, PLV_CSP_HEIGHT));
    // A and B: all bold in B but not in A; two heights.
    SelectTopics({a, b});
    set = handler->_GetProperties(false);
    EXPECT_FALSE(Has(set, PLV_CSP_BOLD));
    EXPECT_FALSE(Has(set, PLV_CSP_HEIGHT));
    // Italic agrees over both topics. The merge therefore drops single properties, not the whole
    // set, when runs differ.
    EXPECT_TRUE(Has(set, PLV_CSP_ITALIC));
    EXPECT_EQ(handler->_GetProperties(false), set) << "not stale: the same set, not read again";
}

// More than 129 runs read as nothing unless the read is forced.
TEST_F(CharShapeHandlerTest, TheRunCapEmptiesAReadThatAForcedReadMerges)
{
    std::wstring text(260, L'x');
    Write(c, text);
    // Every even cell becomes bold and every odd one stays plain, so each of the 260 characters is
    // a run of its own, about twice the cap.
    for (uint32_t i = 0; i < 260; i += 2)
        Format(Para(c), i, i + 1, 1000, true);
    SelectTopics({c});
    // The capped read still hands out a set, but one without items.
    EXPECT_EQ(CKwzParameterSet(handler->_GetProperties(false), true).GetItemCount(), 0);
    IKwzParameterSet* all = handler->_GetProperties(true);
    EXPECT_TRUE(Has(all, PLV_CSP_HEIGHT)) << "every run is 10 points";
    EXPECT_FALSE(Has(all, PLV_CSP_BOLD));
    // A snapshot keeps as many records and restores those.
    ASSERT_TRUE(handler->_SetSnapshot());
    // One record for each run, and runs here are one cell long: the records cover cells 0 to 128.
    EXPECT_EQ(handler->_GetPreviewbus()._GetItemCount(), 129);
    CKwzParameterSet bold = Bold(true);
    ASSERT_TRUE(handler->_LivePreview(bold.GetInterface()));
    ASSERT_TRUE(handler->_ReleaseSnapshot(true));
    // Odd cells are checked because they were plain before the preview; an even cell is bold
    // either way and would show nothing. Cell 127 has a record and turns plain again, cell 129 has
    // none and stays bold.
    EXPECT_EQ(ShapeAt(Para(c), 127)._GetBold(), 0u) << "the 129th run, restored";
    EXPECT_EQ(ShapeAt(Para(c), 129)._GetBold(), 1u) << "past the records: the preview stays";
}

TEST_F(CharShapeHandlerTest, AFaceTheFontListLacksFallsBackToTheDefault)
{
    SelectTopics({a});
    CKwzParameterSet set = Bold(true);
    ASSERT_TRUE(set.SetString(PLV_CSP_FACENAME, L"Nowhere Sans"));
    ASSERT_TRUE(set.SetUInt(PLV_CSP_FACETYPE, KWZ_PARAM_UINT8, 1));
    // Gives every cell a known face first, so the apply has a face set by the test to replace.
    for (uint32_t i = 0; i < 7; ++i) {
        CPlvCharShape serif = ShapeAt(Para(a), i);
        serif._SetFaceID(0, CharShapeEnv::kSerif);
        ASSERT_TRUE(Para(a)->_SetCharShape(i, i + 1, serif));
    }
    ASSERT_TRUE(handler->_SetProperties(set.GetInterface()));
    EXPECT_EQ(ShapeAt(Para(a), 0)._GetFaceID(0), 1u) << "the script's default face";
    // The unknown face does not spoil the rest of the set: bold from the same set is applied.
    EXPECT_EQ(ShapeAt(Para(a), 0)._GetBold(), 1u);
}

TEST_F(CharShapeHandlerTest, AViewControllerShowsThePreviewOnItsCanvas)
{
    struct Canvas : plv_test::QuietCanvas {
        std::vector<bool> states;
        void SetPreviewing(bool on) override { states.push_back(on); }
    } canvas;
    // Hands the canvas to the controller through its view, the only way the handler can reach one
    // here.
    struct View : RecordingView {
        IPresentCanvas* canvas = nullptr;
        IPresentCanvas* GetCanvas() override { return canvas; }
    } view;
    view.canvas = &canvas;
    auto* shown = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, &view, PLV_MARKER_VIEW, nullptr));
    ASSERT_NE(shown, nullptr);
    CPlvCharShapeHandler* own = shown->_GetCharShapeHandler();
    ASSERT_TRUE(own->_SetSnapshot());
    ASSERT_TRUE(own->_ReleaseSnapshot(true));
    // Exactly two calls in this order: the snapshot turns previewing on and the release turns it
    // off.
    EXPECT_EQ(canvas.states, (std::vector<bool>{true, false}));
    ASSERT_TRUE(handler->_SetSnapshot()) << "a controller without a view has no canvas";
}

TEST_F(CharShapeHandlerTest, AnApplyIsOneUndoGroupWithItsSelection)
{
    SelectTopics({a, b});
    CKwzParameterSet bold = Bold(true);
    ASSERT_TRUE(handler->_SetProperties(bold.GetInterface()));
    EXPECT_EQ(Bolds(a), 0x7Fu) << "the whole text, its paragraph end too";
    // Two topics are changed, yet one group is opened, so a single undo takes both back; depth 0
    // shows that it was closed again.
    EXPECT_EQ(Undo().begins, 1);
    EXPECT_EQ(Undo().depth, 0);
    // One leading item, then one shape item for each topic. A has three runs but gets a single
    // item, unlike the walk of _DoScan, which records one for each run.
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{0x73656C74, 0x63736870, 0x63736870}));
    EXPECT_TRUE(handler->_IsStale());
    // A set without character properties changes nothing and records nothing.
    CKwzParameterSet empty(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    EXPECT_TRUE(handler->_SetProperties(empty.GetInterface()));
    EXPECT_EQ(Undo().begins, 1);
}

TEST_F(CharShapeHandlerTest, ARefusedRecordChangesNothingAndLeavesNoGroupOpen)
{
    SelectTopics({a});
    // The answer is static and shared with other tests. The checks up to the reset are EXPECTs,
    // which do not leave the test, so the reset is reached even when one fails.
    CharShapeItem::s_initAnswer = false;
    CKwzParameterSet bold = Bold(true);
    EXPECT_FALSE(handler->_SetProperties(bold.GetInterface()));
    CharShapeItem::s_initAnswer = true;
    // Still bits 2 and 3: the text is left alone when its undo item cannot be set up.
    EXPECT_EQ(Bolds(a), 0xCu);
    EXPECT_EQ(Undo().depth, 0);
    // Now the item for the selection refuses instead of the one for the shapes; the apply must
    // give up in the same way, with no text changed.
    SelectionItem::s_initAnswer = false;
    EXPECT_FALSE(handler->_SetProperties(bold.GetInterface()));
    SelectionItem::s_initAnswer = true;
    EXPECT_EQ(Bolds(a), 0xCu);
    EXPECT_EQ(Undo().depth, 0);
}

TEST_F(CharShapeHandlerTest, ABareCaretKeepsTheNewShapeForTheNextTypedText)
{
    // The caret stands between "c" and "d", so the character before it is cell 2, which is bold.
    CaretAt(a, 0, 3);
    EXPECT_EQ(marker->_GetCaretCharShapeID(nullptr), Para(a)->_GetCharShapeID(2))
        << "without a candidate, the character before the caret";
    EXPECT_TRUE(CKwzParameterSet(handler->_GetProperties(false), true).ItemExist(PLV_CSP_BOLD));
    // Plain is chosen because it differs from the bold at the caret; the read back can then only
    // come from the candidate.
    CKwzParameterSet plain = Bold(false);
    ASSERT_TRUE(handler->_SetProperties(plain.GetInterface()));
    EXPECT_EQ(Bolds(a), 0xCu) << "mid-paragraph: no text changes";
    EXPECT_TRUE(Undo().items.empty());
    ASSERT_TRUE(handler->_GetShapeCandidate()._HasCharShape());
    EXPECT_EQ(marker->_GetCaretCharShapeID(nullptr), handler->_GetShapeCandidate()._GetCharShapeID());
    CKwzParam item;
    ASSERT_TRUE(CKwzParameterSet(handler->_GetProperties(false), true).GetItemValue(PLV_CSP_BOLD, item));
    EXPECT_EQ(item.GetUInt(), 0u) << "the candidate is read back";
    // With the candidate gone the caret falls back to the shape of cell 2.
    marker->_ClearShapeCandidate();
    EXPECT_EQ(marker->_GetCaretCharShapeID(nullptr), Para(a)->_GetCharShapeID(2));
}

TEST_F(CharShapeHandlerTest, AnEmptyParagraphIsFormattedWholeWithOneItem)
{
    // An empty paragraph has just its end cell, number 0. There the shape goes into the text at
    // once and with undo, where a caret in the middle of text would only keep a candidate.
    CaretAt(c, 0, 0);
    CKwzParameterSet bold = Bold(true);
    ASSERT_TRUE(handler->_SetProperties(bold.GetInterface()));
    EXPECT_EQ(ShapeAt(Para(c), 0)._GetBold(), 1u) << "the paragraph end cell";
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{0x63736870}));
}

// The function _DoScan calls once for each run. The int64_t carries the address of the caller's
// counter, which must stay alive for the whole walk; the change goes through the handler, and a
// refusal is answered with 0.
signed char MakeBold(IKwzCharShape*, IPlvCharShapeHandler* handler, int64_t data)
{
    CKwzParameterSet bold(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    bold.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT32, 1);
    ++*reinterpret_cast<int*>(data);
    return handler->_ChangeShapeSet(bold.GetInterface()) ? 1 : 0;
}

TEST_F(CharShapeHandlerTest, TheCallersWalkRecordsOnlyWhenAsked)
{
    SelectTopics({a});
    int runs = 0;
    ASSERT_TRUE(handler->_DoScan(MakeBold, reinterpret_cast<int64_t>(&runs), false));
    EXPECT_EQ(runs, 3) << "plain, bold, plain";
    EXPECT_EQ(Bolds(a), 0x7Fu);
    EXPECT_TRUE(Undo().items.empty());
    // Builds the three runs again. The first walk left A all bold, and the recorded walk is to
    // meet plain, bold and plain once more.
    Format(Para(a), 0, 7, 1000, false);
    Format(Para(a), 2, 4, 1000, true);
    ASSERT_TRUE(handler->_DoScan(MakeBold, reinterpret_cast<int64_t>(&runs), true));
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{0x63736870, 0x63736870, 0x63736870}));
}

TEST_F(CharShapeHandlerTest, APreviewReleasedWithRestoreLeavesNoTrace)
{
    SelectTopics({a, b});
    signed char modified = 0;
    int state = 0;
    // Taken before the snapshot, so the comparison at the end covers the whole preview cycle.
    marker->_IsSheetModified(&modified, &state);
    const uint32_t before = Para(a)->_GetCharShapeID(2);
    ASSERT_TRUE(handler->_SetSnapshot());
    EXPECT_FALSE(handler->_SetSnapshot()) << "one snapshot at a time";
    CKwzParameterSet bold = Bold(true);
    ASSERT_TRUE(handler->_LivePreview(bold.GetInterface()));
    EXPECT_EQ(Bolds(a), 0x7Fu);
    CKwzParameterSet plain = Bold(false);
    // A second preview takes the place of the first without a release between them.
    ASSERT_TRUE(handler->_LivePreview(plain.GetInterface()));
    EXPECT_EQ(Bolds(a), 0u);
    EXPECT_TRUE(Undo().items.empty());
    // Reads during the preview, which clears the stale mark; without this read the stale check
    // after the release would prove nothing.
    ASSERT_NE(handler->_GetProperties(false), nullptr);
    ASSERT_TRUE(handler->_ReleaseSnapshot(true));
    EXPECT_EQ(Bolds(a), 0xCu);
    EXPECT_EQ(Bolds(b), 0x7u);
    // The same shape id comes back, not merely a shape that looks alike.
    EXPECT_EQ(Para(a)->_GetCharShapeID(2), before);
    EXPECT_TRUE(handler->_IsStale()) << "a read of the preview does not outlive it";
    signed char after = 0;
    int afterState = 0;
    marker->_IsSheetModified(&after, &afterState);
    EXPECT_EQ(after, modified);
    EXPECT_EQ(afterState, state);
    EXPECT_FALSE(handler->_ReleaseSnapshot(true)) << "nothing held";
    // Without restore the preview stays, with nothing to undo.
    ASSERT_TRUE(handler->_SetSnapshot());
    ASSERT_TRUE(handler->_LivePreview(bold.GetInterface()));
    ASSERT_TRUE(handler->_ReleaseSnapshot(false));
    EXPECT_EQ(Bolds(a), 0x7Fu);
    EXPECT_TRUE(Undo().items.empty());
}

TEST_F(CharShapeHandlerTest, APausedControllerRefusesEveryPreviewStep)
{
    SelectTopics({a});
    ASSERT_TRUE(handler->_SetSnapshot());
    // A pause between snapshot and release blocks both the preview and the release, but the
    // snapshot stays held.
    marker->_PauseLivewPreview(1);
    CKwzParameterSet bold = Bold(true);
    EXPECT_FALSE(handler->_LivePreview(bold.GetInterface()));
    EXPECT_FALSE(handler->_ReleaseSnapshot(true));
    // Pauses are counted: 1 goes to 2 here and one resume brings it back to 1, so the controller
    // is still paused.
    marker->_PauseLivewPreview(1);
    marker->_PauseLivewPreview(0);
    EXPECT_EQ(marker->_GetPauseCountLivewPreview(), 1);
    EXPECT_EQ(Bolds(a), 0xCu);
    marker->_PauseLivewPreview(0);
    // At count 0 the snapshot taken before the pause can be released as usual.
    EXPECT_TRUE(handler->_ReleaseSnapshot(true));
    marker->_PauseLivewPreview(1);
    EXPECT_FALSE(handler->_SetSnapshot());
    // The refused snapshot leaves no records behind.
    EXPECT_TRUE(handler->_GetPreviewbus()._IsEmpty());
}

// Every record of a snapshot holds its shape id until the snapshot goes, however the
// text changes in between.
TEST_F(CharShapeHandlerTest, ASnapshotHoldsItsShapesUntilReleased)
{
    SelectTopics({a});
    const uint32_t id = Para(a)->_GetCharShapeID(2);
    // The count before the snapshot is the base to compare with, since the text itself already
    // holds the shape.
    const int32_t held = GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(id))->_GetRefCnt();
    ASSERT_TRUE(handler->_SetSnapshot());
    EXPECT_EQ(handler->_GetPreviewbus()._GetItemCount(), 3);
    // Three runs give three records, but only the run "cd" has this id, so its count rises by one.
    EXPECT_EQ(GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(id))->_GetRefCnt(), held + 1);
    // Releasing without restore must drop the references too, or the shapes would stay held in the
    // table.
    ASSERT_TRUE(handler->_ReleaseSnapshot(false));
    EXPECT_EQ(GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(id))->_GetRefCnt(), held);
}

}  // namespace
