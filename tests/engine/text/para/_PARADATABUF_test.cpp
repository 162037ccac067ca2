// Character cells and range tags of a paragraph: stepping over control groups, the
// group encoding, and how tags follow insertions, deletions and settings.
#include <gtest/gtest.h>

#include <vector>

#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "tests/engine/text/support/KwzParaDoubles.h"

namespace {

using Tag = TestPara::Tag;

// The type lands in the top byte, which the failure message of the insertion test reads back with
// a shift by 24.
constexpr uint32_t T(uint32_t type, uint32_t data)
{
    return CKwzRangeTagBuf::_MakeTag(type, data);
}

// A control group takes eight cells, so the tab covers 2 to 9, the field end 11 to 18, and the end
// mark stands at 20. A step has to land on the first cell of a group, never inside one.
TEST(ParaCellsTest, ExtendedGroupsAreSteppedInOneStep)
{
    CountingCharShapeTbl table;
    TestPara para(table);
    // a b [tab] c [field end] d 13
    ASSERT_TRUE(
        para._Build(Cells(L"ab") + CtrlCells(KWZ_CH_TAB) + Cells(L"c") + CtrlCells(KWZ_CH_FIELDEND) + Cells(L"d")));
    ASSERT_EQ(para._GetCharCount(), 21u);

    // At the outer ends the position stays put: the one before 0 is 0, and the one after 21 is 21.
    const struct {
        uint32_t from, next, prev;
    } cases[] = {{0, 1, 0}, {2, 10, 1}, {10, 11, 2}, {11, 19, 10}, {19, 20, 11}, {20, 21, 19}, {21, 21, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(para._GetNextPos(c.from), c.next) << c.from;
        EXPECT_EQ(para._GetPrevPos(c.from), c.prev) << c.from;
    }
    EXPECT_EQ(para._GetCharSize(2), 8u);
    EXPECT_EQ(para._GetCharSize(10), 1u);
    EXPECT_EQ(para._GetPrevPosEx(1), 0u);

    uint32_t groups = 1;
    // The count starts at 1 for the group at 0. Six steps succeed, through 1, 2, 10, 11, 19 and
    // 20; the step from the end mark fails, although _GetNextPos(20) gives 21.
    for (uint32_t pos = 0; para._NextPos(pos);)
        ++groups;
    EXPECT_EQ(groups, 7u);
    uint32_t back = 21;
    ASSERT_TRUE(para._PrevPos(back));
    ASSERT_TRUE(para._PrevPos(back));
    EXPECT_EQ(back, 19u);
    ASSERT_TRUE(para._PrevPos(back));
    EXPECT_EQ(back, 11u);
}

TEST(ParaCellsTest, ControlGroupEncoding)
{
    CPlvCtrlCh group;
    group._SetCtrlCh(KWZ_CH_SHAPEOBJ);
    group._SetCtrlID(PlvMakeCtrlID("#so3"));
    // The code stands in both the first and the last cell, so a group can be recognised from
    // either side. The id lies between them, high half first: '#' and 's' give 0x2373.
    EXPECT_EQ(group.m_cells[0], 11u);
    EXPECT_EQ(group.m_cells[1], 0x2373u);
    EXPECT_EQ(group.m_cells[2], 0x6F33u);
    EXPECT_EQ(group.m_cells[7], 11u);
    EXPECT_EQ(group._GetCtrlID(), PlvMakeCtrlID("#so3"));

    int object = 0;
    group._SetPtr(&object);
    EXPECT_EQ(group._GetPtr(), &object);
    // Value n starts at cell 1 + 2n, so value 2 has its high half in cell 5.
    group._SetDWord(2, 0xDEADBEEF);
    EXPECT_EQ(group._GetDWord(2), 0xDEADBEEFu);
    EXPECT_EQ(group.m_cells[5], 0xDEADu);

    // Setting the code clears the values between the two code cells, so it has to come before the
    // id or any value, as CtrlCells does it.
    group._SetCtrlCh(KWZ_CH_TAB);
    for (int k = 1; k < 7; ++k)
        EXPECT_EQ(group.m_cells[k], 0u) << k;
}

TEST(ParaCellsTest, BufferBeginSkipsColumnDefinitions)
{
    CountingCharShapeTbl table;
    TestPara para(table);
    // Two definitions fill cells 0 to 15 and the end mark follows at 16. Text begins there, and
    // the paragraph counts as empty despite its 17 cells.
    ASSERT_TRUE(para._Build(CtrlCells(KWZ_CH_COLDEF) + CtrlCells(KWZ_CH_COLDEF)));
    EXPECT_EQ(para._GetBufBegin(), 16u);
    EXPECT_TRUE(para._IsEmpty());
    EXPECT_TRUE(para._IsBufBegin(16));
    EXPECT_FALSE(para._IsBufBegin(17));
    ASSERT_TRUE(para._InsertText(16, 1, L"x", false));
    EXPECT_FALSE(para._IsEmpty());
    EXPECT_TRUE(para._IsEndPos(17));
    EXPECT_FALSE(para._IsEndPos(16));
}

class TagTest : public ::testing::Test {
protected:
    // Ten characters and the paragraph end: 11 cells.
    void SetUp() override { ASSERT_TRUE(para._Build(Cells(L"0123456789"))); }

    // Type 0 removes the tags of all types here. The comparison at the end means that callers must
    // list tags as the paragraph stores them, by type and then by start, with no equal neighbours
    // that would merge.
    void SetTags(const std::vector<Tag>& tags)
    {
        para._RemoveRangeTag(0);
        for (const Tag& t : tags)
            ASSERT_TRUE(para._SetRangeTag(t.start, t.end, t.tag));
        ASSERT_EQ(para.TagList(), tags);
    }

    // The table is declared before the paragraph so that it outlives it: the paragraph's
    // destructor still releases its run ids there.
    CountingCharShapeTbl table;
    TestPara para{table};
};

TEST_F(TagTest, InsertionMovesAndExtendsByType)
{
    const struct {
        Tag before;
        uint32_t at, n;
        Tag after;
    } cases[] = {
        {{2, 5, T(1, 7)}, 5, 3, {2, 8, T(1, 7)}},  // text at an ordinary tag's end joins it
        {{2, 5, T(2, 7)}, 5, 3, {2, 5, T(2, 7)}},  // but not a type-2 tag's
        {{2, 5, T(0x81, 7)}, 5, 3, {2, 5, T(0x81, 7)}},
        {{2, 5, T(2, 7)}, 2, 3, {5, 8, T(2, 7)}},  // at its start it is pushed along
        {{2, 5, T(1, 7)}, 2, 3, {5, 8, T(1, 7)}},
        {{0, 4, T(2, 7)}, 0, 3, {3, 7, T(2, 7)}},
        {{0, 4, T(1, 7)}, 0, 3, {0, 7, T(1, 7)}},     // text at 0 joins a tag there
        {{6, 11, T(2, 7)}, 10, 2, {6, 12, T(2, 7)}},  // at the paragraph end: ends before the end mark
        {{2, 4, T(1, 7)}, 7, 3, {2, 4, T(1, 7)}},
    };
    for (const auto& c : cases) {
        // The previous case lengthened the text, so the paragraph is rebuilt to 11 cells;
        // otherwise the positions near the end mark would no longer fit.
        SetUp();
        ASSERT_NO_FATAL_FAILURE(SetTags({c.before}));
        ASSERT_TRUE(para._InsertBlank(c.at, c.n, false));
        EXPECT_EQ(para.TagList(), std::vector<Tag>{c.after}) << "at " << c.at << " type " << (c.before.tag >> 24);
    }

    // A fixed-end tag over only the paragraph end is left over nothing and dropped, so
    // a later insertion cannot push its start past its end.
    SetUp();
    ASSERT_NO_FATAL_FAILURE(SetTags({{10, 11, T(2, 7)}}));
    // The start is pushed from 10 to 12, and the end is held at 12, before the moved end mark,
    // which leaves an empty range.
    ASSERT_TRUE(para._InsertBlank(10, 2, false));
    ASSERT_TRUE(para._InsertBlank(12, 1, false));
    EXPECT_TRUE(para.TagList().empty());
}

TEST_F(TagTest, DeletionDropsAndMergesTags)
{
    ASSERT_NO_FATAL_FAILURE(SetTags({{2, 4, T(1, 7)}, {6, 8, T(1, 9)}}));
    // Cells 1 to 4 go. The first tag lies wholly among them and disappears; the second moves down
    // by four, from [6, 8) to [2, 4).
    ASSERT_TRUE(para._DeleteBuf(1, 4, false));
    EXPECT_EQ(para.TagList(), (std::vector<Tag>{{2, 4, T(1, 9)}}));

    ASSERT_NO_FATAL_FAILURE(SetTags({{0, 3, T(1, 7)}, {5, 8, T(1, 7)}}));
    // The tags become [0, 3) and [3, 6), which touch and carry equal data, so they join into one.
    ASSERT_TRUE(para._DeleteBuf(3, 2, false));
    EXPECT_EQ(para.TagList(), (std::vector<Tag>{{0, 6, T(1, 7)}}));
}

TEST_F(TagTest, SettingReplacesSplitsAndMerges)
{
    const Tag base{2, 8, T(1, 7)};
    // Only tags of the same type compete for cells. Equal data joins when ranges overlap or merely
    // touch, as [8, 10) does with [2, 8); other data cuts the old tag back or splits it. An empty
    // range succeeds and changes nothing.
    const struct {
        Tag set;
        std::vector<Tag> after;
    } cases[] = {
        {{3, 5, T(1, 7)}, {base}},
        {{3, 5, T(1, 9)}, {{2, 3, T(1, 7)}, {3, 5, T(1, 9)}, {5, 8, T(1, 7)}}},
        {{2, 8, T(1, 9)}, {{2, 8, T(1, 9)}}},
        {{0, 4, T(1, 9)}, {{0, 4, T(1, 9)}, {4, 8, T(1, 7)}}},
        {{5, 10, T(1, 9)}, {{2, 5, T(1, 7)}, {5, 10, T(1, 9)}}},
        {{0, 10, T(1, 9)}, {{0, 10, T(1, 9)}}},
        {{8, 10, T(1, 7)}, {{2, 10, T(1, 7)}}},
        {{0, 2, T(1, 7)}, {{0, 8, T(1, 7)}}},
        {{3, 4, T(2, 1)}, {base, {3, 4, T(2, 1)}}},
        {{3, 4, T(0, 1)}, {{3, 4, T(0, 1)}, base}},
        {{4, 4, T(1, 9)}, {base}},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(SetTags({base}));
        ASSERT_TRUE(para._SetRangeTag(c.set.start, c.set.end, c.set.tag));
        EXPECT_EQ(para.TagList(), c.after) << "set [" << c.set.start << ", " << c.set.end << ")";
    }

    // Several tags inside the range collapse into the new one.
    ASSERT_NO_FATAL_FAILURE(SetTags({{1, 2, T(1, 1)}, {3, 4, T(1, 2)}, {5, 6, T(1, 3)}}));
    ASSERT_TRUE(para._SetRangeTag(0, 7, T(1, 4)));
    EXPECT_EQ(para.TagList(), (std::vector<Tag>{{0, 7, T(1, 4)}}));
}

TEST_F(TagTest, ClearingAndWalkingByType)
{
    ASSERT_NO_FATAL_FAILURE(SetTags({{2, 8, T(1, 7)}, {0, 10, T(2, 1)}}));
    ASSERT_TRUE(para._ClearRangeTag(3, 5, 1));
    EXPECT_EQ(para.TagList(), (std::vector<Tag>{{2, 3, T(1, 7)}, {5, 8, T(1, 7)}, {0, 10, T(2, 1)}}));
    // Type 0 clears across types: [2, 3) vanishes, and both [5, 8) and [0, 10) are cut to start at
    // 6.
    ASSERT_TRUE(para._ClearRangeTag(0, 6, 0));
    EXPECT_EQ(para.TagList(), (std::vector<Tag>{{6, 8, T(1, 7)}, {6, 10, T(2, 1)}}));

    EXPECT_EQ(para._GetRangeTag(7, 2)->_GetData(), 1u);
    // Ends are exclusive, so position 8 is already outside [6, 8).
    EXPECT_EQ(para._GetRangeTag(8, 1), nullptr);

    ASSERT_NO_FATAL_FAILURE(
        SetTags({{0, 1, T(1, 1)}, {2, 3, T(2, 1)}, {4, 5, T(2, 2)}, {6, 7, T(2, 3)}, {8, 9, T(3, 1)}}));
    EXPECT_EQ(para._FindRangeTagType(2), 2u);
    EXPECT_EQ(para._FindRangeTagType(4), 0u);
    para._RemoveRangeTag(2);
    EXPECT_EQ(para.TagList(), (std::vector<Tag>{{0, 1, T(1, 1)}, {8, 9, T(3, 1)}}));
    para._RemoveRangeTag(0);
    EXPECT_EQ(para._GetRangeTagCount(), 0u);
}

TEST_F(TagTest, CopyingTakesThePartsInsideTheRange)
{
    CountingCharShapeTbl otherTable;
    TestPara source(otherTable);
    ASSERT_TRUE(source._Build(Cells(L"abcdefghij")));
    ASSERT_TRUE(source._SetRangeTag(1, 4, T(1, 5)));
    ASSERT_TRUE(source._SetRangeTag(6, 9, T(1, 6)));
    // The last argument is a length: cells 3 to 7 are copied to 2. The tag [1, 4) is clipped to
    // [3, 4) and shifted to [2, 3); [6, 9) becomes [6, 8) and then [5, 7).
    ASSERT_TRUE(para._CopyRangeTag(2, source, 3, 5));
    EXPECT_EQ(para.TagList(), (std::vector<Tag>{{2, 3, T(1, 5)}, {5, 7, T(1, 6)}}));

    // Within one paragraph the source tags are read before any is set.
    ASSERT_NO_FATAL_FAILURE(SetTags({{0, 4, T(1, 5)}}));
    // The copy covers [2, 6) with the same tag and so merges with the original [0, 4).
    ASSERT_TRUE(para._CopyRangeTag(2, para, 0, 4));
    EXPECT_EQ(para.TagList(), (std::vector<Tag>{{0, 6, T(1, 5)}}));
}

}  // namespace

namespace {

// 69 letters with two runs, two tags, three line records and advances: a paragraph as
// formatting leaves it.
void Prepare(TestPara& para)
{
    ASSERT_TRUE(para._Build(std::vector<uint32_t>(69, 'a')));
    ASSERT_TRUE(para._SetCharShapeID(10, 30, 1, true, false));
    ASSERT_TRUE(para._SetCharShapeID(50, 60, 2, true, false));
    para._FlushCharShapeBuf();
    ASSERT_TRUE(para._SetRangeTag(5, 40, T(1, 7)));
    ASSERT_TRUE(para._SetRangeTag(45, 60, T(2, 8)));
    ASSERT_TRUE(para._SetLineSegCount(3));
    for (uint32_t n = 0; n < 3; ++n)
        para._GetLineSegBuf(n)->_SetTextPos(n * 30);
    // The loop includes the slot just past the last factor, which Contents compares too. The
    // offset of 1000 tells the two buffers' values apart.
    for (uint32_t i = 0; i <= para._GetFactorCount(); ++i) {
        para._FillDxDtBuf(0, i, 1, static_cast<int32_t>(i));
        para._FillDxDtBuf(1, i, 1, static_cast<int32_t>(1000 + i));
    }
}

// Everything the paragraph's buffers hold, in order.
std::vector<int64_t> Contents(const TestPara& para)
{
    // Each later kind of entry opens with its own negative mark, which no cell, being unsigned,
    // can equal. A missing record therefore cannot be masked by its neighbours lining up.
    std::vector<int64_t> out;
    for (uint32_t i = 0; i < para._GetCharCount(); ++i)
        out.push_back(para._GetChar(i));
    for (const auto& [start, id] : para.RunList())
        out.insert(out.end(), {-1, start, id});
    for (const Tag& tag : para.TagList())
        out.insert(out.end(), {-2, tag.start, tag.end, tag.tag});
    for (uint32_t n = 0; n < para._GetLineSegCount(); ++n)
        out.insert(out.end(), {-3, para._GetLineSegBuf(n)->_GetTextPos()});
    for (uint32_t i = 0; i <= para._GetFactorCount(); ++i)
        out.insert(out.end(), {-4, para._GetDxDtBuf(0, i), para._GetDxDtBuf(1, i)});
    return out;
}

}  // namespace

// The buffers grow with room to spare while typing; what they hold must come out as if
// the text had been inserted at once.
TEST(ParaGrowthTest, TypingCellByCellEndsAsInsertingAtOnce)
{
    CountingCharShapeTbl table;
    TestPara typed(table), atOnce(table);
    ASSERT_NO_FATAL_FAILURE(Prepare(typed));
    ASSERT_NO_FATAL_FAILURE(Prepare(atOnce));
    std::vector<uint32_t> text;
    for (uint32_t k = 0; k < 300; ++k) {
        text.push_back('A' + k % 26);
        // Position 40 is the exclusive end of the type 1 tag, so each letter is typed at the tag's
        // current end and extends it by one. The later tag, line record and advances must shift on
        // every pass.
        ASSERT_TRUE(typed._InsertText(40 + k, 1, &text.back(), true)) << k;
    }
    ASSERT_TRUE(atOnce._InsertText(40, static_cast<int64_t>(text.size()), text.data(), true));
    EXPECT_EQ(Contents(typed), Contents(atOnce));
    EXPECT_EQ(typed._GetCharCount(), 370u);
    // All 300 letters joined the tag, moving its end from 40 to 340.
    EXPECT_EQ(typed.TagList().front(), (Tag{5, 340, T(1, 7)}));
}
