// What the text position information tells of the paragraph at one position: its cells
// and the controls among them, read without leaving the paragraph.
#include "engine/select/position/CPlvTextPosInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvMapPos.h"
#include "engine/model/nerve/KWZLAYOUTINFO.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/coldef/CPlvColDes2.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/list/CPlvScMpList.h"
#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "tests/engine/model/support/ShapeTestKinds.h"
#include "tests/engine/select/support/RangeFixture.h"
#include "tests/engine/text/support/LineLayout.h"
#include "tests/engine/text/support/ListTextFixture.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// The central topic's text "a", an inline shape object (cells 1 to 8), "b".
class TextPosInfoTest : public RangeTest {
protected:
    // Builds "a" in cell 0, the object's group in 1 to 8, "b" in 9 and the paragraph's end in 10,
    // with the position on cell 1. Failures are reported with EXPECT because a fatal gtest
    // assertion cannot be used in a constructor.
    TextPosInfoTest()
    {
        list = head->_GetMainSoma()->_GetFirstList(0);
        WriteListText(list, L"ab");
        para = static_cast<CPlvPara*>(list->_GetHeadPara());
        EXPECT_TRUE(list->_InsertCtrl(para, 1, kTestShapeKind, nullptr, nullptr, 0));
        const CPlvListPos at(list, para, 1);
        // The position is a local of this constructor, so false has to make info keep a copy of
        // its own; passing true would leave it referring to an object that is gone.
        info._Set(&at, false);
    }

    // Members are destroyed in reverse order: info goes first, while the shape kind and the
    // environment it was used with still stand.
    ParaShapeEnv env;
    ScopedTestShapeKind kind;
    CPlvList* list = nullptr;
    CPlvPara* para = nullptr;
    BaseComObject<CPlvTextPosInfo> info;
};

TEST_F(TextPosInfoTest, CellsAndControlsAroundThePosition)
{
    ASSERT_NE(para->_GetCtrl(1), nullptr);
    const uint32_t object = para->_GetCtrl(1)->_GetCtrlID();
    // Offsets count from the position, not from the paragraph: 8 means cell 1 + 8 = 9. The largest
    // offset would overflow an int32_t when added to 1, and must still answer nothing.
    const struct {
        int32_t offset;
        bool ctrl;
        uint32_t id;
    } cells[] = {
        {0, true, object},  // the object's group
        {-1, false, 0},     // "a"
        {8, false, 0},      // "b"
        {9, false, 0},      // the paragraph's end
        {10, false, 0},     // past the paragraph
        {-2, false, 0},     // before it
        {0x7FFFFFFF, false, 0},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.offset);
        EXPECT_EQ(info._GetCtrlAt(cell.offset), cell.ctrl ? para->_GetCtrl(1) : nullptr);
        EXPECT_EQ(info._GetCtrlIDAt(cell.offset), cell.id);
    }

    int32_t index = -1;
    int32_t count = -1;
    // The buffer returned starts at the paragraph's first cell and the position comes separately
    // as index, so text[0] is "a" although info stands at cell 1. The count of 11 is 1 + 8 + 1
    // letters and object cells, plus the paragraph's end.
    const uint32_t* text = info._GetParaText(&index, &count);
    ASSERT_EQ(text, para->_GetTextBuf(0));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(count, 11);
    EXPECT_EQ(text[0], uint32_t{'a'});
    // The mask has one bit for each control character code, so several kinds can be asked for in
    // one call.
    EXPECT_TRUE(info._HasCtrl(1u << KWZ_CH_SHAPEOBJ));
    EXPECT_FALSE(info._HasCtrl(1u << KWZ_CH_FIELDBEGIN));
    para->_SetBreak(2);
    EXPECT_EQ(info._GetParaBreak(), 2);
    int32_t begin = -1;
    int32_t end = -1;
    // A refused line leaves the outputs alone, which is why begin is still -1 afterwards.
    EXPECT_FALSE(info._GetLineRange(para->_GetLineCount(), &begin, &end)) << "beyond the laid-out lines";
    EXPECT_EQ(begin, -1);
}

TEST_F(TextPosInfoTest, ShapesAndRangeTagsInForce)
{
    para->_SetParaStyle(3);
    CPlvCharShape big;
    big._SetHeight(2400);
    // The end is exclusive: cells 1 to 8, the object's group, become big, while "a" before it and
    // "b" after it keep their shape.
    ASSERT_TRUE(para->_SetCharShape(1, 9, big));
    PLVTEXTSHAPES shapes;
    ASSERT_TRUE(info._GetShapes(&shapes));
    EXPECT_EQ(shapes.m_colDef, info._GetPos()._GetColDef());
    EXPECT_EQ(shapes.m_paraShape, para->_GetParaShape());
    ASSERT_NE(shapes.m_charShape, nullptr);
    EXPECT_EQ(shapes.m_charShape->_GetHeight(), 2400) << "the shape of the position's own cell";
    EXPECT_EQ(shapes.m_paraStyle, 3u);
    EXPECT_EQ(info._GetParaInstID(), para->_GetInstID());

    // Two tags cover cell 1, a third lies after it.
    const uint32_t a = CKwzRangeTagBuf::_MakeTag(5, 1);
    const uint32_t b = CKwzRangeTagBuf::_MakeTag(6, 2);
    const uint32_t c = CKwzRangeTagBuf::_MakeTag(7, 3);
    // Tag ranges are half-open as well. 0 to 9 and 1 to 2 hold cell 1, while 9 to 10 begins only
    // at "b" and must not be reported.
    ASSERT_TRUE(para->_SetRangeTag(0, 9, a));
    ASSERT_TRUE(para->_SetRangeTag(9, 10, c));
    ASSERT_TRUE(para->_SetRangeTag(1, 2, b));
    std::vector<uint32_t> seen;
    uint32_t tag = 0;
    int32_t begin = -1;
    int32_t end = -1;
    // The number counts just the tags covering the position, so the walk ends at the first false.
    // The stretch returned is in paragraph cells, hence begin at most 1 and end beyond 1.
    for (int32_t n = 0; info._GetRangeTag(n, &tag, &begin, &end); ++n) {
        seen.push_back(tag);
        EXPECT_LE(begin, 1);
        EXPECT_GT(end, 1);
    }
    EXPECT_EQ(seen.size(), 2u);
    // Both tags are looked up by value, which leaves the order of the answers open.
    EXPECT_NE(std::find(seen.begin(), seen.end(), a), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), b), seen.end());
    EXPECT_FALSE(info._GetRangeTag(-1, &tag, &begin, &end));
}

// The heading text as shown: none, a number from the paragraph's level counter, a
// bullet; ids no table holds read the default entries.
TEST_F(TextPosInfoTest, NumberingTextOfTheParagraph)
{
    // Filled beforehand, so an empty result proves that the call wrote to the buffer.
    wchar_t text[PLV_PARA_NUMBER_TEXT_SIZE] = L"old";
    EXPECT_TRUE(info._GetParaNumberText(text));
    EXPECT_STREQ(text, L"") << "no heading";
    CPlvParaShape numbered;
    numbered._SetHeadingType(KWZ_HEADING_NUMBERING);
    numbered._SetNumberingID(999);
    ASSERT_TRUE(para->_SetParaShape(numbered));
    // The level counter supplies the 3; the default numbering entry, taken because id 999 is
    // unknown, adds the full stop and gives "3.".
    para->_SetLevInfo0(PLVLEVLINK{}, 3);
    EXPECT_TRUE(info._GetParaNumberText(text));
    EXPECT_STREQ(text, L"3.");
    CPlvParaShape bulleted;
    bulleted._SetHeadingType(KWZ_HEADING_BULLET);
    bulleted._SetBulletID(999);
    // The level counter still holds 3 here, but with a bullet heading it must not show in the
    // text.
    ASSERT_TRUE(para->_SetParaShape(bulleted));
    EXPECT_TRUE(info._GetParaNumberText(text));
    EXPECT_EQ(std::wstring(text), std::wstring(1, PLV_BULLET_DEFAULT_CHAR));
}

TEST_F(TextPosInfoTest, CharacterShapeRunsFromThePosition)
{
    // "a" plain, the object and "b" big: from cell 1 over 20 cells the runs are the
    // object with "b", then the paragraph's end, cut at the paragraph.
    CPlvCharShape big;
    big._SetHeight(2400);
    ASSERT_TRUE(para->_SetCharShape(1, 10, big));
    // Twenty cells from cell 1 would reach cell 21, but the paragraph has only 11. The first run
    // is cells 1 to 9, told as 0 to 9 with an exclusive end; the second is cell 10 alone, told as
    // 9 to 10.
    info._BeginCharShapeRuns(20);
    int32_t begin = -1;
    int32_t end = -1;
    CPlvCharShape* first = info._NextCharShapeRun(&begin, &end);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_GetHeight(), 2400);
    EXPECT_EQ(begin, 0) << "counted from the position";
    EXPECT_EQ(end, 9);
    CPlvCharShape* last = info._NextCharShapeRun(&begin, &end);
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->_GetHeight(), 2400);
    EXPECT_EQ(begin, 9);
    EXPECT_EQ(end, 10) << "the paragraph ends the walk";
    EXPECT_EQ(info._NextCharShapeRun(&begin, &end), nullptr);

    info._BeginCharShapeRuns(0);
    EXPECT_EQ(info._NextCharShapeRun(&begin, &end), nullptr) << "no cells";
    info._BeginCharShapeRuns(-5);
    EXPECT_EQ(info._NextCharShapeRun(&begin, &end), nullptr);

    // A walk over a referenced position that moved to another paragraph ends.
    CPlvListPos live(list, para, 1);
    // With true, info follows live itself, so a later change of live reaches the walk that has
    // already begun.
    info._Set(&live, true);
    info._BeginCharShapeRuns(3);
    // The paragraph is taken away after the start, so the check has to be made at each step and
    // not only when the walk begins.
    live._Set(list, nullptr, 0);
    EXPECT_EQ(info._NextCharShapeRun(&begin, &end), nullptr);
}

TEST_F(TextPosInfoTest, SummaryOfATopLevelPosition)
{
    PLVTEXTSUMMARY summary;
    // A field the caller owns: filling the summary must leave it as it was.
    summary.m_caller = 77;
    ASSERT_TRUE(info._GetSummary(&summary));
    EXPECT_EQ(summary.m_caller, 77u);
    EXPECT_EQ(summary.m_pos.m_index, 1);
    EXPECT_EQ(summary.m_charCount, 11);
    ASSERT_NE(list->_GetParentCtrl(), nullptr);
    // A top-level position can still have a control around its list, so the kind is not 0 here.
    EXPECT_EQ(summary.m_kind, list->_GetParentCtrl()->_GetCtrlID()) << "the topic's text box";
    EXPECT_EQ(summary.m_paraCount, 1);
    EXPECT_EQ(summary.m_topPos.m_index, 1) << "the position itself";
    EXPECT_EQ(summary.m_topParaCount, 1);
    tagPLVTEXTPOS start;
    EXPECT_FALSE(info._GetPageStartPos(0, &start)) << "a list not paginated";
}

TEST(TextPosInfoSummary, ANestedPositionStandsAtItsOutermostHolder)
{
    ParaShapeEnv env;
    NestedLists nested(2);
    const CPlvListPos at(&nested.Inner(), nested.Inner().Para(0), 1);
    BaseComObject<CPlvTextPosInfo> info;
    info._Set(&at, false);
    PLVTEXTSUMMARY summary;
    ASSERT_TRUE(info._GetSummary(&summary));
    EXPECT_EQ(summary.m_pos.m_index, 1);
    EXPECT_EQ(summary.m_kind, nested.Inner()._GetParentCtrl()->_GetCtrlID());
    EXPECT_EQ(summary.m_charCount, 3) << "\"in\" and its end";
    EXPECT_EQ(summary.m_topPos.m_index, 1) << "the outermost box stands at cell 1 of the outer list";
    EXPECT_EQ(summary.m_topParaCount, 1);

    // The outermost list has no holder: the kind falls to 0, and the top position is the position
    // itself, cell 2, instead of the place of a box.
    const CPlvListPos outer(nested.lists[0].get(), nested.lists[0]->Para(0), 2);
    info._Set(&outer, false);
    ASSERT_TRUE(info._GetSummary(&summary));
    EXPECT_EQ(summary.m_kind, 0u) << "a list no control holds";
    EXPECT_EQ(summary.m_topPos.m_index, 2);
}

// The validator stands in for the layout: it writes where it was asked, with the char-end
// mark, into the caret's x.
bool CaretXFromPlace(CPlvMapPos& map, IPlvMarkerCore*)
{
    CPlvCaretPos& record = map._GetCaretRecord();
    // Packs two facts into one number: the tens give the cell asked for and the last digit the
    // char-end mark. Cell 9 with the mark gives 91, without it 90.
    record.m_caretX =
        static_cast<int32_t>(map._GetCaretPos()._GetPos()) * 10 + (map._GetCaretPos()._GetCharEnd() ? 1 : 0);
    record.m_page = 0;
    return true;
}

TEST_F(TextPosInfoTest, LayoutOfTheValidatedPosition)
{
    tagKWZLAYOUTINFO layout;
    layout.m_caller = 9;
    {
        PlvMapPosValidator::Scoped none{nullptr};
        EXPECT_FALSE(info._GetLayoutInfo(&layout)) << "a position that does not validate";
    }
    PlvMapPosValidator::Scoped validator{&CaretXFromPlace};
    CPlvListPos2 shown;
    shown._Set(list, para, 9);
    shown._SetCharEnd(true);
    info._Set(&shown, false);
    ASSERT_TRUE(info._GetLayoutInfo(&layout));
    EXPECT_EQ(layout.m_caretX, 91) << "validated at the position, char-end mark kept";
    EXPECT_EQ(layout.m_caller, 9u);
    EXPECT_EQ(layout.m_caretWidth, KWZLAYOUTINFO_CARET_WIDTH);
}

// A list laid out over pages, each with its own placements.
class PagedTextList : public CPlvScMpList<CPlvColDes2<PLVCOLLO>> {
public:
    // Released here, while this class's overrides still answer; from a base class destructor
    // virtual calls would no longer reach them.
    ~PagedTextList() override { _ReleaseList(nullptr); }
    uint32_t _GetListAbleMask() const override { return 0x22; }
    bool _GetPaperInfo(int32_t, int32_t*, int32_t*, int32_t*) override { return false; }
};

TEST_F(TextPosInfoTest, ObjectsPlacedOnAPageOfTheList)
{
    // Two objects of the topic's text placed on page 1 of a paged list.
    ASSERT_TRUE(list->_InsertCtrl(para, 0, kTestShapeKind, nullptr, nullptr, 0));
    // The object just inserted takes cells 0 to 7 and pushes "a" to cell 8, so the fixture's
    // object, formerly at cell 1, now begins at cell 9.
    auto* first = dynamic_cast<CPlvShapeObject*>(para->_GetCtrl(0));
    auto* second = dynamic_cast<CPlvShapeObject*>(para->_GetCtrl(9));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    PagedTextList paged;
    paged._Init(nullptr, nullptr);
    // Pages count from 0. Only page 1 gets placements, which leaves page 0 as the empty page and 2
    // as the first number past the end.
    paged._SetColDesCount(2);
    CPlvShapeHolder& holder = paged._GetColDes(1)->_GetShapeHolder();
    holder._InsertByZOrder(first->_GetPlacementAt(0));
    holder._InsertByZOrder(second->_GetPlacementAt(0));
    // The holder sorts by z-order, so the test asks which object it lists first and takes the
    // remaining one as the expected next.
    CPlvShapePlacement* listed = holder._EnumObject();
    ASSERT_NE(listed, nullptr);
    CPlvShapeObject* other = listed->_GetShapeObject() == first ? second : first;

    const CPlvListPos at(&paged, paged._GetHeadPara(), 0);
    info._Set(&at, false);
    EXPECT_EQ(info._GetFirstObject(0), nullptr) << "an empty page";
    EXPECT_EQ(info._GetFirstObject(2), nullptr) << "past the last page";
    CPlvShapePlacement* cursor = info._GetFirstObject(1);
    ASSERT_EQ(cursor, listed);
    int32_t piece = -1;
    // The call moves the cursor on, so repeating it with the same variable reaches the end of the
    // page's list.
    EXPECT_EQ(info._GetNextObject(1, &cursor, &piece), other);
    EXPECT_EQ(piece, 0) << "the object's only placement";
    EXPECT_EQ(info._GetNextObject(1, &cursor, &piece), nullptr) << "the end";
    CPlvShapePlacement* elsewhere = listed;
    EXPECT_EQ(info._GetNextObject(0, &elsewhere, nullptr), nullptr) << "a placement another page lists";
    // A refused cursor stays where it was, still usable with the page that lists it.
    EXPECT_EQ(elsewhere, listed);
}

TEST_F(TextPosInfoTest, ANullPositionAnswersNothing)
{
    info._Set(static_cast<const CPlvListPos*>(nullptr), false);
    PLVTEXTSHAPES shapes;
    EXPECT_FALSE(info._GetShapes(&shapes));
    PLVTEXTSUMMARY summary;
    EXPECT_FALSE(info._GetSummary(&summary));
    tagKWZLAYOUTINFO layout;
    EXPECT_FALSE(info._GetLayoutInfo(&layout));
    tagPLVTEXTPOS start;
    EXPECT_FALSE(info._GetPageStartPos(0, &start));
    EXPECT_EQ(info._GetPrintPageNum(0), 0);
    EXPECT_EQ(info._GetParaInstID(), 0u);
    wchar_t number[PLV_PARA_NUMBER_TEXT_SIZE] = L"old";
    EXPECT_FALSE(info._GetParaNumberText(number));
    // Unlike a refused line range, which leaves its outputs alone, the number text is emptied even
    // though the call answers false.
    EXPECT_STREQ(number, L"");
    uint32_t tag = 0;
    int32_t from = 0;
    int32_t to = 0;
    EXPECT_FALSE(info._GetRangeTag(0, &tag, &from, &to));
    info._BeginCharShapeRuns(5);
    EXPECT_EQ(info._NextCharShapeRun(&from, &to), nullptr);
    EXPECT_EQ(info._GetFirstObject(0), nullptr);
    EXPECT_EQ(info._GetCtrlAt(0), nullptr);
    EXPECT_EQ(info._GetCtrlIDAt(0), 0u);
    EXPECT_EQ(info._GetParaText(nullptr, nullptr), nullptr);
    // With every bit set the answer cannot depend on which kind of control is asked for.
    EXPECT_FALSE(info._HasCtrl(0xFFFFFFFF));
    // The null answer here is -1, while the line count and the paragraph break below answer 0.
    EXPECT_EQ(info._GetListIndex(), -1);
    EXPECT_EQ(info._GetParaBreak(), 0);
    EXPECT_EQ(info._GetLineCount(), 0u);
    int32_t begin = 0;
    int32_t end = 0;
    EXPECT_FALSE(info._GetLineRange(0, &begin, &end));
}

// Fields as the text holds them: "a[b[c]d]e" is a 0, begin 1-8, b 9, begin 10-17, c 18,
// end 19-26, d 27, end 28-35, e 36.
TEST(TextPosInfoFields, TheEnclosingFieldAndItsStretch)
{
    ParaShapeEnv env;
    TestList list;
    FillList(list, nullptr, L"a[b[c]d]e");
    PairFieldEnds(list, false);
    CPlvPara* para = list.Para(0);
    CPlvCtrl* outer = para->_GetCtrl(1);
    CPlvCtrl* inner = para->_GetCtrl(10);
    BaseComObject<CPlvTextPosInfo> info;
    const struct {
        uint32_t at;
        CPlvCtrl* field;
    } places[] = {{0, nullptr}, {1, outer}, {9, outer}, {10, inner}, {18, inner}, {27, outer}, {36, nullptr}};
    // A begin group already belongs to its own field: cell 1 answers the outer one and cell 10 the
    // inner one. Behind the inner end group, at cell 27, the outer field is in force again, and
    // behind the outer end group none is.
    for (const auto& place : places) {
        const CPlvListPos at(&list, para, place.at);
        info._Set(&at, false);
        EXPECT_EQ(info._GetEnclosingField(), place.field) << "at " << place.at;
    }

    tagPLVTEXTPOS begin;
    tagPLVTEXTPOS end;
    // False takes the field with its groups: from the begin group at 10 to one past the end group
    // 19 to 26, which is 27.
    ASSERT_TRUE(info._GetFieldRange(inner, false, &begin, &end));
    EXPECT_EQ(begin.m_index, 10);
    EXPECT_EQ(end.m_index, 27) << "one past the end group";
    // True takes only what stands between the groups: the begin group 1 to 8 is skipped, giving 9,
    // and the end is 28, where the end group starts. The inner field lies wholly within this
    // stretch.
    ASSERT_TRUE(info._GetFieldRange(outer, true, &begin, &end));
    EXPECT_EQ(begin.m_index, 9) << "after the begin group";
    EXPECT_EQ(end.m_index, 28) << "at the end group";

    // A control that is no field must be refused just like a null one.
    TestOwner box;
    EXPECT_FALSE(info._GetFieldRange(&box, false, &begin, &end)) << "not a field";
    EXPECT_FALSE(info._GetFieldRange(nullptr, false, &begin, &end));
    TestList unpaired;
    FillList(unpaired, nullptr, L"a[b");
    EXPECT_FALSE(info._GetFieldRange(unpaired.Para(0)->_GetCtrl(1), false, &begin, &end)) << "no end";
    info._Set(static_cast<const CPlvListPos*>(nullptr), false);
    EXPECT_EQ(info._GetEnclosingField(), nullptr);
}

// Lists held by controls standing in lists before them, the outermost a top-level list.
TEST(TextPosInfoChain, TheControlsHoldingTheListOutwards)
{
    ParaShapeEnv env;
    // Gives four lists, 0 the outermost and 3 the innermost; each list after the first is held by
    // a control in the list before it.
    NestedLists nested(3);
    const CPlvListPos at(&nested.Inner(), nested.Inner().Para(0), 0);
    BaseComObject<CPlvTextPosInfo> info;
    info._Set(&at, false);
    auto holder = [&](size_t list) { return nested.lists[list]->_GetParentCtrl(); };

    // One record more than the longest chain, as room for the closing record written behind the
    // last control.
    PLVCTRLCHAIN records[PLVCTRLCHAIN_MAX + 1];
    ASSERT_EQ(info._GetCtrlChain(records, false), 3);
    for (int k = 0; k < 3; ++k) {
        // The chain runs from the inside out: record 0 is the control holding list 3, and record 2
        // the one holding list 1.
        EXPECT_EQ(records[k].m_ctrl, holder(static_cast<size_t>(3 - k))) << k;
        EXPECT_EQ(records[k].m_index, 0) << k;
        EXPECT_EQ(records[k].m_flags, 0u) << k;
    }
    EXPECT_EQ(records[3].m_ctrl, nullptr);
    EXPECT_EQ(records[3].m_flags, PLVCTRLCHAIN_TOP) << "after the top-level list";

    // A top-level list on the way: the walk stops there, or goes on and the mark goes.
    nested.lists[1]->m_mask = 0x22;
    // True stops at list 1, now marked as top-level: the holders of lists 3 and 2 are told, and
    // record 2 closes the chain.
    ASSERT_EQ(info._GetCtrlChain(records, true), 2);
    EXPECT_EQ(records[2].m_ctrl, nullptr);
    EXPECT_EQ(records[2].m_flags, PLVCTRLCHAIN_TOP);
    // The same array is used again, so record 2, which just closed the chain with the top mark,
    // must have both its control and its flags rewritten.
    ASSERT_EQ(info._GetCtrlChain(records, false), 3);
    EXPECT_EQ(records[2].m_ctrl, holder(1));
    EXPECT_EQ(records[2].m_flags, 0u);

    const CPlvListPos top(nested.lists[0].get(), nested.lists[0]->Para(0), 0);
    info._Set(&top, false);
    EXPECT_EQ(info._GetCtrlChain(records, false), 0) << "a list no control holds";
    EXPECT_EQ(records[0].m_ctrl, nullptr);
}

CPlvList* ValidatedList(const CPlvListPos& pos, IPlvMarkerCore*, int32_t*, int32_t*, int32_t*)
{
    return pos._GetList();
}

// "abcdef|ghij" laid out as the lines "abc", "def", "gh", "ij".
class TextPosInfoLinesTest : public ::testing::Test {
protected:
    TextPosInfoLinesTest()
    {
        FillList(list, nullptr, L"abcdef|ghij");
        list._UpdateParaInfo();
        EXPECT_TRUE(LayOutLines(list.Para(0), 0, {0, 3}));
        EXPECT_TRUE(LayOutLines(list.Para(1), 4000, {0, 2}));
    }
    // Sets info and returns it so that a question can follow directly. The place remains set
    // afterwards, and the line start checks further down rely on that.
    BaseComObject<CPlvTextPosInfo>& At(uint32_t para, uint32_t index, bool charEnd = false)
    {
        CPlvListPos2 pos;
        pos._Set(&list, list.Para(para), index);
        // Cell 3 is both the end of "abc" and the start of "def"; this mark alone decides which of
        // the two lines the position belongs to.
        pos._SetCharEnd(charEnd);
        info._Set(&pos, false);
        return info;
    }

    ParaShapeEnv env;
    TestList list;
    BaseComObject<CPlvTextPosInfo> info;
};

TEST_F(TextPosInfoLinesTest, PlacesOnTheLaidOutLines)
{
    PlvListPosValidator::Scoped validator{&ValidatedList};
    const struct {
        const char* name;
        uint32_t para;
        uint32_t index;
        bool charEnd;
        bool kinds[4];  // 8 first line, 9 last line, 10 line start, 11 line end
    } cases[] = {
        {"paragraph start", 0, 0, false, {true, false, true, false}},
        {"second line start", 0, 3, false, {false, true, true, false}},
        {"first line end, shown there", 0, 3, true, {true, false, false, true}},
        {"inside the last line", 0, 5, false, {false, true, false, false}},
        {"second paragraph's last line", 1, 2, false, {false, true, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(At(c.para, c.index, c.charEnd)._IsTextPos(8 + k), c.kinds[k]) << "kind " << 8 + k;
    }
    PlvListPosValidator::Scoped none{nullptr};
    EXPECT_FALSE(At(0, 0)._IsTextPos(8)) << "a position that does not validate";
}

TEST_F(TextPosInfoLinesTest, LinesCountOverTheListAndBack)
{
    int32_t total = -1;
    // Line numbers start at 0 and run on over the paragraphs: "j" stands on the second line of the
    // second paragraph, so 2 + 1 = 3 out of a total of 4.
    EXPECT_EQ(At(1, 3)._GetLineNo(&total, true), 3);
    EXPECT_EQ(total, 4);
    EXPECT_EQ(At(0, 3, true)._GetLineNo(nullptr, true), 0) << "shown at the first line's end";
    EXPECT_EQ(At(0, 3)._GetLineNo(nullptr, false), 1) << "a top-level list counts its own lines";

    tagPLVTEXTPOS start;
    const struct {
        int32_t line;
        uint32_t para;
        int32_t index;
    } starts[] = {{0, 0, 0}, {1, 0, 3}, {2, 1, 0}, {3, 1, 2}};
    for (const auto& row : starts) {
        ASSERT_TRUE(info._GetLineStartPos(row.line, &start, true)) << row.line;
        EXPECT_EQ(start.m_paraNum, static_cast<int32_t>(row.para)) << row.line;
        EXPECT_EQ(start.m_index, row.index) << row.line;
    }
    EXPECT_FALSE(info._GetLineStartPos(4, &start, true)) << "beyond the last line";
    EXPECT_FALSE(info._GetLineStartPos(-1, &start, true));

    info._Set(static_cast<const CPlvListPos*>(nullptr), false);
    EXPECT_EQ(info._GetLineNo(&total, true), 0);
    // The total is written even without a position, so the 4 from before cannot pass for a count.
    EXPECT_EQ(total, 0);
}

// A position in text a control holds counts at the control's place in the top-level list.
TEST(TextPosInfoNestedLines, ANestedPositionCountsAtItsHoldersPlace)
{
    ParaShapeEnv env;
    NestedLists nested(1);
    ASSERT_TRUE(LayOutLines(nested.lists[0]->Para(0), 0, {0, 1}));
    ASSERT_TRUE(LayOutLines(nested.Inner().Para(0), 0, {0, 1}));
    CPlvListPos2 pos;
    pos._Set(&nested.Inner(), nested.Inner().Para(0), 0);
    BaseComObject<CPlvTextPosInfo> info;
    info._Set(&pos, false);
    int32_t total = -1;
    EXPECT_EQ(info._GetLineNo(&total, true), 0) << "its own list's first line";
    EXPECT_EQ(info._GetLineNo(&total, false), 1) << "the holder stands at cell 1, the outer list's second line";
    EXPECT_EQ(total, 2);
}

}  // namespace
