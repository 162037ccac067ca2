// Field results written through the controller: one field, a field just inserted, the
// fields of a range and of the map, the partner marks flagged before a deletion, their
// removal, the repair after a paste, and a field's text set by a caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/PlvFieldKinds.h"
#include "engine/text/field/PlvFieldStyle.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "tests/engine/edit/support/FieldEditFixture.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

// Lets a field double answer with a chosen text, has the controller write it between the field's
// marks, and checks three traces: the text with its marks drawn as brackets, the codes of the
// recorded undo steps, and the requests the double logged. The log tells a field that was passed
// over from one that was asked but had nothing to write. A mark fills eight cells, which is where
// the indices come from: in "a[b]c" the begin stands at 1, b at 9 and the end at 10. Table rows
// share one text, so each row must put it back before the next begins.
constexpr uint32_t kInserted = 0x10000000;
constexpr uint32_t kUpdate = 0x20000000;
constexpr uint32_t kCheck = 0x50000000;

TEST_F(FieldEditTest, AResultReplacesTheTextBetweenTheMarksOnlyWhenItChanged)
{
    struct Case {
        const char* name;
        std::wstring result;
        uint32_t word;
        std::wstring after;
        // The undo codes in recording order: the old text is deleted before the new one is
        // inserted, and a half with nothing to do leaves no code.
        std::string codes;
    };
    const Case cases[] = {
        {"a new text", L"xyz", PLVFIELD_RESULT_TEXT, L"a[xyz]c|def|ghi", "indt inst"},
        {"the same text", L"b", PLVFIELD_RESULT_TEXT, L"a[b]c|def|ghi", ""},
        {"an empty result", L"", PLVFIELD_RESULT_TEXT, L"a[]c|def|ghi", "indt"},
        {"control characters are dropped", L"\tx\x01y\r", PLVFIELD_RESULT_TEXT, L"a[xy]c|def|ghi", "indt inst"},
        {"nothing to do", L"xyz", 0, L"a[b]c|def|ghi", ""},
    };
    for (const Case& row : cases) {
        // "a[b]c": the field encloses b.
        ResultField* field = AddField(0, 1, 1, new ResultField(row.result, row.word));
        // Set by hand so that the later check can see whether the update cleared it.
        field->_SetDirty(true);
        ASSERT_EQ(Marked(), L"a[b]c|def|ghi");
        EXPECT_TRUE(marker->_UpdateFieldResult(field, kUpdate, 1)) << row.name;
        EXPECT_EQ(Marked(), row.after) << row.name;
        EXPECT_EQ(Undo().Codes(), row.codes) << row.name;
        // An unchanged text also clears the mark although it records nothing; only an answer word
        // of 0 leaves the field dirty.
        EXPECT_EQ(field->_GetDirty(), row.word == 0) << row.name << ": a result written clears the dirty mark";
        EXPECT_EQ(field->asked, (std::vector<ResultField::Asked>{{kUpdate, 1}})) << row.name;
        EXPECT_TRUE(CellsAreWhole()) << row.name;
        ASSERT_TRUE(Undo().UndoAll(marker)) << row.name;
        EXPECT_EQ(Marked(), L"a[b]c|def|ghi") << row.name;
        // Undo restores the old result but leaves the marks, which were there before the update.
        // Once the begin is cut from 1, b moves to 1 and the end to 2, hence the second index. The
        // next row adds a new field to the plain text.
        marker->_AdjDeleteTextBuf(At(0, 1), KWZ_CTRL_CHAR_UNITS, 0);
        marker->_AdjDeleteTextBuf(At(0, 2), KWZ_CTRL_CHAR_UNITS, 0);
        ASSERT_EQ(Marked(), L"abc|def|ghi");
    }
    ResultField loose(L"x");
    EXPECT_TRUE(marker->_UpdateFieldResult(&loose, kUpdate, 0)) << "a field in no text is passed over";
}

// Applies a look through the character shape handler, recording 'cshp'.
class StyledFieldTest : public WithShapeTables, public FieldEditTest {
protected:
    static IPlvUndoItemCharShape* NewCharShape() { return new CharShapeItem(); }
    // Registers a look in the shape table and returns its id, which is what the cells of a
    // paragraph store.
    static uint32_t Shape(bool italic, uint64_t color)
    {
        CPlvCharShape shape;
        shape._Init(0);
        shape._SetItalic(italic ? 1 : 0);
        shape._SetTextColor(color);
        return static_cast<uint32_t>(GetPlvCharShapeTbl()->_New(shape));
    }
    const CPlvCharShape& ShapeAt(uint32_t index) const
    {
        return *static_cast<CPlvPara*>(Para(0))->_GetCharShape(index);
    }
    // As a member it is set up after both bases and taken down before them, so character shape
    // steps can be recorded for the whole test body.
    PlvTextShapeUndoMaker::Scoped shapes{PLVTEXTSHAPEUNDOMAKER{&NewCharShape}};
};

TEST_F(StyledFieldTest, AResultTakesItsStyleOnlyWhereItLacksIt)
{
    // "a[b]c": the result "xy" is written at 9 and 10 in red italics.
    ResultField* field = AddField(0, 1, 1, new ResultField(L"xy", PLVFIELD_RESULT_TEXT | PLVFIELD_STYLE_RED));
    // The begin mark at 1 fills cells 1-8, so the two letters of the result land at 9 and 10.
    ASSERT_TRUE(marker->_UpdateFieldResult(field, kUpdate, 1));
    EXPECT_EQ(Marked(), L"a[xy]c|def|ghi");
    for (uint32_t index : {9u, 10u}) {
        EXPECT_EQ(ShapeAt(index)._GetTextColor(), PLVFIELD_COLOR_RED) << index;
        EXPECT_NE(ShapeAt(index)._GetItalic(), 0u) << index;
    }
    EXPECT_NE(ShapeAt(0)._GetTextColor(), PLVFIELD_COLOR_RED) << "the text before the field keeps its look";
    EXPECT_EQ(Undo().Codes(), "indt inst cshp");
    // The codes accumulate over both calls, so an unchanged string shows that the second one
    // neither rewrote the text nor applied the style again.
    ASSERT_TRUE(marker->_UpdateFieldResult(field, kUpdate, 1));
    EXPECT_EQ(Undo().Codes(), "indt inst cshp") << "a result in its style already records nothing";
}

TEST_F(StyledFieldTest, AResultTakesTheLookOfTheCharacterBeforeIt)
{
    // The field begin carries blue italics; its result "b" does not.
    ResultField* field = AddField(0, 1, 1, new ResultField(L"b", PLVFIELD_RESULT_PREVFORMAT));
    // The range stops before 9, so only the cells of the begin mark turn blue; the next assertion
    // makes sure the result itself has not.
    Para(0)->_SetCharShapeID(1, 9, Shape(true, PLVFIELD_COLOR_BLUE), false, false);
    ASSERT_NE(ShapeAt(9)._GetTextColor(), PLVFIELD_COLOR_BLUE);
    ASSERT_TRUE(marker->_UpdateFieldResult(field, kUpdate, 1));
    EXPECT_EQ(ShapeAt(9)._GetTextColor(), PLVFIELD_COLOR_BLUE);
    EXPECT_NE(ShapeAt(9)._GetItalic(), 0u);
    // The text is still "b", so nothing is deleted or inserted and only the look is recorded.
    EXPECT_EQ(Undo().Codes(), "cshp");
    ASSERT_TRUE(marker->_UpdateFieldResult(field, kUpdate, 1));
    EXPECT_EQ(Undo().Codes(), "cshp") << "nothing left to take";

    // Replaces the fixture's maker with an empty one, so no step for a character shape can be
    // created.
    PlvTextShapeUndoMaker::Scoped none(PLVTEXTSHAPEUNDOMAKER{});
    field->answer = PLVFIELD_STYLE_BLUE;
    // Takes the blue away from the result again. Without this the cell would already have the
    // style and the call would have nothing to record, so it could not fail.
    Para(0)->_SetCharShapeID(9, 10, Shape(false, 0), false, false);
    EXPECT_FALSE(marker->_UpdateFieldResult(field, kUpdate, 1)) << "a style that cannot be recorded fails";
}

TEST_F(FieldEditTest, AFieldAcrossParagraphsIsWrittenIntoItsFirstParagraph)
{
    // "ab[c|de]f|ghi": the field's text spans the paragraph end.
    ResultField* field = new ResultField(L"X");
    field->_SetZOrder(1);
    // The begin goes in at cell 2 and fills 2-9, which pushes c to 10. The two marks are placed
    // separately because they stand in different paragraphs.
    ASSERT_TRUE(list->_InsertCtrlEx(Para(0), 2, field));
    AddEnd(1, 2, field);
    ASSERT_EQ(Marked(), L"ab[c|de]f|ghi");
    EXPECT_TRUE(marker->_UpdateFieldResult(field, kUpdate, 1));
    // Replacing "c|de" removes the paragraph end inside it, so the f of the second paragraph moves
    // up behind the end mark and the list has one paragraph fewer. Undo has to split it again.
    EXPECT_EQ(Marked(), L"ab[X]f|ghi");
    EXPECT_TRUE(CellsAreWhole());
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Marked(), L"ab[c|de]f|ghi");
}

// The field begins at cell 1 of "abc"; its end is to be inserted.
class InsertFieldTest : public FieldEditTest {
protected:
    InsertFieldTest()
    {
        field = new ResultField(L"R");
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(list->_InsertCtrlEx(Para(0), 1, field));
        // A known start value lets the tests see which number a field received and that the
        // counter moved on by one.
        root->_GetRootNerveCtx()->m_nextFieldZOrder = 7;
    }
    PLVTEXTSEL Selection(uint32_t fromPara, uint32_t fromIndex, uint32_t toPara, uint32_t toIndex)
    {
        // PLVTEXTSEL takes the end before the start, so the arguments are swapped here and callers
        // can write them in reading order.
        return PLVTEXTSEL{At(toPara, toIndex), At(fromPara, fromIndex)};
    }
    ResultField* field = nullptr;
};

TEST_F(InsertFieldTest, AFieldEndsRightAfterItsBeginOrEnclosesTheSelection)
{
    struct Case {
        const char* name;
        bool withSelection;
        PLVTEXTSEL selection;
        std::wstring after;
        bool dirty;
    };
    // The begin fills cells 1-8, so 9 is the first place behind it. In the last row the selection
    // reaches index 0 of paragraph 1, yet the end mark goes in before the paragraph end of
    // paragraph 0; otherwise writing R would join the two paragraphs.
    const Case cases[] = {
        {"no selection: the result at once", false, {}, L"a[R]bc|def|ghi", false},
        {"around the selected text", true, Selection(0, 9, 0, 10), L"a[R]c|def|ghi", false},
        {"a selection ending where a paragraph starts", true, Selection(0, 9, 1, 0), L"a[R]|def|ghi", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // All rows share one field, so its log is emptied to let the exact comparison below count
        // one request per insertion.
        field->asked.clear();
        ASSERT_TRUE(marker->_InsertFieldEnd(At(0, 1), At(0, 9), row.withSelection, &row.selection));
        EXPECT_EQ(Marked(), row.after);
        EXPECT_EQ(field->asked, (std::vector<ResultField::Asked>{{kInserted, 0}}));
        EXPECT_EQ(field->_GetZOrder(), 7u);
        EXPECT_EQ(root->_GetRootNerveCtx()->m_nextFieldZOrder, 8);
        // Only the first 14 characters, three codes and two spaces, are common to the rows. What
        // follows depends on whether old text had to be deleted before the result went in.
        EXPECT_EQ(Undo().Codes().substr(0, 14), "zord insc zord");
        CPlvListPos begin;
        CPlvListPos end;
        EXPECT_TRUE(begin._GetFieldRange(field, end)) << "the end pairs with the begin";
        ASSERT_TRUE(Undo().UndoAll(marker));
        // The begin stays because the fixture put it straight into the list and no recorded step
        // covers it.
        EXPECT_EQ(Marked(), L"a[bc|def|ghi");
        // Put back by hand so that the next row is handed 7 again.
        root->_GetRootNerveCtx()->m_nextFieldZOrder = 7;
    }
}

TEST_F(FieldEditTest, AFieldInsertedAtTheCaretIsCompletedWithItsEnd)
{
    // The control is asked for by its id alone, so the field kinds have to be registered first.
    ASSERT_TRUE(PlvRegisterFieldKinds());
    Caret(marker, 0, 1);
    ASSERT_TRUE(marker->_InsertCtrl(false, PLVCTRLID_FIELD_PATH, nullptr));
    EXPECT_EQ(Marked(), L"a[]bc|def|ghi") << "no path without a book: an empty result";
    // The first code is the begin; the other three come from completing it with its end. No text
    // step follows, as the result is empty.
    EXPECT_EQ(Undo().Codes(), "insc zord insc zord");
    CPlvListPos begin;
    CPlvListPos end;
    EXPECT_TRUE(begin._GetFieldRange(static_cast<CPlvFieldCtrl*>(static_cast<CPlvPara*>(Para(0))->_GetCtrl(1)), end));
    EXPECT_TRUE(CellsAreWhole());
    ASSERT_TRUE(Undo().UndoAll(marker));
    // Here the begin was recorded too, so undo removes both marks and not just the end.
    EXPECT_EQ(Marked(), L"abc|def|ghi");
}

TEST_F(InsertFieldTest, TheDirtyMarkOfASelectionStaysWithoutAResult)
{
    // The field answers that it has no result, so the selected text stays between the marks and
    // the field is still waiting for an update.
    field->answer = 0;
    const PLVTEXTSEL selection = Selection(0, 9, 0, 11);
    ASSERT_TRUE(marker->_InsertFieldEnd(At(0, 1), At(0, 9), true, &selection));
    EXPECT_EQ(Marked(), L"a[bc]|def|ghi");
    EXPECT_TRUE(field->_GetDirty());

    root->_GetRootNerveCtx()->m_nextFieldZOrder = 0;
    ResultField* second = new ResultField(L"S");
    ASSERT_TRUE(list->_InsertCtrlEx(Para(1), 0, second));
    // Drops the steps of the first insertion so that the codes checked below belong to the second
    // field alone.
    Undo().TrimSteps(-1);
    ASSERT_TRUE(marker->_InsertFieldEnd(At(1, 0), At(1, 8), false, nullptr));
    EXPECT_EQ(Marked(), L"a[bc]|[S]def|ghi");
    EXPECT_EQ(Undo().Codes(), "insc inst") << "without a z-order counter nothing orders the pair";
    // Cell 0 holds the letter a, so there is no field to complete and the call refuses.
    EXPECT_FALSE(marker->_InsertFieldEnd(At(0, 0), At(0, 1), false, nullptr)) << "no field at the begin";
}

TEST_F(FieldEditTest, TheFieldsOfARangeAreCheckedOrUpdatedAsTheirEndsAreMet)
{
    // "[d][e][f]": begins at 0, 17 and 34, ends at 9, 26 and 43; the bound at 34, between
    // the second end and the third begin. The first result grows by ten characters.
    ResultField* first = AddField(1, 0, 1, new ResultField(L"LONGERTEXT"));
    ResultField* second = AddField(1, 17, 1, new ResultField(L"Q"));
    ResultField* third = AddField(1, 34, 1, new ResultField(L"Z"));
    ASSERT_EQ(Marked(), L"abc|[d][e][f]|ghi");
    // The view logs the updates it is sent, and the controller is created on it so that these can
    // be counted.
    RecordingView view;
    auto* viewMarker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, &view, PLV_MARKER_VIEW, nullptr));
    ASSERT_TRUE(viewMarker->_UpdateFieldsInRange(At(0, 1), Para(1), 34, false));
    EXPECT_EQ(Marked(), L"abc|[LONGERTEXT][Q][f]|ghi");
    EXPECT_EQ(first->asked, (std::vector<ResultField::Asked>{{kUpdate, 1}}));
    // Ten letters in place of d move the second end from 26 to 35, past the bound of 34 as it was
    // passed in. Had the bound stayed put, the second field would have been missed.
    EXPECT_EQ(second->asked, (std::vector<ResultField::Asked>{{kUpdate, 1}}))
        << "the bound moves with the text before it";
    EXPECT_TRUE(third->asked.empty()) << "its end lies past the bound";
    const auto visualUpdates = [&view] { return std::count(view.updates.begin(), view.updates.end(), 5); };
    // Two fields were written but the view is told once, after the whole range.
    EXPECT_EQ(visualUpdates(), 1);

    view.updates.clear();
    // The paragraph now has the first end at 18 and the second at 35, so the range 8 to 27 meets
    // only the first. A field counts by its end, even if its begin lies before the range.
    ASSERT_TRUE(viewMarker->_UpdateFieldsInRange(At(1, 8), Para(1), 27, true));
    EXPECT_EQ(first->asked.back(), (ResultField::Asked{kCheck, 0}));
    EXPECT_EQ(second->asked.size(), 1u);
    ASSERT_TRUE(viewMarker->_UpdateFieldsInRange(At(2, 0), Para(2), 2, false));
    // The one update comes from the checking call above, since the log was cleared before it; the
    // call on paragraph 2 adds none.
    EXPECT_EQ(visualUpdates(), 1) << "a range without field ends tells no view";
}

TEST_F(FieldEditTest, MapUpdatesFollowTheKindAndStopAtAFailure)
{
    ResultField* a = AddField(0, 1, 1, new ResultField(L"A"));
    // The last argument gives this field another kind, so an update by the id of the other two has
    // to step over it.
    ResultField* b = AddField(1, 0, 1, new ResultField(L"B", PLVFIELD_RESULT_TEXT, true));
    ResultField* c = AddField(2, 0, 1, new ResultField(L"C"));
    ASSERT_TRUE(marker->_UpdateFields(ResultField::s_info.m_ctrlID, kUpdate, 3));
    EXPECT_EQ(Marked(), L"a[A]c|[d]ef|[C]hi");
    EXPECT_EQ(a->asked, (std::vector<ResultField::Asked>{{kUpdate, 3}}));
    EXPECT_TRUE(b->asked.empty()) << "another kind";
    ASSERT_TRUE(marker->_UpdateFields(PLVFIELD_ALL_KINDS, kUpdate, 0));
    EXPECT_EQ(Marked(), L"a[A]c|[B]ef|[C]hi");

    a->result = L"AA";
    b->result = L"BB";
    c->result = L"CC";
    // From here no text step can be created, so the first field with a changed result cannot be
    // written.
    PlvTextUndoMaker::Scoped noTextItems(PLVTEXTUNDOMAKER{});
    EXPECT_FALSE(marker->_UpdateFields(PLVFIELD_ALL_KINDS, kUpdate, 0));
    // The one request dates from the earlier update of all kinds; the failure at the first field
    // ended the walk before it got here.
    EXPECT_EQ(b->asked.size(), 1u) << "the walk stopped at the first failing field";
}

TEST_F(FieldEditTest, AFieldsNewPropertiesShowInItsResult)
{
    PlvCtrlUndoMaker::Scoped makers([] {
        PLVCTRLUNDOMAKER maker = CtrlMakers();
        // Keeps the fixture's usual makers and adds the one for property steps, which the call
        // below records.
        maker.newCtrlProperty = []() -> IPlvUndoItemCtrlProperty* { return new PropertyItem(); };
        return maker;
    }());
    ResultField* field = AddField(0, 1, 1, new ResultField(L"new"));
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    ASSERT_TRUE(marker->_SetCtrlProperty(false, field, set.GetInterface()));
    EXPECT_EQ(field->asked, (std::vector<ResultField::Asked>{{0x40000000, 0}}));
    EXPECT_EQ(Marked(), L"a[new]c|def|ghi");
    // The property change is recorded before the text that follows from it, so undoing in reverse
    // order restores the text first.
    EXPECT_EQ(Undo().Codes(), "ctpr indt inst");
}

// "a[b]c|[d]ef": the first field begins at 1 and ends at 10, the second begins at 0 of
// paragraph 1 and ends at 9.
class UnmatchedFieldTest : public FieldEditTest {
protected:
    UnmatchedFieldTest()
    {
        first = AddField(0, 1, 1, new ResultField(L"b"));
        second = AddField(1, 0, 1, new ResultField(L"d"));
    }
    // Four places in text order: first begin, first end, second begin, second end. "-E--" means
    // that only the first field's end is flagged.
    std::string Flags() const
    {
        return std::string(first->_GetUnmatched() ? "B" : "-") + (EndFlagged(0, 10) ? "E" : "-") +
               (second->_GetUnmatched() ? "B" : "-") + (EndFlagged(1, 9) ? "E" : "-");
    }
    ResultField* first = nullptr;
    ResultField* second = nullptr;
};

TEST_F(UnmatchedFieldTest, ADeletedMarkFlagsItsPartnerAndAnEndChecksItsField)
{
    struct Case {
        const char* name;
        CPlvListPos from;
        uint32_t endPara;
        uint32_t endIndex;
        std::string flags;
        size_t checked;
    };
    // The ranges exclude their end. 0 to 9 covers the begin at 1-8 but not the end at 10, so the
    // end is flagged as the partner left over. In the third row both marks of the first field are
    // in the range and flag each other, while the second begin flags its end outside it.
    const Case cases[] = {
        {"only a begin", At(0, 0), 0, 9, "-E--", 0},
        {"only an end", At(0, 9), 0, 19, "B---", 1},
        {"a whole field and the next begin", At(0, 0), 1, 1, "BE-E", 1},
        {"no mark", At(0, 9), 0, 10, "----", 0},
    };
    for (const Case& row : cases) {
        first->asked.clear();
        bool done = false;
        marker->_MarkUnmatchedFields(&done, row.from, Para(row.endPara), row.endIndex);
        EXPECT_EQ(Flags(), row.flags) << row.name;
        // The flag passed in comes back true only if some mark was flagged.
        EXPECT_EQ(done, row.flags != "----") << row.name;
        ASSERT_EQ(first->asked.size(), row.checked) << row.name << ": only an end in the range checks its field";
        if (row.checked != 0) {
            EXPECT_EQ(first->asked[0], (ResultField::Asked{kCheck, 0})) << row.name;
        }
        // The mask has one bit per control code: 24 is bits 3 and 4, the codes of the two field
        // marks. Without clearing, the flags of one row would show up in the next.
        marker->_ClearUnmatched(list, nullptr, nullptr, 24);
    }

    // A step of the same deletion that already flagged marks keeps them; a new one clears
    // the list's flags first.
    second->_SetUnmatched(true);
    bool done = true;
    marker->_MarkUnmatchedFields(&done, At(0, 0), Para(0), 9);
    EXPECT_EQ(Flags(), "-EB-");
    done = false;
    marker->_MarkUnmatchedFields(&done, At(0, 0), Para(0), 9);
    EXPECT_EQ(Flags(), "-E--");

    marker->_ClearUnmatched(list, nullptr, nullptr, 24);
    // Undo puts back or removes marks by itself, so flagging partners during a replay would mark
    // fields that are about to be whole again.
    Undo().state = PLVUNDO_UNDOING;
    done = false;
    marker->_MarkUnmatchedFields(&done, At(0, 0), Para(0), 9);
    EXPECT_EQ(Flags(), "----") << "nothing while a step is replayed";
    EXPECT_FALSE(done);
}

// A control of code 22 whose kind is named.
class NamedCtrl : public TestOwner {
public:
    static inline PLVCTRLINFO s_namedInfo{22, nullptr, PlvMakeCtrlID("#tnc"), PLVCTRL_PROP_NAMED, nullptr, nullptr, {}};
    NamedCtrl() : TestOwner(&s_namedInfo) {}
};
class NamedResultField : public ResultField {
public:
    static inline PLVCTRLINFO s_namedInfo{3, nullptr, PlvMakeCtrlID("%tst"), PLVCTRL_PROP_NAMED, nullptr, nullptr, {}};
    // The property that makes a kind count as named sits in the control info, so overriding this
    // one getter is enough.
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_namedInfo; }
};

TEST_F(UnmatchedFieldTest, UnmatchedMarksAreRemovedRecordedOnlyAsFieldMarks)
{
    bool done = false;
    marker->_MarkUnmatchedFields(&done, At(0, 0), Para(0), 9);
    // The call above flagged only the end, as partner of the begin in its range. The begin is
    // flagged by hand so that both marks go and the text reads "abc" again.
    first->_SetUnmatched(true);
    auto* unnamed = new NamedCtrl();
    ASSERT_TRUE(list->_InsertCtrlEx(Para(2), 0, unnamed));
    ASSERT_EQ(Marked(), L"a[b]c|[d]ef|#ghi");

    EXPECT_TRUE(marker->_DeleteUnmatchedFields(list, nullptr, nullptr, 24));
    EXPECT_EQ(Marked(), L"abc|[d]ef|#ghi") << "a named control is not a field mark";
    EXPECT_EQ(Undo().Codes(), "indt indt");
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Marked(), L"a[b]c|[d]ef|#ghi");

    marker->_ClearUnmatched(list, nullptr, nullptr, 24);
    second->_SetUnmatched(true);
    // 0x400018 is 24 plus bit 22, the code of NamedCtrl, so controls of that code are looked at
    // too. They go for lacking a name, without being flagged. A null last paragraph runs to the
    // end of the list.
    EXPECT_TRUE(marker->_DeleteUnmatchedFields(list, Para(1), nullptr, 0x400018));
    EXPECT_EQ(Marked(), L"a[b]c|d]ef|ghi") << "the flagged begin and the control without a name";
    EXPECT_EQ(Undo().Codes(), "") << "nothing recorded with another mask";
}

TEST_F(UnmatchedFieldTest, PastedMarksWithoutPartnersAndRepeatedNamesGo)
{
    // Pasted into paragraph 2: two named controls, one with a name the map has, a named
    // field whose name paragraph 1 already has, a begin without end and an end without
    // begin. Paragraph 1 holds the field named "total".
    auto* existing = new NamedResultField();
    ASSERT_TRUE(existing->SetName(L"total"));
    // Paragraph 1 is "[d]ef" with e at 17, after two marks and one letter, so the named field
    // encloses e.
    AddField(1, 17, 1, existing);
    auto* keeper = new NamedCtrl();
    ASSERT_TRUE(keeper->SetName(L"total"));
    auto* unique = new NamedCtrl();
    ASSERT_TRUE(unique->SetName(L"own"));
    // Each insertion takes eight cells, which gives the later indices: controls at 0 and 8, the
    // copied field from 16 with g at 24 and its end at 25, h at 33, the lone begin at 34, i at 42
    // and the lone end at 43.
    ASSERT_TRUE(list->_InsertCtrlEx(Para(2), 0, keeper));
    ASSERT_TRUE(list->_InsertCtrlEx(Para(2), 8, unique));
    auto* copy = new NamedResultField();
    ASSERT_TRUE(copy->SetName(L"total"));
    AddField(2, 16, 1, copy);
    auto* lone = new ResultField();
    lone->_SetZOrder(90);
    ASSERT_TRUE(list->_InsertCtrlEx(Para(2), 34, lone));
    // Never put into the text; it only lends its z-order of 77 to an end mark, so that no begin in
    // the list matches that end.
    ResultField elsewhere;
    elsewhere._SetZOrder(77);
    AddEnd(2, 43, &elsewhere);
    Relink();
    ASSERT_EQ(Marked(), L"a[b]c|[d][e]f|##[g]h[i]");

    EXPECT_TRUE(marker->_RepairFields(list, Para(2), Para(2)));
    EXPECT_EQ(Marked(), L"a[b]c|[d][e]f|#ghi") << "a control whose name was repeated goes without it";
    // Only the controls that stay are read after the repair; the pointers to the removed ones must
    // not be used any more.
    ASSERT_EQ(static_cast<CPlvPara*>(Para(2))->_GetCtrl(0), unique);
    ASSERT_NE(unique->GetName(), nullptr);
    EXPECT_EQ(std::wstring(unique->GetName()), L"own");
    EXPECT_EQ(std::wstring(existing->GetName()), L"total") << "what was there before stays";
    EXPECT_EQ(Undo().Codes(), "");
    EXPECT_TRUE(CellsAreWhole());
}

TEST_F(UnmatchedFieldTest, AFieldsTextIsSetAndMarkedDirty)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        // -1 reads up to the terminating zero, 0 empties the field, and anything lower is refused.
        int64_t length;
        bool answer;
        std::wstring after;
    };
    const Case cases[] = {
        {"a text", L"xyz", 2, true, L"a[xy]c|[d]ef|ghi"},
        {"up to the zero, with a tab and a paragraph end", L"x\ty\rz", -1, true, L"a[x\ty|z]c|[d]ef|ghi"},
        {"empty", L"", 0, true, L"a[]c|[d]ef|ghi"},
        {"a length below -1", L"xyz", -2, false, L"a[b]c|[d]ef|ghi"},
        {"no text for a length", nullptr, 3, false, L"a[b]c|[d]ef|ghi"},
    };
    for (const Case& row : cases) {
        first->_SetDirty(false);
        EXPECT_EQ(marker->_SetFieldText(first, row.text, row.length), row.answer) << row.name;
        // Unlike a result, which drops control characters, a text set by a caller keeps its tab,
        // and its carriage return becomes a real paragraph end inside the field.
        EXPECT_EQ(Marked(), row.after) << row.name;
        EXPECT_EQ(first->_GetDirty(), row.answer) << row.name;
        // Also run for the refused rows, where it has to succeed with nothing to undo.
        ASSERT_TRUE(Undo().UndoAll(marker)) << row.name;
        ASSERT_EQ(Marked(), L"a[b]c|[d]ef|ghi") << row.name;
    }
    ResultField loose;
    EXPECT_FALSE(marker->_SetFieldText(&loose, L"x", 1)) << "a field in no text";
}

}  // namespace
