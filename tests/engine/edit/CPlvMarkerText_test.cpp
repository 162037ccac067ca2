// Text editing through the controller: typing on its fast path and the other road,
// controls, overwriting and replacing, deleting cells, what the map's other positions
// do after each change, and undo of each against the real title.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/edit/support/TextEditFixture.h"

namespace {

// Drives text edits through a marker over the paragraphs abc, def and ghi and compares four
// results: the text, the carets, the codes of the recorded undo steps and the text after those
// steps are undone. Text() joins the paragraphs with a bar, and Where() gives a caret as
// paragraph:cell. Typing goes through _InputText, which merges keystrokes into one inpt item or
// falls back to separate insertions. The other tests call the lower steps directly with their own
// position. Where setup would add undo steps of its own, some tests trim the history first so that
// the codes show the tested edit alone.
TEST_F(TextEditTest, TypingOneCharacterAtATimeIsOneUndoStep)
{
    // Both carets start at cell 3 of "def", in front of its paragraph end, so the typing caret and
    // a bystander can be told apart afterwards.
    Caret(marker, 1, 3);
    Caret(other, 1, 3);
    // Each key is a call of its own, with length -1 for text that ends at its zero; one call with
    // "xyz" would not test merging.
    for (const wchar_t* key : {L"x", L"y", L"z"})
        ASSERT_TRUE(marker->_InputText(false, key, -1));
    EXPECT_EQ(Text(), L"abc|defxyz|ghi");
    // The typing caret moves with the text: cell 3 plus three characters is cell 6.
    EXPECT_EQ(Where(marker), "1:6");
    EXPECT_EQ(Where(other), "1:3") << "a position at the insertion point stays before the new cells";
    EXPECT_EQ(Undo().Codes(), "inpt") << "the keystrokes merged";
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

// Typing through a view's controller takes the view's road (the text update in place); the
// view hears of every change.
TEST_F(TextEditTest, TypingInAViewTellsTheViewOfEveryChange)
{
    RecordingView view;
    auto* viewMarker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, &view, PLV_MARKER_VIEW, nullptr));
    ASSERT_NE(viewMarker, nullptr);
    viewMarker->_GetRange()->_SetEditMode(PLV_EDITMODE_TEXT);
    Caret(viewMarker, 2, 1);
    // The difference from this count is compared, so notices that came before the typing do not
    // matter.
    const int before = view.adjustings;
    ASSERT_TRUE(viewMarker->_InputText(false, L"uv", -1));
    ASSERT_TRUE(viewMarker->_InputText(false, L"w", -1));
    // "uv" goes in at cell 1 and "w" at cell 3 behind it, which leaves the caret at 1 + 2 + 1 = 4.
    EXPECT_EQ(Text(), L"abc|def|guvwhi");
    EXPECT_EQ(Where(viewMarker), "2:4");
    // The notices follow the calls, not the undo steps: two calls give two notices, though both
    // merge into one inpt item.
    EXPECT_EQ(view.adjustings - before, 2);
    EXPECT_EQ(Undo().Codes(), "inpt");
}

TEST_F(TextEditTest, TextTheFastPathCannotTakeIsInsertedAndRecordedPieceByPiece)
{
    struct Case {
        const char* name;
        std::wstring typed;
        std::wstring expected;
        const char* items;
    };
    // A plain run with no control in it, too long for the fast path, so length alone sends it down
    // the other road and the item reads inst instead of inpt.
    const std::wstring longRun(129, L'k');
    // Text is cut at each control code. "p\tq" becomes text, control, text, and a paragraph end
    // becomes a split (splk). In the last row the codes between p and q are dropped, yet they
    // still separate the pieces, so "pq" arrives as two inst items.
    const Case cases[] = {
        {"129 characters", longRun, L"a" + longRun + L"bc|def|ghi", "inst"},
        {"a tab", L"p\tq", L"ap\tqbc|def|ghi", "inst insc inst"},
        {"a paragraph end", L"p\rq", L"ap|qbc|def|ghi", "inst splk inst"},
        {"a line break and other codes dropped", L"p\n\x01\x1fq", L"apqbc|def|ghi", "inst inst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Caret(marker, 0, 1);
        ASSERT_TRUE(marker->_InputText(false, c.typed.c_str(), static_cast<int64_t>(c.typed.size())));
        EXPECT_EQ(Text(), c.expected);
        EXPECT_EQ(Undo().Codes(), c.items);
        EXPECT_TRUE(CellsAreWhole());
        // Undoing brings back abc|def|ghi, so the next row starts from the same text and its codes
        // are not mixed with these.
        ASSERT_TRUE(Undo().UndoAll(marker));
        EXPECT_EQ(Text(), L"abc|def|ghi");
    }
}

// No typed or replacing text ever puts a lone control cell into the list.
TEST_F(TextEditTest, EveryControlCodeTypedOrReplacedLeavesWholeControls)
{
    // The rounds pile up without undo, so later codes are typed into text that already holds the
    // controls of earlier ones.
    for (wchar_t code = 0; code < 32; ++code) {
        SCOPED_TRACE(static_cast<int>(code));
        // The count 3 is passed explicitly because code 0 in the middle would end a text of length
        // -1 after the "a".
        const wchar_t typed[] = {L'a', code, L'b'};
        Caret(marker, 2, 1);
        EXPECT_TRUE(marker->_InputText(false, typed, 3));
        EXPECT_TRUE(CellsAreWhole());
        Caret(marker, 0, 1);
        EXPECT_TRUE(marker->_ReplaceText(false, typed, 3, 1));
        EXPECT_TRUE(CellsAreWhole());
    }
    // One bit for each code below 32, set when that code is found in the text.
    uint32_t codes = 0;
    // The paragraphs form a ring whose last one leads back to the head. The test for codes == 0
    // lets the first round start at the head; after it the paragraph-end bit is set, so meeting
    // the head again ends the loop.
    for (CKwzPara* para = list->_GetHeadPara(); codes == 0 || para != list->_GetHeadPara(); para = para->_GetNext()) {
        // The last cell, the paragraph end, is left out here and added by hand below. _GetNextPos
        // steps over a whole control, so its inner cells are not mistaken for codes.
        for (uint32_t i = 0; i + 1 < para->_GetCharCount(); i = static_cast<CPlvPara*>(para)->_GetNextPos(i))
            if (para->_GetChar(i) < 32)
                codes |= 1u << para->_GetChar(i);
        codes |= 1u << KWZ_CH_PARAEND;
    }
    const uint32_t kept = (1u << KWZ_CH_TAB) | (1u << KWZ_CH_LINEBREAK) | (1u << KWZ_CH_PARAEND) |
                          (1u << KWZ_CH_NBSPACE) | (1u << KWZ_CH_FWSPACE);
    // This fails on a code outside the kept set, not on a kept code that happens to be missing.
    EXPECT_EQ(codes & ~kept, 0u) << "only the controls replacing keeps stand in the text";
}

// Empty text counts as success, while a negative length other than -1, or a null text with a
// positive length, is refused. In both cases no undo step may appear.
TEST_F(TextEditTest, AnEmptyTextChangesNothingAndBadLengthsAreRefused)
{
    EXPECT_TRUE(marker->_InputText(false, L"", -1));
    EXPECT_TRUE(marker->_InputText(false, L"abc", 0));
    EXPECT_FALSE(marker->_InputText(false, L"abc", -2));
    EXPECT_FALSE(marker->_InputText(false, nullptr, 3));
    EXPECT_FALSE(marker->_ReplaceText(false, L"abc", -5, 1));
    EXPECT_TRUE(marker->_InputText(true, L"zz", -1)) << "a test changes nothing";
    EXPECT_EQ(Text(), L"abc|def|ghi");
    EXPECT_EQ(Undo().Codes(), "");
}

TEST_F(TextEditTest, ATypingStepThatWouldTakeTheParagraphEndIsRefusedUnchanged)
{
    // From cell 1 of "abc" two characters are left, then the paragraph end at cell 3. Taking 3
    // cells would reach that end, and 9 would go past it.
    CPlvListPos pos = At(0, 1);
    EXPECT_FALSE(marker->_InputTextBuf(true, &pos, 3, L"x", 1));
    EXPECT_FALSE(marker->_InputTextBuf(true, &pos, 9, nullptr, 0));
    EXPECT_EQ(Text(), L"abc|def|ghi");
    EXPECT_EQ(Undo().Codes(), "");
    // A refused step must leave the caller's position where it was as well as the text.
    EXPECT_EQ(pos._GetPos(), 1u);
}

TEST_F(TextEditTest, BackspacesMergeAndUndoBringsTheCharactersBack)
{
    Caret(other, 1, 3);
    // The indexes fall as with a held Backspace: each deletion ends where the previous one began,
    // which makes the run one merged item.
    for (uint32_t index : {2u, 1u, 0u}) {
        CPlvListPos pos = At(1, index);
        ASSERT_TRUE(marker->_InputTextBuf(true, &pos, 1, nullptr, 0));
    }
    EXPECT_EQ(Text(), L"abc||ghi");
    EXPECT_EQ(Where(other), "1:0") << "behind the run, back by the count";
    EXPECT_EQ(Undo().Codes(), "inpt");
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

// Over a control, or over cells of two shapes while recording, a typing step deletes and
// inserts in two recorded steps; without recording only controls force that road.
TEST_F(TextEditTest, ATypingStepOverMoreThanOnePlainRunTakesTheTwoStepRoad)
{
    // A tab takes eight cells, so it fills cells 1 to 8 and "b" moves to cell 9.
    CPlvListPos tab = At(0, 1);
    ASSERT_TRUE(marker->__InsertCtrlEx(&tab, KWZ_CH_TAB, nullptr, 0));
    // Drops the step that made the tab; otherwise its code would show below and UndoAll would
    // remove the tab as well.
    Undo().TrimSteps(-1);
    CPlvListPos pos = At(0, 1);
    // Eight cells from cell 1 cover exactly the tab, a control, so the deletion is recorded as
    // indt and the new text as inst.
    ASSERT_TRUE(marker->_InputTextBuf(true, &pos, 8, L"T", 1));
    EXPECT_EQ(Text(), L"aTbc|def|ghi");
    EXPECT_EQ(Undo().Codes(), "indt inst");
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Text(), L"a\tbc|def|ghi");
    EXPECT_TRUE(CellsAreWhole());

    CKwzPara* para = Para(1);
    // Cell 1 gets a shape id different from cell 0, so the two cells overwritten next hold two
    // shapes and a single typing item cannot take them.
    para->_SetCharShapeID(1, 2, para->_GetCharShapeID(0) + 7, true, true);
    CPlvListPos mixed = At(1, 0);
    ASSERT_TRUE(marker->_InputTextBuf(true, &mixed, 2, L"XY", 2));
    EXPECT_EQ(Text(), L"a\tbc|XYf|ghi");
    EXPECT_EQ(Undo().Codes(), "indt inst");
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Text(), L"a\tbc|def|ghi");
    EXPECT_EQ(para->_GetCharShapeID(1), para->_GetCharShapeID(0) + 7) << "the deleted cells' shapes come back";
}

TEST_F(TextEditTest, TheShapeCandidateReachesTypedText)
{
    CKwzPara* para = Para(0);
    const uint32_t plain = para->_GetCharShapeID(0);
    CPlvCharStyleSet candidate;
    candidate._SetCharShapeID(plain + 1000);
    CPlvCharStyleSet none;
    marker->_SetShapeCandidate(none);
    EXPECT_FALSE(marker->_GetShapeCandidate(&none)) << "an empty set before any changes nothing";
    Caret(marker, 0, 1);
    marker->_SetShapeCandidate(candidate);
    ASSERT_TRUE(marker->_InputText(false, L"x", -1));
    // The typed cell carries the candidate's shape, while the old "b", now at cell 2, keeps its
    // own.
    EXPECT_EQ(para->_GetCharShapeID(1), plain + 1000);
    EXPECT_EQ(para->_GetCharShapeID(2), plain);
}

// The other controller's caret after each primitive at paragraph 1 ("def").
TEST_F(TextEditTest, AnotherControllersCaretFollowsEachEdit)
{
    struct Case {
        const char* name;
        uint32_t caret;
        bool (*edit)(CPlvMarker*, CPlvListPos*);
        const char* expected;
    };
    // Every edit acts at cell 1 of "def". Two inserted characters move caret 2 to 4; deleting
    // cells 1 and 2 puts caret 2 at 1 and caret 3 at 3 - 2 = 1; a tab moves caret 2 to 2 + 8 = 10;
    // a split turns caret 2 into cell 1 of the new paragraph.
    const Case cases[] = {
        {"insert before", 2, [](CPlvMarker* m, CPlvListPos* p) { return m->_InsertText(p, L"xy", 2); }, "1:4"},
        {"insert at", 1, [](CPlvMarker* m, CPlvListPos* p) { return m->_InsertText(p, L"xy", 2); }, "1:1"},
        {"insert after", 0, [](CPlvMarker* m, CPlvListPos* p) { return m->_InsertText(p, L"xy", 2); }, "1:0"},
        {"delete holding it", 2, [](CPlvMarker* m, CPlvListPos* p) { return m->_DeleteTextBuf(p, 2); }, "1:1"},
        {"delete before it", 3, [](CPlvMarker* m, CPlvListPos* p) { return m->_DeleteTextBuf(p, 2); }, "1:1"},
        {"control before", 2, [](CPlvMarker* m, CPlvListPos* p) { return m->_InsertCtrlEx(p, KWZ_CH_TAB, nullptr, 0); },
         "1:10"},
        {"split before", 2, [](CPlvMarker* m, CPlvListPos* p) { return m->_SplitPara(p, true); }, "2:1"},
        {"split after", 0, [](CPlvMarker* m, CPlvListPos* p) { return m->_SplitPara(p, true); }, "1:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Caret(other, 1, c.caret);
        // Built anew for each row, because the edit receives it by pointer.
        CPlvListPos pos = At(1, 1);
        ASSERT_TRUE(c.edit(marker, &pos));
        EXPECT_EQ(Where(other), c.expected);
        ASSERT_TRUE(Undo().UndoAll(marker));
        EXPECT_EQ(Text(), L"abc|def|ghi");
    }
}

TEST_F(TextEditTest, ControlsAreInsertedAtTheCaretAndBadIdsRefused)
{
    Caret(marker, 0, 2);
    EXPECT_TRUE(marker->_InsertCtrl(false, KWZ_CH_TAB, nullptr));
    EXPECT_EQ(Where(marker), "0:10");
    EXPECT_EQ(Text(), L"ab\tc|def|ghi");
    // A test call must refuse the same ids as the real call, so both are asked for each one.
    for (uint32_t bad : {uint32_t{0}, KWZ_CH_PARAEND, KWZ_CH_SHAPEOBJ, KWZ_CH_FIELDBEGIN, PlvMakeCtrlID("nope")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(marker->_InsertCtrl(false, bad, nullptr));
        EXPECT_FALSE(marker->_InsertCtrl(true, bad, nullptr));
    }
    EXPECT_EQ(marker->_InsertNewCtrl(false, KWZ_CH_TAB, nullptr), nullptr) << "a code is no new control";
    EXPECT_EQ(Text(), L"ab\tc|def|ghi");
    // One insc for the tab: the refused calls left no step behind.
    EXPECT_EQ(Undo().Codes(), "insc");
    EXPECT_TRUE(CellsAreWhole());
}

TEST_F(TextEditTest, OverwritingTakesOneRunAndStopsAtAFieldMark)
{
    Caret(marker, 0, 0);
    ASSERT_TRUE(marker->_ReplaceText(false, L"XY", -1, 1));
    EXPECT_EQ(Text(), L"XYbc|def|ghi") << "one character overwritten with the whole text";
    EXPECT_EQ(Where(marker), "0:2");
    EXPECT_EQ(Undo().Codes(), "rept") << "the item covers the cells opened for the longer text";

    // "d", a field end, "ef": three characters from "d" overwrite only the "d".
    CPlvListPos mark = At(1, 1);
    // This insertion is recorded and not trimmed, so the final UndoAll takes the mark out again
    // together with both replacements.
    ASSERT_TRUE(marker->__InsertCtrlEx(&mark, KWZ_CH_FIELDEND, nullptr, 0));
    CPlvListPos pos = At(1, 0);
    ASSERT_TRUE(marker->_ReplaceTextEx(&pos, L"QRS", -1, 3, false));
    EXPECT_EQ(Text(), L"XYbc|QRS#ef|ghi");
    EXPECT_TRUE(CellsAreWhole());
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

TEST_F(TextEditTest, ReplacingDeletesTheTabsInTheWayAndCountsItsControls)
{
    CPlvListPos tab = At(1, 1);
    ASSERT_TRUE(marker->__InsertCtrlEx(&tab, KWZ_CH_TAB, nullptr, 0));
    CPlvListPos pos = At(1, 0);
    // The three characters counted from "d" are d, the tab and e, so the tab counts as one
    // although it fills eight cells; "f" stays.
    ASSERT_TRUE(marker->_ReplaceTextEx(&pos, L"1\t2", -1, 3, false));
    EXPECT_EQ(Text(), L"abc|1\t2f|ghi") << "d, the tab and e overwritten; the new tab is a control";
    EXPECT_TRUE(CellsAreWhole());
    // The ten characters contain six control codes and the answer is 5, so being below 32 is not
    // enough to be counted.
    EXPECT_EQ(CPlvMarker::_CountCtrlChars(L"a\tb\nc\rd\x1e\x1f\x01", 10), 5u);
    EXPECT_FALSE(marker->_ReplaceTextEx(&pos, L"x", -1, -3, false)) << "only -1 of the negative counts";
    EXPECT_FALSE(marker->_ReplaceText(false, L"x", -1, 0)) << "no selection to replace within a paragraph";
}

TEST_F(TextEditTest, AMissingUndoMakerFailsLikeOutOfMemoryAndKeepsTheChange)
{
    Caret(marker, 0, 1);
    ASSERT_TRUE(marker->_InputText(false, L"q", -1));
    // The empty maker stays in force to the end of the test, so both edits below run without an
    // undo item.
    PlvTextUndoMaker::Scoped noMaker{PLVTEXTUNDOMAKER{}};
    CPlvListPos pos = At(2, 0);
    // False does not mean unchanged here: the text goes in before its item is asked for. The
    // typing step below needs its item first and so changes nothing.
    EXPECT_FALSE(marker->_InsertText(&pos, L"zz", 2));
    EXPECT_EQ(Text(), L"aqbc|def|zzghi") << "the inserted text stays";
    EXPECT_EQ(Undo().Codes(), "") << "the history is cleared";
    EXPECT_FALSE(marker->_InputText(false, L"w", -1));
    EXPECT_EQ(Text(), L"aqbc|def|zzghi") << "a typing step without its item changes nothing";
}

TEST_F(TextEditTest, ADeletionStartingAtAFieldMarkKeepsItsPlace)
{
    CPlvListPos mark = At(1, 1);
    ASSERT_TRUE(marker->__InsertCtrlEx(&mark, KWZ_CH_FIELDEND, nullptr, 0));
    Undo().TrimSteps(-1);
    CPlvListPos pos = At(1, 1);
    // Nine cells from cell 1 are the eight of the field mark and the "e" behind it, which leaves
    // "df".
    ASSERT_TRUE(marker->_DeleteTextBuf(&pos, 9));
    EXPECT_EQ(Text(), L"abc|df|ghi");
    auto* item = dynamic_cast<InsDelTextItem*>(Undo().items.back());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->hadMark);
    ASSERT_TRUE(Undo().UndoAll(marker));
    // Undo has to put the mark back between "d" and "e", in front of the character deleted with
    // it.
    EXPECT_EQ(Text(), L"abc|d#ef|ghi");
}

}  // namespace
