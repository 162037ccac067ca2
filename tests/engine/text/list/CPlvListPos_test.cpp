// List positions: caret steps over controls and fixed fields, the enclosing controls of
// nested text, their order, and their repair after every kind of text edit.
#include "engine/text/list/CPlvListPos.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/char/CPlvRangeTagShape.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/field/PlvFieldStyle.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/PlvParaDoubles.h"

namespace {

// Fixture whose position texts read "paragraph:index", so a failed row shows both parts at once.
// Texts use '|' between paragraphs and '[' and ']' for field marks of eight cells each, which is
// why an index in these tests jumps by eight across a mark. The member env is built before a test
// body starts and destroyed after the lists local to that body are gone.
class ListPosTest : public ::testing::Test {
protected:
    // Fills the list and pairs every field end with the test field's begin; "fixed"
    // makes every field fixed.
    void Fill(TestList& list, const std::wstring& text, CPlvCtrl* owner = nullptr, bool fixed = false)
    {
        // The text has to be in the list first, because pairing works on the field marks that
        // FillList has just created.
        FillList(list, owner, text);
        PairFieldEnds(list, fixed);
    }
    // Finds the paragraph by pointer, so the number is its current place in the list given here. A
    // position in some other list comes out as "?", which keeps it apart from a cleared one.
    static std::string At(const TestList& list, const CPlvListPos& pos)
    {
        for (uint32_t n = 0; n < list._GetParaCount(); ++n)
            if (list.Para(n) == pos._GetPara())
                return std::to_string(n) + ":" + std::to_string(pos._GetPos());
        return pos._IsNull() ? "null" : "?";
    }

    ParaShapeEnv env;
};

// Cells of "ab[xy]cd": a 0, b 1, field begin 2-9, x 10, y 11, field end 12-19, c 20,
// d 21, paragraph end 22.
TEST_F(ListPosTest, CaretStepsPassFixedFieldsAndWholeControls)
{
    // The last argument makes the field fixed, and that alone decides whether the caret may stop
    // inside it; the list named open further down holds the same first paragraph without it.
    TestList list;
    Fill(list, L"ab[xy]cd|ef", nullptr, true);
    struct Case {
        const char* name;
        uint32_t from;
        bool forward;
        bool moved;
        const char* to;
    };
    // A fixed field acts as one unit in both directions, but its begin mark stays a stop. Forward
    // from 2 skips the begin mark, x, y and the end mark, 8 + 2 + 8 cells, and lands on 20.
    // Backward from 20 returns to 2 and not to the end mark at 12.
    const Case cases[] = {
        {"onto the field's begin control", 1, true, true, "0:2"},
        {"from the begin past the whole fixed field", 2, true, true, "0:20"},
        {"back into the field lands on its begin", 20, false, true, "0:2"},
        {"back over the begin control", 2, false, true, "0:1"},
        {"the paragraph end is the last stop", 22, true, false, "0:22"},
        {"index 0 is the first", 0, false, false, "0:0"},
    };
    for (const Case& row : cases) {
        CPlvListPos pos(&list, list.Para(0), row.from);
        // The variants ending in Pos stay within the paragraph: at 22 and at 0 they return false
        // and leave the index alone. Crossing to a neighbour is left to _CaretNext and _CaretPrev,
        // tested below from the same cell 22.
        EXPECT_EQ(row.forward ? pos._CaretNextPos(true) : pos._CaretPrevPos(true), row.moved) << row.name;
        EXPECT_EQ(At(list, pos), row.to) << row.name;
    }
    // Across paragraphs: on to the next one's caret begin, back to the previous one's end.
    CPlvListPos pos(&list, list.Para(0), 22);
    ASSERT_TRUE(pos._CaretNext(true));
    EXPECT_EQ(At(list, pos), "1:0");
    ASSERT_TRUE(pos._CaretPrev(true));
    EXPECT_EQ(At(list, pos), "0:22");
    // The cells of "ef" are 0 and 1 and the end mark is 2, so this is the last stop of the last
    // paragraph and there is nowhere left to go.
    pos._Set(&list, list.Para(1), 2);
    EXPECT_FALSE(pos._CaretNext(true)) << "the list's caret end";

    // A field that is not fixed is entered.
    TestList open;
    Fill(open, L"ab[xy]cd");
    // From the begin mark at 2 the step covers just its eight cells, 2 + 8 = 10, and stops on x.
    pos._Set(&open, open.Para(0), 2);
    ASSERT_TRUE(pos._CaretNextPos(true));
    EXPECT_EQ(At(open, pos), "0:10");
}

// KWZ_PARAPOS_PREVLAST is stored with the following paragraph but means a place in the one before.
// Code that reads paragraph or index straight from such a position gets the wrong place, so it has
// to go through _GetParaEx, _ToRealPos or _CompareEx.
TEST_F(ListPosTest, PreviousLastStandsForTheEndOfThePreviousParagraph)
{
    TestList list;
    Fill(list, L"ab|cd");
    // The break flag belongs to the head of a paragraph: index 0 reports 0x4, while index 1 and
    // the previous-last position report 0 although they hold the same paragraph pointer.
    list.Para(1)->_SetBreak(0x4);
    const CKwzParaPos prevLast(list.Para(1), KWZ_PARAPOS_PREVLAST);
    EXPECT_EQ(prevLast._GetParaEx(), list.Para(0));
    EXPECT_EQ(prevLast._GetBreakFlag(), 0u);
    EXPECT_EQ(CKwzParaPos(list.Para(1), 0)._GetBreakFlag(), 0x4u);
    EXPECT_EQ(CKwzParaPos(list.Para(1), 1)._GetBreakFlag(), 0u);
    CKwzParaPos real;
    prevLast._ToRealPos(real);
    EXPECT_EQ(real._GetPara(), list.Para(0));
    // In "ab" the end mark is cell 2, so the real index 3 is the cell count, one past the end
    // mark. Comparing with 3 therefore gives equality, and the position still sorts before cell 0
    // of the paragraph it is stored with.
    EXPECT_EQ(real._GetPos(), 3u);
    EXPECT_EQ(prevLast._CompareEx(CKwzParaPos(list.Para(0), 3)), 0);
    EXPECT_LT(prevLast._CompareEx(CKwzParaPos(list.Para(1), 0)), 0);
    EXPECT_GT(CKwzParaPos(list.Para(0), 2)._CompareEx(CKwzParaPos(list.Para(0), 1)), 0);
}

TEST_F(ListPosTest, ShapeAndTagChangesAlongAStretch)
{
    TestList list;
    Fill(list, L"abcd|ef");
    CPlvCharShape bold;
    bold._Init(0);
    bold._SetHeight(2000);
    const auto id = static_cast<uint32_t>(GetPlvCharShapeTbl()->_New(bold));
    // The end of this range is exclusive: just cell 2, the c, becomes bold. That is why the
    // stretch 2 to 4 below still holds a change, from the bold c to the plain d.
    ASSERT_TRUE(list.Para(0)->_SetCharShapeID(2, 3, id, false, false));
    struct Case {
        uint32_t from, endPara, end;
        bool changes;
    };
    // Stretches are half open. 0 to 2 sees a and b alone and finds no change; 0 to 4 meets the
    // bold c; from cell 3 on into the second paragraph all cells share the plain shape, so a
    // paragraph border by itself is no change.
    const Case cases[] = {{0, 0, 2, false}, {0, 0, 4, true}, {2, 0, 4, true}, {3, 1, 2, false}};
    for (const Case& row : cases)
        EXPECT_EQ(CKwzParaPos(list.Para(0), row.from)._HasCharShapeChange(CKwzParaPos(list.Para(row.endPara), row.end)),
                  row.changes)
            << row.from << "-" << row.endPara << ":" << row.end;
    TestList plain;
    Fill(plain, L"ab|cd");
    EXPECT_FALSE(CKwzParaPos(plain.Para(0), 0)._HasCharShapeChange(CKwzParaPos(plain.Para(1), 2)));

    // Range tags of one type: value 7 over "bcd" of "abcdef".
    TestList tagged;
    Fill(tagged, L"abcdef");
    CPlvRangeTagShape shape;
    shape._SetRangeTagType(1);
    shape._SetRangeTagShape(7);
    // Here the second index is inclusive, unlike the character shape call above: 1 to 3 tags cells
    // 1, 2 and 3.
    ASSERT_TRUE(tagged.Para(0)->_SetRangeTagShape(1, 3, shape));
    // Columns are from, exclusive end, and whether a cell without value 7 is expected. 1 to 4 is
    // exactly the tagged run; 0 to 4 adds the untagged a, and 1 to 5 adds the untagged e, so
    // missing tags count as other ones.
    const uint32_t ranges[][3] = {{1, 4, 0}, {0, 4, 1}, {1, 5, 1}};
    for (const auto& range : ranges)
        EXPECT_EQ(CKwzParaPos(tagged.Para(0), range[0])._HasOtherRangeTag(CKwzParaPos(tagged.Para(0), range[1]), 1, 7),
                  range[2] != 0)
            << range[0] << "-" << range[1];
}

TEST_F(ListPosTest, AdjustCaretPosMovesOnlyOffStops)
{
    // Cells: a 0, an object that is no inline text control 1-8, b 9, [ 10-17, x 18,
    // ] 19-26, c 27, paragraph end 28.
    TestList list;
    FillList(list, nullptr, L"a");
    // Inserted at index 1, in front of the end mark, so the text written next follows the control.
    // The list takes over the new object and releases it with its other controls.
    list._InsertCtrlEx(list.Para(0), 1, new TestOwner(&TestOwner::s_shapeInfo));
    WriteText(list, list.Para(0), L"b[x]c");
    // Pairing is done by hand here because the fields were written after FillList; the helper Fill
    // would have paired them too early.
    PairFieldEnds(list, true);
    struct Case {
        uint32_t from;
        bool stopAtCtrls;
        bool moved;
        const char* to;
    };
    // The result tells whether the position had to move, not whether it is usable: a position
    // already on a stop gives false and stays. Index 40 lies beyond the 29 cells and is pulled
    // back to the end mark at 28.
    const Case cases[] = {
        {0, false, false, "0:0"},  // a character
        {1, true, false, "0:1"},   // a control, where controls are stops
        {1, false, true, "0:9"},   // the same control, where they are not
        {40, true, true, "0:28"},  // past the caret end
    };
    for (const Case& row : cases) {
        CPlvListPos pos(&list, list.Para(0), row.from);
        EXPECT_EQ(pos._AdjustCaretPos(row.stopAtCtrls), row.moved) << row.from;
        EXPECT_EQ(At(list, pos), row.to) << row.from;
    }
    CPlvListPos null;
    EXPECT_FALSE(null._AdjustCaretPos(true));
    // A locatable place is always found, at either end.
    CPlvListPos pos;
    // The first argument picks the end to look from: true gives the last place of the list, false
    // the first.
    EXPECT_TRUE(pos._SetCaretLocatable(true, &list, true));
    EXPECT_EQ(At(list, pos), "0:28");
    EXPECT_TRUE(pos._SetCaretLocatable(false, &list, true));
    EXPECT_EQ(At(list, pos), "0:0");
}

TEST_F(ListPosTest, FieldRangeAndChangedFieldText)
{
    TestList list;
    // Cells: a 0, [ 1-8, b 9, [ 10-17, c 18, d 19, ] 20-27, ] 28-35; then "x[y" where
    // the field has no end: x 0, [ 1-8, y 9 of the second paragraph.
    Fill(list, L"a[b[cd]]|x[y");
    // A control is looked up by the index of its first cell, so 1 and 10 are the begin marks of
    // the two fields.
    auto* outer = static_cast<CPlvFieldCtrl*>(list.Para(0)->_GetCtrl(1));
    auto* inner = static_cast<CPlvFieldCtrl*>(list.Para(0)->_GetCtrl(10));
    CPlvListPos pos;
    CPlvListPos end;
    // The range covers the field's content without its marks. It starts after the begin mark, 1 +
    // 8 = 9, and ends on the first cell of the matching end mark, 28. The calling position
    // receives the start and the argument receives the end.
    ASSERT_TRUE(pos._GetFieldRange(outer, end));
    EXPECT_EQ(At(list, pos), "0:9");
    EXPECT_EQ(At(list, end), "0:28") << "the outer end, the inner field passed over";
    ASSERT_TRUE(pos._GetFieldRange(inner, end));
    EXPECT_EQ(At(list, pos), "0:18");
    EXPECT_EQ(At(list, end), "0:20");
    // The field begins in the second paragraph and no end mark follows it, so the call reports
    // failure and does not take the end of the text as a substitute.
    EXPECT_FALSE(pos._GetFieldRange(static_cast<CPlvFieldCtrl*>(list.Para(1)->_GetCtrl(1)), end)) << "no end";
    TestList empty;
    Fill(empty, L"a[]b");
    ASSERT_TRUE(pos._GetFieldRange(static_cast<CPlvFieldCtrl*>(empty.Para(0)->_GetCtrl(1)), end))
        << "an empty result: the end right after the begin";
    EXPECT_EQ(At(empty, pos), "0:9");
    EXPECT_EQ(At(empty, end), "0:9");
    // This field was never inserted into a list, so there is no place from which a range could be
    // worked out.
    TestField loose;
    EXPECT_FALSE(pos._GetFieldRange(&loose, end)) << "a field in no text";

    struct Case {
        const wchar_t* text;
        bool changed;
    };
    // The comparison is exact in length as well as in letters: "c" is a prefix of the stretch and
    // "cde" an extension of it, and both count as changed.
    const Case cases[] = {{L"cd", false}, {L"ce", true}, {L"c", true}, {L"cde", true}, {L"", true}};
    const CPlvListPos from(&list, list.Para(0), 18);
    const CPlvListPos to(&list, list.Para(0), 20);
    for (const Case& row : cases)
        EXPECT_EQ(from._IsFieldTextChanged(to, row.text), row.changed) << '"' << testing::PrintToString(row.text);
    // The text offered is the same "cd" that the field holds, so it is the end paragraph alone
    // that makes this a change.
    EXPECT_TRUE(from._IsFieldTextChanged(CPlvListPos(&list, list.Para(1), 2), L"cd")) << "end in another paragraph";
    EXPECT_FALSE(from._IsFieldTextChanged(from, L"")) << "an empty stretch spells empty text";
}

TEST_F(ListPosTest, FieldRunsTellAChangedShapeAndAMissingStyle)
{
    // "ab[cd]e|fg": a 0, b 1, field 2-9, c 10, d 11, end 12-19, e 20; then f g.
    TestList list;
    Fill(list, L"ab[cd]e|fg");
    // Registers a shape in the shared table and returns its id, since paragraphs refer to shapes
    // by id and not by value.
    const auto newShape = [](bool italic, uint64_t color) {
        CPlvCharShape shape;
        shape._Init(0);
        shape._SetItalic(italic ? 1 : 0);
        shape._SetTextColor(color);
        return static_cast<uint32_t>(GetPlvCharShapeTbl()->_New(shape));
    };
    const uint32_t plain = newShape(false, 0);
    const uint32_t red = newShape(true, PLVFIELD_COLOR_RED);
    // The plain shape goes over all 22 cells of the paragraph first and the red one over cell 10
    // afterwards. In the other order the plain shape would overwrite the red cell and nothing
    // would differ.
    list.Para(0)->_SetCharShapeID(0, 22, plain, false, false);
    list.Para(1)->_SetCharShapeID(0, 3, plain, true, false);
    ASSERT_TRUE(list.Para(0)->_SetCharShapeID(10, 11, red, false, false));

    const CPlvListPos begin(&list, list.Para(0), 2);
    struct Case {
        const char* name;
        CPlvListPos from;
        CPlvListPos to;
        bool changed;
        bool redMissing;
        bool hasRed;
    };
    // The three answers are independent. "Missing" asks whether some cell lacks the look, "has"
    // whether some cell shows it, so a mixed stretch such as 2 to 12 gives true for both. The end
    // is exclusive: up to 10 leaves the red c out. An empty stretch has no cells, so it gives
    // false three times.
    const Case cases[] = {
        {"one shape up to the red c", begin, CPlvListPos(&list, list.Para(0), 10), false, true, false},
        {"over the red c", begin, CPlvListPos(&list, list.Para(0), 12), true, true, true},
        {"the red c alone", CPlvListPos(&list, list.Para(0), 10), CPlvListPos(&list, list.Para(0), 11), false, false,
         true},
        {"into the next paragraph", CPlvListPos(&list, list.Para(0), 12), CPlvListPos(&list, list.Para(1), 2), false,
         true, false},
        {"an empty stretch", begin, begin, false, false, false},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(row.from._IsCharShapeChanged(row.to), row.changed) << row.name;
        EXPECT_EQ(row.from._IsFieldStyleMissing(row.to, PLVFIELD_STYLE_RED, 0), row.redMissing) << row.name;
        EXPECT_EQ(row.from._HasCharShapeOfKind(row.to, PLVFIELD_STYLE_RED, 0), row.hasRed) << row.name;
    }
    // The stretch to the last end mark includes the red c as well as plain text, so a style judged
    // by the wrong look would turn one of these answers true.
    const CPlvListPos wholeEnd(&list, list.Para(1), 2);
    EXPECT_FALSE(begin._IsFieldStyleMissing(wholeEnd, 0x4200, 0)) << "no look to miss for another style";
    EXPECT_FALSE(begin._HasCharShapeOfKind(wholeEnd, 0x4200, 0)) << "no look to have for another style";
    EXPECT_FALSE(begin._HasCharShapeOfKind(wholeEnd, PLVFIELD_STYLE_BLUE, 0)) << "red italics are not blue";
}

TEST_F(ListPosTest, EnclosingFieldAndFieldBeginFollowNesting)
{
    TestList list;
    // Outer field 1-..., inner field nested; cells: a 0, [ 1-8, b 9, [ 10-17, c 18,
    // ] 19-26, d 27, ] 28-35, e 36.
    Fill(list, L"a[b[c]d]e");
    const uint32_t id = TestField::s_info.m_ctrlID;
    struct Case {
        uint32_t at;
        uint32_t begin;  // 0: none encloses
        uint32_t end;
    };
    // Index 18 belongs to the inner field, while 27 comes after its end mark (19 to 26) and
    // belongs to the outer one again. Index 36 comes after the outer end mark and 0 before the
    // first begin mark, so neither has an enclosing field.
    const Case cases[] = {{9, 1, 28}, {18, 10, 19}, {27, 1, 28}, {36, 0, 0}, {0, 0, 0}};
    for (const Case& row : cases) {
        CPlvListPos pos(&list, list.Para(0), row.at);
        CPlvListPos end;
        // The call moves the position itself to the begin mark and puts the end mark into its
        // argument. When nothing encloses the position it returns null and leaves the index as it
        // was, so a caller that still needs the starting place must keep a copy.
        CPlvFieldCtrl* field = pos._GetEnclosingField(&end, 0);
        EXPECT_EQ(field != nullptr, row.begin != 0) << row.at;
        EXPECT_EQ(pos._GetPos(), row.begin != 0 ? row.begin : row.at) << row.at;
        if (field != nullptr) {
            EXPECT_EQ(end._GetPos(), row.end) << row.at;
        }
    }
    // Searching back by id pairs the begin with the nesting level of the start: from the
    // outer end the inner field is passed; right after the inner end, its begin is found.
    const uint32_t pairs[][2] = {{28, 1}, {18, 10}, {27, 10}};
    // From cell 27 this search gives 10, whereas _GetEnclosingField gave 1 for the same cell. The
    // search pairs with an end mark lying directly before the start, while the other looks for the
    // field around it, so the two cannot be exchanged.
    CPlvListPos pos;
    for (const auto& pair : pairs) {
        pos._Set(&list, list.Para(0), pair[0]);
        ASSERT_TRUE(pos._FindFieldBegin(id, 0)) << pair[0];
        EXPECT_EQ(pos._GetPos(), pair[1]) << pair[0];
    }

    // Paragraphs not flagged as in a field are not searched.
    TestList plain;
    Fill(plain, L"a[b]c");
    // The begin mark at 1 to 8 is still there, directly before the start at 9. Clearing the flag
    // is enough to make the search fail, so edits that add or move fields have to keep this flag
    // right.
    plain.Para(0)->_SetInField(false);
    pos._Set(&plain, plain.Para(0), 9);
    EXPECT_FALSE(pos._FindFieldBegin(0, 0));
}

TEST_F(ListPosTest, EnclosingChainsEndAtTheirBound)
{
    // Three levels: lists[0] is outermost and lists[2] holds the control that owns the innermost
    // text, where the caret stands.
    NestedLists nest(3);
    CPlvListPos pos(&nest.Inner(), nest.Inner().Para(0), 1);
    // Has exactly as many slots as the bound allows, so the deepest accepted nesting below fills
    // it completely.
    CPlvListPos chain[PLV_LISTCTRLCHAIN_MAX];
    ASSERT_EQ(pos._GetCtrlPosChain(chain, 0), 3);
    EXPECT_EQ(chain[0]._GetList(), nest.lists[0].get()) << "outermost first";
    EXPECT_EQ(chain[0]._GetPos(), 1u);
    // With the position itself included the count grows from 3 to 4. Starting from the inside,
    // slot 0 is the position and slot 1 the place of the control that directly holds its list.
    ASSERT_EQ(pos._GetCtrlPosChain(chain, PLV_LISTCTRLCHAIN_SELF | PLV_LISTCTRLCHAIN_INNER_FIRST), 4);
    EXPECT_EQ(chain[0], pos);
    EXPECT_EQ(chain[1]._GetList(), nest.lists[2].get());

    // The top-level place of a nested control, and the outermost one.
    auto* owner = static_cast<CPlvCtrl*>(nest.Inner()._GetBaseCtrl());
    CPlvListPos level;
    // Whether a list is top level is read from its mask, so the test can switch it on and off
    // without changing the nesting.
    nest.lists[0]->m_mask = KWZ_LISTABLE_TOPLEVEL;
    ASSERT_TRUE(level._SetCtrlPosLevel(owner, PLV_CTRLPOSLEVEL_TOPLEVEL));
    EXPECT_EQ(level._GetList(), nest.lists[0].get());
    // OWN means the place of the control itself, in the list that directly contains it, with no
    // climbing.
    ASSERT_TRUE(level._SetCtrlPosLevel(owner, PLV_CTRLPOSLEVEL_OWN));
    EXPECT_EQ(level._GetList(), nest.lists[2].get());
    ASSERT_TRUE(level._SetCtrlPosLevel(owner, PLV_CTRLPOSLEVEL_OUTERMOST));
    EXPECT_EQ(level._GetList(), nest.lists[0].get());
    // Without a top-level list on the way up the call still returns true but leaves the position
    // null. Callers must check for null and cannot rely on the result alone.
    nest.lists[0]->m_mask = 0;
    ASSERT_TRUE(level._SetCtrlPosLevel(owner, PLV_CTRLPOSLEVEL_TOPLEVEL));
    EXPECT_TRUE(level._IsNull()) << "no enclosing place is top level";

    // 42 enclosing controls fit; the 43rd ends the climb with -1.
    NestedLists deep(PLV_LISTCTRLCHAIN_MAX);
    pos._Set(&deep.Inner(), deep.Inner().Para(0), 0);
    EXPECT_EQ(pos._GetCtrlPosChain(chain, 0), PLV_LISTCTRLCHAIN_MAX);
    NestedLists tooDeep(PLV_LISTCTRLCHAIN_MAX + 1);
    pos._Set(&tooDeep.Inner(), tooDeep.Inner().Para(0), 0);
    EXPECT_EQ(pos._GetCtrlPosChain(chain, 0), -1);
}

TEST_F(ListPosTest, OrderIsByListIdAcrossListsEvenWhenNested)
{
    NestedLists nest(1);
    TestList& outer = *nest.lists[0];
    TestList& inner = nest.Inner();
    // One pass object is handed to both updates, outer list first, and the assertion below makes
    // sure the outer list got the smaller id. Lists updated in another order may compare
    // differently.
    PLVCTRLLINKINFO pass;
    outer._UpdateCtrlLink(&pass);
    inner._UpdateCtrlLink(&pass);
    ASSERT_LT(outer._GetListID(), inner._GetListID());
    // The outer position comes first by id even though its index lies after the control.
    const CPlvListPos inOuter(&outer, outer.Para(0), 3);
    const CPlvListPos inInner(&inner, inner.Para(0), 0);
    EXPECT_TRUE(inOuter < inInner);
    EXPECT_FALSE(inInner < inOuter);
    EXPECT_TRUE(inInner >= inOuter);
    // Within one list by paragraph, then index.
    TestList list;
    Fill(list, L"ab|c");
    // Index 1 of the first paragraph sorts before index 0 of the second: the paragraph decides
    // first, and the index counts just within one paragraph.
    const CPlvListPos a(&list, list.Para(0), 1);
    const CPlvListPos b(&list, list.Para(1), 0);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= a);
    EXPECT_FALSE(a < a);
    // A null position orders against none.
    const CPlvListPos null;
    // With a null operand both < and >= are false, so "not less than" must not be read as "greater
    // or equal" unless both positions are known to be set.
    EXPECT_FALSE(null < a);
    EXPECT_FALSE(a < null);
    EXPECT_FALSE(null >= a);
}

TEST_F(ListPosTest, AdjustingFollowsEachEditKind)
{
    // The first group of fields is the announced edit, its place and its cell or paragraph count;
    // para and index are the stored position before it, and after is what At shows once it was
    // adjusted.
    struct Case {
        const char* name;
        int kind;
        uint32_t atPara, atIndex, count;
        uint32_t para, index;  // the stored position
        const char* after;
        bool changed;
    };
    // Paragraphs "abcdef|ghij|kl".
    const Case cases[] = {
        {"insert at the position leaves it", PLVTEXTADJUST_INSERTED, 0, 2, 3, 0, 2, "0:2", false},
        {"insert before it moves it on", PLVTEXTADJUST_INSERTED, 0, 1, 3, 0, 2, "0:5", true},
        {"insert in another paragraph", PLVTEXTADJUST_INSERTED, 1, 0, 3, 0, 2, "0:2", false},
        {"delete containing it: first deleted cell", PLVTEXTADJUST_DELETED, 0, 1, 3, 0, 3, "0:1", true},
        {"delete before it: back by the count", PLVTEXTADJUST_DELETED2, 0, 1, 2, 0, 4, "0:2", true},
        {"delete after it", PLVTEXTADJUST_DELETED, 0, 4, 2, 0, 3, "0:3", false},
        {"split at it: start of the new paragraph", PLVTEXTADJUST_SPLIT, 0, 3, 0, 0, 3, "1:0", true},
        {"split after it", PLVTEXTADJUST_SPLIT, 0, 3, 0, 0, 2, "0:2", false},
        {"join: into the first paragraph", PLVTEXTADJUST_JOINED, 0, 6, 0, 1, 2, "0:8", true},
        {"paragraphs deleted: head of the next", PLVTEXTADJUST_PARAS_DELETED, 1, 0, 1, 1, 3, "2:0", true},
        {"last paragraphs deleted: end of the one before", PLVTEXTADJUST_PARAS_DELETED, 1, 0, 2, 2, 1, "0:6", true},
        {"paragraph before deleted", PLVTEXTADJUST_PARAS_DELETED, 0, 0, 1, 1, 1, "1:1", false},
        {"list removed clears it", PLVTEXTADJUST_LIST_REMOVED, 0, 0, 0, 1, 1, "null", true},
        {"a set position is not restored", PLVTEXTADJUST_SET_WHEN_NULL, 2, 1, 0, 1, 1, "1:1", false},
    };
    for (const Case& row : cases) {
        // Apart from a split, the edits are announced but not carried out, so results count
        // paragraphs and cells of the unedited text. That is how a join can give "0:8" in a
        // paragraph of seven cells: the join place 6 plus the old index 2. Likewise "2:0" still
        // counts the deleted paragraph 1.
        TestList list;
        Fill(list, L"abcdef|ghij|kl");
        CPlvListPos pos(&list, list.Para(row.para), row.index);
        const CPlvListPos at(&list, list.Para(row.atPara), row.atIndex);
        // A split is announced after the new paragraph exists.
        if (row.kind == PLVTEXTADJUST_SPLIT) {
            // A position behind the split point has to be moved into the new paragraph, so that
            // paragraph must already be linked into the list when the adjustment looks for it.
            ASSERT_TRUE(list._SplitPara(list.Para(0), row.atIndex));
        }
        // The result says whether the position changed, so rows that keep their place expect
        // false. Inserting exactly at the position keeps it in front of the new cells; inserting 3
        // cells at 1 moves index 2 to 5.
        EXPECT_EQ(pos._DoAdjusting(row.kind, at, row.count), row.changed) << row.name;
        EXPECT_EQ(At(list, pos), row.after) << row.name;
    }
    // Kind 8 fills only a null position.
    TestList list;
    Fill(list, L"ab");
    CPlvListPos null;
    // A cleared position takes over the announced place completely, list and paragraph included.
    EXPECT_TRUE(null._DoAdjusting(PLVTEXTADJUST_SET_WHEN_NULL, CPlvListPos(&list, list.Para(0), 1), 0));
    EXPECT_EQ(At(list, null), "0:1");
}

TEST_F(ListPosTest, AdjustingReachesTextNestedInTheEditedList)
{
    NestedLists nest(2);
    TestList& outer = *nest.lists[0];
    CPlvListPos inner(&nest.Inner(), nest.Inner().Para(0), 1);
    // Deleting cells that do not hold the text box leaves the caret inside it.
    CPlvListPos keep = inner;
    // The text box's control occupies cells 1 to 8 of the outer text, so deleting two cells from 9
    // does not touch it. A copy is used because adjusting changes the position in place, and inner
    // is needed again below.
    EXPECT_FALSE(keep._DoAdjusting(PLVTEXTADJUST_DELETED, CPlvListPos(&outer, outer.Para(0), 9), 2));
    EXPECT_EQ(keep, inner);
    // Deleting the control that holds the text box sends the caret to the deletion point.
    const CPlvListPos at(&outer, outer.Para(0), 0);
    // Nine cells from 0 cover the letter before the control and all of its cells 1 to 8. The
    // caret's own list is not the edited one, so the adjustment has to climb through the enclosing
    // controls to notice this.
    EXPECT_TRUE(inner._DoAdjusting(PLVTEXTADJUST_DELETED, at, 9));
    EXPECT_EQ(inner, at);
    // Replacing a list moves positions inside it to the place of its owner.
    CPlvListPos replaced(&nest.Inner(), nest.Inner().Para(0), 1);
    EXPECT_TRUE(
        replaced._DoAdjusting(PLVTEXTADJUST_LIST_REPLACED, CPlvListPos(&nest.Inner(), nest.Inner().Para(0), 0), 0));
    // The position goes one level out, to cell 1 of lists[1] where the owning control stands, and
    // not to the outermost list.
    EXPECT_EQ(replaced._GetList(), nest.lists[1].get());
    EXPECT_EQ(replaced._GetPos(), 1u);
}

TEST_F(ListPosTest, WordMovesOverShortTexts)
{
    struct Case {
        const wchar_t* text;
        uint32_t from;
        int move;  // 0 next word, 1 previous word, 2 word begin, 3 word end
        uint32_t to;
    };
    // In "ab cd" the blank is 2 and c is 3. Moving back from inside a word stops at its begin, 4
    // to 3; from the begin itself it goes on to the previous word, 3 to 0. The ideographic space
    // separates words like a blank; its literal is split in two because the c and d after it would
    // otherwise be read as further hex digits.
    const Case cases[] = {
        {L"ab cd", 0, 0, 3},
        {L"ab cd", 2, 0, 3},
        {L"ab cd", 4, 1, 3},
        {L"ab cd", 3, 1, 0},
        {L"ab cd", 4, 2, 3},
        {L"ab cd", 0, 3, 2},
        {L"ab\x3000"
         L"cd",
         0, 0, 3},
        // '~' is a tab (cells 2-9): stepped over alone, and a word of its own backwards.
        {L"ab~cd", 2, 0, 10},
        {L"ab~cd", 10, 1, 2},
        {L"ab~cd", 0, 0, 2},
        // Field marks belong to words: the next word is the end mark of the paragraph.
        {L"a[b]c", 0, 0, 19},
    };
    for (const Case& row : cases) {
        TestList list;
        const std::wstring text = row.text;
        // Without a tab this is npos, and substr then passes the whole text to Fill. With one,
        // Fill writes the part before it and the tab and the rest are added by hand.
        const size_t tab = text.find(L'~');
        Fill(list, text.substr(0, tab));
        if (tab != std::wstring::npos) {
            CKwzPara* para = list.Para(0);
            // The index of the end mark, so the tab goes in front of it. The cells must be
            // inserted before the control character is written into them, and the rest of the text
            // is appended last: tab 2 to 9, c at 10.
            const uint32_t at = para->_GetCharCount() - 1;
            ASSERT_TRUE(list._InsertTextBuf(para, at, KWZ_CTRL_CHAR_UNITS));
            list._WriteCtrlCh(nullptr, para, at, KWZ_CH_TAB, nullptr, 0);
            WriteText(list, para, text.substr(tab + 1));
        }
        CPlvListPos pos(&list, list.Para(0), row.from);
        // The return values are ignored on purpose, as the rows check where the caret stands. The
        // first argument is true for these moves and false for the ones across paragraphs below.
        switch (row.move) {
            case 0: pos._NextWord(true, true, false); break;
            case 1: pos._PrevWord(true, true); break;
            case 2: pos._WordBegin(true); break;
            default: pos._WordEnd(true); break;
        }
        EXPECT_EQ(pos._GetPos(), row.to) << testing::PrintToString(std::wstring(row.text)) << " from " << row.from
                                         << " move " << row.move;
    }
    // Across paragraphs the next word may start in the next one.
    TestList list;
    Fill(list, L"ab |cd");
    CPlvListPos pos(&list, list.Para(0), 0);
    // The blank that ends the first paragraph does not count as a word, so the move goes on to c.
    // The way back passes over both the paragraph border and that blank to reach a.
    ASSERT_TRUE(pos._NextWord(false, true, false));
    EXPECT_EQ(At(list, pos), "1:0");
    ASSERT_TRUE(pos._PrevWord(false, true));
    EXPECT_EQ(At(list, pos), "0:0");
}

// "a[!bc]d": a 0, an editable field's begin 1-8, b 9, c 10, its end 11-18, d 19, end 20.
TEST_F(ListPosTest, ProtectedTextClipsSelectionsToEditableFields)
{
    TestList list;
    // The '!' after the bracket marks the field as editable and takes no cell of its own, so b is
    // at 9.
    Fill(list, L"a[!bc]d");
    const CPlvListPos inField(&list, list.Para(0), 9);
    // This is d, the first cell after the field. The position is not const because clipping
    // rewrites it in place, which is also why it is set back to 19 before the next call.
    CPlvListPos other(&list, list.Para(0), 19);
    EXPECT_FALSE(inField._ClipToEditable(0, other, true)) << "mode 0 does not clip";
    ASSERT_TRUE(inField._ClipToEditable(1, other, true));
    EXPECT_EQ(other._GetPos(), 11u) << "one caret stop before the first place outside the field";
    other._SetPos(19);
    // The result is true although nothing moved: it reports that the selection may be used, not
    // that it was shortened. False comes back for mode 0 and for a position in another list.
    ASSERT_TRUE(inField._ClipToEditable(1, other, false));
    EXPECT_EQ(other._GetPos(), 19u) << "an unprotected sheet clips nothing";
    TestList elsewhere;
    Fill(elsewhere, L"x");
    CPlvListPos far(&elsewhere, elsewhere.Para(0), 0);
    EXPECT_FALSE(inField._ClipToEditable(1, far, true));

    struct Case {
        uint32_t from, to;
        bool protectedSheet, editable;
    };
    // The whole stretch must lie inside one editable field: 9 to 11 ends on the end mark and
    // passes, 9 to 19 runs over it and 0 to 9 starts before the field. On an unprotected sheet 0
    // to 19 is fine, yet the empty range 9 to 9 is refused even there.
    const Case ranges[] = {
        {9, 11, true, true}, {9, 19, true, false}, {0, 9, true, false}, {0, 19, false, true}, {9, 9, false, false}};
    for (const Case& row : ranges) {
        CPlvListPos walk(&list, list.Para(0), row.from);
        EXPECT_EQ(walk._IsRangeEditable(CPlvListPos(&list, list.Para(0), row.to), row.protectedSheet), row.editable)
            << row.from << "-" << row.to;
    }

    // The enclosing editable field: the position goes to its begin.
    CPlvListPos pos(&list, list.Para(0), 10);
    CKwzParaPos end;
    ASSERT_NE(pos._FindEditableField(&end), nullptr);
    EXPECT_EQ(pos._GetPos(), 1u);
    EXPECT_EQ(end._GetPos(), 11u);
    // The successful search moved the position to the begin mark at 1, so it is set again before
    // the second search. Cell 19 is past the end mark, and no field is found.
    pos._SetPos(19);
    EXPECT_EQ(pos._FindEditableField(&end), nullptr);
}

TEST_F(ListPosTest, AWholeListSelectionReachesBackOverTheCellsBeforeTheCaretBegin)
{
    // Made before the list: the list releases its controls as it goes, and they count
    // the release in the log.
    CtrlLog log;
    TestList list;
    Fill(list, L"ab|cd");
    TestList other;
    Fill(other, L"cd");
    CPlvPara* head = list.Para(0);
    CPlvPara* last = list.Para(1);
    // A control anchored in the text but not drawn in line is no caret stop.
    auto* anchored = new TestTextCtrl(log);
    // Set before insertion so the control counts as not in line from the start; the caret begin
    // computed below depends on it.
    anchored->_SetInline(false);
    ASSERT_TRUE(list._InsertCtrlEx(head, 0, anchored));
    // The anchored control fills cells 0 to 7 and offers no stop, so the first caret place is 8,
    // in front of a. The cells before it are the ones a whole-list selection has to gain.
    const uint32_t begin = CPlvListPos(&list, head, 0)._GetCaretBegin(false);
    ASSERT_EQ(begin, KWZ_CTRL_CHAR_UNITS);
    const CPlvListPos first(&list, head, begin);
    const CPlvListPos end(&list, last, 2);
    struct Case {
        const char* name;
        PLVTEXTSEL selection;
        bool whole;
    };
    // A selection counts as the whole list when it spans from the caret begin, or anything before
    // it, to the caret end of the last paragraph, in either direction. Starting at 9 or ending at
    // d is enough to fail.
    const Case cases[] = {
        {"caret begin to caret end", {first, end}, true},
        {"selected backwards", {end, first}, true},
        {"from the buffer begin", {CPlvListPos(&list, head, 0), end}, true},
        {"after the caret begin", {CPlvListPos(&list, head, begin + 1), end}, false},
        {"before the caret end", {first, CPlvListPos(&list, last, 1)}, false},
        {"in the head paragraph only", {first, CPlvListPos(&list, head, head->_GetCharCount() - 1)}, false},
        {"ends in two lists", {first, CPlvListPos(&other, other.Para(0), 2)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PLVTEXTSEL selection = c.selection;
        EXPECT_EQ(selection._IsListSel(), c.whole);
        const bool moved = selection._ExpandListSel();
        // A backward selection has its smaller position in end, and it is that one which must be
        // widened, so the check picks the earlier of the two and does not look at start alone.
        const CPlvListPos& earlier = selection.end < selection.start ? selection.end : selection.start;
        // Widening reports true just when it moved something: a selection that already starts at
        // cell 0 is whole but stays as it is. For the same reason the second call gives false in
        // all rows.
        EXPECT_EQ(moved, c.whole && c.selection.start != CPlvListPos(&list, head, 0));
        EXPECT_EQ(earlier._GetPos() == 0, c.whole || c.selection.start == CPlvListPos(&list, head, 0));
        EXPECT_FALSE(selection._ExpandListSel()) << "widened once";
    }
}

TEST_F(ListPosTest, FieldMarksWithoutPartnersAndFixedFields)
{
    // The question concerns the mark on the cell asked about. A begin without an end and an end
    // without a begin are both unmatched, while the letter at 9 is no mark and gives false.
    struct Case {
        const wchar_t* text;
        uint32_t at;
        bool unmatched;
    };
    // "a[b]c": a 0, begin 1-8, b 9, end 10-17, c 18.
    const Case marks[] = {
        {L"a[b]c", 1, false}, {L"a[b]c", 10, false}, {L"a[b]c", 9, false}, {L"a[b", 1, true}, {L"a]b", 1, true}};
    for (const Case& row : marks) {
        TestList list;
        Fill(list, row.text);
        EXPECT_EQ(CPlvListPos(&list, list.Para(0), row.at)._IsUnmatchedFieldMark(), row.unmatched)
            << testing::PrintToString(std::wstring(row.text)) << " at " << row.at;
    }

    TestList fixed;
    // In the second paragraph the begin mark takes 0 to 7 and d is 8, with the end mark in the
    // third paragraph. Being fixed is not enough here, because begin and end have to share a
    // paragraph.
    Fill(fixed, L"a[b]c|[d|e]", nullptr, true);
    CPlvListPos end;
    CPlvFieldCtrl* field = CPlvListPos(&fixed, fixed.Para(0), 9)._GetFixedField(&end);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(end._GetPos(), 10u);
    EXPECT_EQ(CPlvListPos(&fixed, fixed.Para(1), 8)._GetFixedField(&end), nullptr) << "a field over two paragraphs";
    // The same position found this field a moment ago, so the dirty flag alone makes the
    // difference.
    field->_SetDirty(true);
    EXPECT_EQ(CPlvListPos(&fixed, fixed.Para(0), 9)._GetFixedField(&end), nullptr) << "a dirty field";
    TestList plain;
    Fill(plain, L"a[b]c");
    EXPECT_EQ(CPlvListPos(&plain, plain.Para(0), 9)._GetFixedField(&end), nullptr) << "a field that is not fixed";
}

// Random edits of every kind on a random list, each announced to a set of stored
// positions: afterwards every position is null or stands on a whole character of a
// paragraph of its list, within the paragraph's caret end.
class RandomEdits {
public:
    // std::mt19937 gives the same sequence for the same seed, so a failing round and step can be
    // repeated. Since all draws share one generator, adding or removing a draw changes the edits
    // that follow it.
    explicit RandomEdits(uint32_t seed) : m_random(seed) {}

    // Returns a number from 0 to n - 1, and 0 for n = 0, which avoids a division by zero when a
    // caller has nothing to choose from.
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(m_random() % n); }
    // A random whole-character index of the paragraph, its end cell included.
    uint32_t Boundary(const CKwzPara* para)
    {
        // Stepping with _GetNextPos collects just the first cell of an eight-cell control. The
        // paragraph must have at least its end mark, as an empty collection would leave nothing to
        // pick.
        std::vector<uint32_t> starts;
        for (uint32_t i = 0; i < para->_GetCharCount(); i = para->_GetNextPos(i))
            starts.push_back(i);
        return starts[Below(static_cast<uint32_t>(starts.size()))];
    }
    // Text of letters and 8-cell controls.
    std::wstring Text(uint32_t length)
    {
        // About one character in five becomes a field end mark, so edits regularly meet controls
        // and not just single cells. The separator '|' is never produced, which leaves the number
        // of paragraphs to the caller.
        std::wstring text;
        for (uint32_t k = 0; k < length; ++k)
            text += Below(5) == 0 ? L']' : static_cast<wchar_t>(L'a' + Below(26));
        return text;
    }

private:
    std::mt19937 m_random;
};

// Describes what is wrong with a position so the failure message can show it. Null passes, because
// removing the list is meant to clear positions.
std::string Check(const TestList& list, const CPlvListPos& pos)
{
    if (pos._IsNull())
        return "";
    if (pos._GetList() != &list)
        return "in another list";
    for (uint32_t n = 0; n < list._GetParaCount(); ++n) {
        const CPlvPara* para = list.Para(n);
        if (para != pos._GetPara())
            continue;
        // Walks by whole characters, so an index in the middle of a control is not met and is
        // reported. The end mark is the last index accepted; one past it is not.
        for (uint32_t i = 0; i < para->_GetCharCount(); i = para->_GetNextPos(i))
            if (i == pos._GetPos())
                return "";
        return "not on a whole character: " + std::to_string(pos._GetPos());
    }
    return "in a paragraph not in the list";
}

TEST_F(ListPosTest, RandomEditsKeepEveryPositionOnACharacter)
{
    RandomEdits random(20261214);
    for (int round = 0; round < 20; ++round) {
        TestList list;
        std::wstring text = random.Text(6);
        for (uint32_t n = random.Below(4); n > 0; --n)
            text += L"|" + random.Text(random.Below(8));
        FillList(list, nullptr, text);
        // A second list for the replacement announcements. The stored positions are not in it, so
        // replacing it must leave them where they are.
        TestList other;
        FillList(other, nullptr, L"x");
        std::vector<CPlvListPos> stored(24);
        for (CPlvListPos& pos : stored) {
            CKwzPara* para = list.Para(random.Below(list._GetParaCount()));
            pos._Set(&list, para, random.Boundary(para));
        }
        for (int step = 0; step < 60; ++step) {
            // Earlier steps added, split, joined or removed paragraphs, and the range check for
            // paragraph deletion below reads paragraph numbers, so they are brought up to date
            // first.
            list._UpdateParaInfo();
            const uint32_t count = list._GetParaCount();
            CKwzPara* para = list.Para(random.Below(count));
            // The number drawn is used directly as the edit kind, 0 to 8. Kinds without a case of
            // their own are announced without touching the text; among them, removal clears the
            // positions and kind 8 fills them again, so they do not stay null for the rest of the
            // round.
            const int kind = static_cast<int>(random.Below(9));
            CPlvListPos at(&list, para, random.Boundary(para));
            uint32_t n = 0;
            switch (kind) {
                case PLVTEXTADJUST_INSERTED: {
                    const uint32_t before = para->_GetCharCount();
                    WriteText(list, para, random.Text(1 + random.Below(3)));
                    // WriteText appends; move the new cells' announcement to the end mark.
                    at._SetPos(before - 1);
                    // Counted in cells, not characters: a letter and a field mark together make 9.
                    n = para->_GetCharCount() - before;
                    break;
                }
                case PLVTEXTADJUST_DELETED:
                case PLVTEXTADJUST_DELETED2: {
                    uint32_t end = at._GetPos();
                    // Takes up to three whole characters and stops before the end mark, which must
                    // survive. In "abcd" from cell 3 the first step reaches 4, the end mark, and
                    // the loop ends with n = 1. A count of 0 is possible and must change nothing.
                    for (uint32_t k = random.Below(4); k > 0 && end + 1 < para->_GetCharCount(); --k)
                        end = para->_GetNextPos(end);
                    n = end - at._GetPos();
                    list._DeleteTextBuf(para, at._GetPos(), n);
                    break;
                }
                case PLVTEXTADJUST_SPLIT:
                    // The continue leaves this step without announcing anything, so positions are
                    // not adjusted for a split that did not happen. Splitting at the end mark is
                    // left out.
                    if (at._GetPos() + 1 >= para->_GetCharCount() || !list._SplitPara(para, at._GetPos()))
                        continue;
                    break;
                case PLVTEXTADJUST_JOINED:
                    if (para->_IsLast())
                        continue;
                    at._SetPos(para->_GetCharCount() - 1);
                    // Takes the count from where the next paragraph's buffer begins, and it has to
                    // be read now, while that paragraph still exists.
                    n = para->_GetNext()->_GetBufBegin();
                    break;
                case PLVTEXTADJUST_PARAS_DELETED:
                    // At most count - 1 paragraphs go, so one always remains to receive the
                    // positions. With a single paragraph Below(0) gives n = 1 and the test on the
                    // next line skips the step, as it does when the run would pass the end of the
                    // list.
                    n = 1 + random.Below(count - 1);
                    if (count < 2 || para->_GetParaNum() + n > count)
                        continue;
                    at._SetPos(0);
                    break;
                case PLVTEXTADJUST_LIST_REPLACED: at._Set(&other, other.Para(0), 0); break;
                default: break;
            }
            for (CPlvListPos& pos : stored)
                pos._DoAdjusting(kind, at, n);
            // Joins and paragraph deletions are announced before the paragraphs go.
            if (kind == PLVTEXTADJUST_JOINED) {
                // The adjustment needed the second paragraph to recognise the positions in it;
                // only now may it be merged into the first.
                ASSERT_TRUE(list._LinkNextPara(para, 0));
            } else if (kind == PLVTEXTADJUST_PARAS_DELETED) {
                // The paragraphs are gathered before any is deleted, because the link to the next
                // one cannot be followed from a paragraph that is gone.
                std::vector<CKwzPara*> gone;
                for (CKwzPara* p = para; gone.size() < n; p = p->_GetNext())
                    gone.push_back(p);
                for (CKwzPara* p : gone)
                    list._DeletePara(nullptr, p, true);
            }
            // Checked after each edit that was carried out, so a failure names the step that
            // caused it and not a later one.
            for (const CPlvListPos& pos : stored)
                ASSERT_EQ(Check(list, pos), "") << "round " << round << " step " << step << " kind " << kind;
        }
    }
}

}  // namespace
