// What the text position information tells of the paragraph at one position: its cells
// and the controls among them, read without leaving the paragraph.
#include "engine/select/CPlvTextPosInfo.h"

#include <gtest/gtest.h>

#include "engine/select/PlvListPosValidate.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/para/CPlvPara.h"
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
    // The order matters: the text comes first, then the object goes in at cell 1 between the
    // letters, and only then is the position taken there, on the object's first cell. The
    // insertion moves "b" from cell 1 to cell 9 and the paragraph's end to cell 10.
    TextPosInfoTest()
    {
        list = head->_GetMainSoma()->_GetFirstList(0);
        WriteListText(list, L"ab");
        para = static_cast<CPlvPara*>(list->_GetHeadPara());
        EXPECT_TRUE(list->_InsertCtrl(para, 1, kTestShapeKind, nullptr, nullptr, 0));
        const CPlvListPos at(list, para, 1);
        info._Set(&at, false);
    }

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
    // Offsets count from the position at cell 1, so -1 reads cell 0, 8 reads cell 9 and 9 reads
    // cell 10. Offset 10 would be cell 11, one past the end, and 0x7FFFFFFF plus 1 does not fit an
    // int32_t; both must give null and 0 instead of reading.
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
    const uint32_t* text = info._GetParaText(&index, &count);
    // The text starts at the paragraph's cell 0, not at the position, which comes back separately
    // in index.
    ASSERT_EQ(text, para->_GetTextBuf(0));
    EXPECT_EQ(index, 1);
    // One cell for "a", eight for the object, one for "b" and one for the paragraph's end make 11.
    EXPECT_EQ(count, 11);
    EXPECT_EQ(text[0], uint32_t{'a'});
    // The mask has one bit for each control character, set by shifting 1 by the character's code.
    EXPECT_TRUE(info._HasCtrl(1u << KWZ_CH_SHAPEOBJ));
    EXPECT_FALSE(info._HasCtrl(1u << KWZ_CH_FIELDBEGIN));
    para->_SetBreak(2);
    EXPECT_EQ(info._GetParaBreak(), 2);
    int32_t begin = -1;
    int32_t end = -1;
    // Line indexes start at 0, so the line count is the first invalid one. The failed call leaves
    // begin at the -1 it had.
    EXPECT_FALSE(info._GetLineRange(para->_GetLineCount(), &begin, &end)) << "beyond the laid-out lines";
    EXPECT_EQ(begin, -1);
}

TEST_F(TextPosInfoTest, ANullPositionAnswersNothing)
{
    // This replaces the position the fixture set, so none of the calls below may answer from the
    // earlier paragraph.
    info._Set(static_cast<const CPlvListPos*>(nullptr), false);
    EXPECT_EQ(info._GetCtrlAt(0), nullptr);
    EXPECT_EQ(info._GetCtrlIDAt(0), 0u);
    EXPECT_EQ(info._GetParaText(nullptr, nullptr), nullptr);
    EXPECT_FALSE(info._HasCtrl(0xFFFFFFFF));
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
    // Ties each begin group to its end group. The list "a[b" further down has no end to tie, which
    // is why its range is refused.
    PairFieldEnds(list, false);
    CPlvPara* para = list.Para(0);
    CPlvCtrl* outer = para->_GetCtrl(1);
    CPlvCtrl* inner = para->_GetCtrl(10);
    BaseComObject<CPlvTextPosInfo> info;
    // The innermost field wins, and standing on a begin group already counts as inside it: 1 gives
    // outer and 10 gives inner. Cell 27 lies after the inner end group, so the answer returns to
    // outer, and 36 lies after both.
    const struct {
        uint32_t at;
        CPlvCtrl* field;
    } places[] = {{0, nullptr}, {1, outer}, {9, outer}, {10, inner}, {18, inner}, {27, outer}, {36, nullptr}};
    for (const auto& place : places) {
        const CPlvListPos at(&list, para, place.at);
        info._Set(&at, false);
        EXPECT_EQ(info._GetEnclosingField(), place.field) << "at " << place.at;
    }

    tagPLVTEXTPOS begin;
    tagPLVTEXTPOS end;
    // With false the range includes both groups, so inner runs from 10 to 19 + 8 = 27. With true
    // it holds only the content, so outer starts after its begin group, at 1 + 8 = 9, and stops at
    // 28, where its end group starts.
    ASSERT_TRUE(info._GetFieldRange(inner, false, &begin, &end));
    EXPECT_EQ(begin.m_index, 10);
    EXPECT_EQ(end.m_index, 27) << "one past the end group";
    ASSERT_TRUE(info._GetFieldRange(outer, true, &begin, &end));
    EXPECT_EQ(begin.m_index, 9) << "after the begin group";
    EXPECT_EQ(end.m_index, 28) << "at the end group";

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
    // This makes four lists, from lists[0] outermost to lists[3] innermost, with three controls
    // holding the inner ones.
    NestedLists nested(3);
    const CPlvListPos at(&nested.Inner(), nested.Inner().Para(0), 0);
    BaseComObject<CPlvTextPosInfo> info;
    info._Set(&at, false);
    auto holder = [&](size_t list) { return nested.lists[list]->_GetParentCtrl(); };

    // One more than PLVCTRLCHAIN_MAX, because a closing record with a null control follows the
    // last holder.
    PLVCTRLCHAIN records[PLVCTRLCHAIN_MAX + 1];
    ASSERT_EQ(info._GetCtrlChain(records, false), 3);
    for (int k = 0; k < 3; ++k) {
        // The records run outwards: k = 0, 1, 2 are the holders of lists 3, 2 and 1.
        EXPECT_EQ(records[k].m_ctrl, holder(static_cast<size_t>(3 - k))) << k;
        EXPECT_EQ(records[k].m_index, 0) << k;
        EXPECT_EQ(records[k].m_flags, 0u) << k;
    }
    EXPECT_EQ(records[3].m_ctrl, nullptr);
    EXPECT_EQ(records[3].m_flags, PLVCTRLCHAIN_TOP) << "after the top-level list";

    // A top-level list on the way: the walk stops there, or goes on and the mark goes.
    nested.lists[1]->m_mask = 0x22;
    // With true the walk records the holders of lists 3 and 2 and stops at lists[1], so the count
    // falls to 2 and the closing record moves up to index 2.
    ASSERT_EQ(info._GetCtrlChain(records, true), 2);
    EXPECT_EQ(records[2].m_ctrl, nullptr);
    EXPECT_EQ(records[2].m_flags, PLVCTRLCHAIN_TOP);
    // With false the walk goes past lists[1], so record 2, the closing one a moment ago, must be
    // overwritten with a holder and lose its mark.
    ASSERT_EQ(info._GetCtrlChain(records, false), 3);
    EXPECT_EQ(records[2].m_ctrl, holder(1));
    EXPECT_EQ(records[2].m_flags, 0u);

    const CPlvListPos top(nested.lists[0].get(), nested.lists[0]->Para(0), 0);
    info._Set(&top, false);
    EXPECT_EQ(info._GetCtrlChain(records, false), 0) << "a list no control holds";
    EXPECT_EQ(records[0].m_ctrl, nullptr);
}

// Accepts a position by returning the list it already names. The marker and the three output
// pointers are ignored, so a caller learns nothing from them.
CPlvList* ValidatedList(const CPlvListPos& pos, IPlvMarker*, int32_t*, int32_t*, int32_t*)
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
        // The last argument gives the cell each line starts at: 0 and 3 split "abcdef" into "abc"
        // and "def", and below 0 and 2 split "ghij" into "gh" and "ij".
        EXPECT_TRUE(LayOutLines(list.Para(0), 0, {0, 3}));
        EXPECT_TRUE(LayOutLines(list.Para(1), 4000, {0, 2}));
    }
    // Moves the one shared info and returns it, so each call replaces the position of the call
    // before. charEnd matters where a line wraps: cell 3 is both the end of "abc" and the start of
    // "def", and true picks the end of "abc".
    BaseComObject<CPlvTextPosInfo>& At(uint32_t para, uint32_t index, bool charEnd = false)
    {
        CPlvListPos2 pos;
        pos._Set(&list, list.Para(para), index);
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
    // First and last line are judged within the paragraph: cell 3 of paragraph 0 is on its last
    // line although paragraph 1 follows. The two rows at cell 3 differ only in charEnd, and that
    // turns all four answers around.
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
    // With no validator installed, the same paragraph start that was on a first line in the
    // table's first row now answers false.
    PlvListPosValidator::Scoped none{nullptr};
    EXPECT_FALSE(At(0, 0)._IsTextPos(8)) << "a position that does not validate";
}

TEST_F(TextPosInfoLinesTest, LinesCountOverTheListAndBack)
{
    int32_t total = -1;
    // Lines count from 0 across paragraphs. Paragraph 0 has two, and cell 3 of paragraph 1 is on
    // its second line, so the number is 2 + 1 = 3.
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
    // total still holds 4 from the first call, so the 0 below shows that it is written even
    // without a position.
    EXPECT_EQ(info._GetLineNo(&total, true), 0);
    EXPECT_EQ(total, 0);
}

// A position in text a control holds counts at the control's place in the top-level list.
TEST(TextPosInfoNestedLines, ANestedPositionCountsAtItsHoldersPlace)
{
    ParaShapeEnv env;
    NestedLists nested(1);
    // Both lists get two lines starting at cells 0 and 1, so the total is 2 either way and only
    // the line number shows which list was counted.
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
