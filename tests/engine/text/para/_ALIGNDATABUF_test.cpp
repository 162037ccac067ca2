// Line layout storage of a paragraph: segment records, line queries, invalidation
// from the line before an edit, and keeping the layout aligned with cell edits.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/text/support/KwzParaDoubles.h"

namespace {

// Seven lines of ten cells; line 2 holds three segments (20, 24, 27).
const std::vector<std::vector<uint32_t>> kLines = {{0}, {10}, {20, 24, 27}, {30}, {40}, {50}, {60}};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(para._Build(std::vector<uint32_t>(69, 'a')));
        ASSERT_EQ(para._GetCharCount(), 70u);
        ASSERT_NO_FATAL_FAILURE(Layout(kLines));
    }

    void Layout(const std::vector<std::vector<uint32_t>>& lines)
    {
        uint32_t count = 0;
        for (const auto& line : lines)
            count += static_cast<uint32_t>(line.size());
        ASSERT_TRUE(para._SetLineSegCount(count));
        uint32_t n = 0;
        for (const auto& line : lines) {
            for (size_t j = 0; j < line.size(); ++j) {
                CKwzLineSegBuf* seg = para._GetLineSegBuf(n++);
                seg->_SetTextPos(line[j]);
                seg->_SetLineBegin(j == 0);
                seg->_SetLineEnd(j + 1 == line.size());
            }
        }
        para._SetLineCount(static_cast<uint32_t>(lines.size()));
        para._SetInvalidPos(KWZ_LAYOUT_COMPLETE);
    }

    std::vector<uint32_t> SegStarts() const
    {
        std::vector<uint32_t> starts;
        for (uint32_t k = 0; k < para._GetLineSegCount(); ++k)
            starts.push_back(para._GetLineSegBuf(k)->_GetTextPos());
        return starts;
    }

    CountingCharShapeTbl table;
    TestPara para{table};
};

TEST_F(LayoutTest, LineQueriesWalkMultiSegmentLines)
{
    EXPECT_EQ(para._GetLineSegIdxWithLine(3), 5u);
    EXPECT_EQ(para._GetLineSegBufOfLine(3)->_GetTextPos(), 30u);
    EXPECT_EQ(para._GetLineSegCountOfLine(para._GetLineSegBufOfLine(2)), 3u);
    EXPECT_EQ(para._GetLineSegCountOfLine(para._GetLineSegBuf(3)), 2u);
    EXPECT_EQ(para._GetLineSegBufOfLine(7), nullptr);

    const struct {
        uint32_t index, line;
    } cases[] = {{0, 0}, {5, 0}, {10, 1}, {15, 1}, {25, 2}, {29, 2}, {30, 3}, {69, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(para._GetLineNo(c.index), c.line) << "index " << c.index;

    EXPECT_EQ(para._GetLineSegBufWithPos(25)->_GetTextPos(), 24u);
    para._GetLineSegBuf(0)->_SetEmpty(true);
    EXPECT_EQ(para._GetLineSegBufWithPos(0)->_GetTextPos(), 10u);

    EXPECT_EQ(para._GetLineStart(6), 60u);
    EXPECT_EQ(para._GetLineEnd(6), 70u);
    EXPECT_EQ(para._GetLineEnd(2), 30u);
    EXPECT_EQ(para._GetLineSegEnd(para._GetLineSegBuf(3)), 27u);
    EXPECT_EQ(para._GetLineSegEnd(para._GetLineSegBuf(8)), 70u);
}

// Line queries go on from the line asked for last; they follow the records as breaking
// rewrites them from a line asked for, and as reading replaces them all.
TEST_F(LayoutTest, LineQueriesFollowRewrittenLines)
{
    auto expectLines = [&](const std::vector<uint32_t>& firsts, const char* when) {
        for (uint32_t line = 0; line < firsts.size(); ++line)
            EXPECT_EQ(para._GetLineSegIdxWithLine(line), firsts[line]) << when << ", line " << line;
        EXPECT_EQ(para._GetLineSegIdxWithLine(static_cast<uint32_t>(firsts.size())), para._GetLineSegCount()) << when;
    };
    expectLines({0, 1, 2, 5, 6, 7, 8}, "as laid out");

    // Line 1 broken again into two segments, the lines after it into one each.
    ASSERT_EQ(para._GetLineSegIdxWithLine(1), 1u);
    const std::vector<std::vector<uint32_t>> rebroken = {{10, 15}, {20}, {30}, {40, 45}};
    uint32_t index = 1;
    for (const auto& line : rebroken) {
        ASSERT_TRUE(para._SetLineSegCount(index + static_cast<uint32_t>(line.size())));
        for (size_t j = 0; j < line.size(); ++j) {
            CKwzLineSegBuf* seg = para._GetLineSegBuf(index++);
            seg->_Clear();
            seg->_SetTextPos(line[j]);
            seg->_SetLineBegin(j == 0);
            seg->_SetLineEnd(j + 1 == line.size());
        }
    }
    expectLines({0, 1, 3, 4, 5}, "broken again from line 1");

    // Read anew: the records go, then every one is written again.
    ASSERT_TRUE(para._SetLineSegCount(0));
    ASSERT_NO_FATAL_FAILURE(Layout({{0, 5}, {10, 12, 14}, {20}, {30}}));
    expectLines({0, 2, 5, 6}, "read anew");
}

TEST_F(LayoutTest, InvalidateStartsAtTheLineBeforeTheEdit)
{
    const struct {
        uint32_t index, invalidPos, lines, segs;
    } cases[] = {
        {55, 40, 5, 6},  // inside line 5: from line 4
        {50, 30, 4, 5},  // first cell of line 5: from line 3
        {33, 20, 3, 2},  // inside line 3: from line 2, all three of its segments dropped
        {12, 0, 1, 0},   // line 1 gives line 0
        {10, 0, 1, 0},   // first cell of line 1: never below line 0
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Layout(kLines));
        EXPECT_EQ(para._Invalidate(c.index), c.invalidPos) << "index " << c.index;
        EXPECT_EQ(para._GetInvalidPos(), c.invalidPos);
        EXPECT_EQ(para._GetLineCount(), c.lines);
        EXPECT_EQ(para._GetLineSegCount(), c.segs);
    }

    // At or after the invalid position nothing changes.
    ASSERT_NO_FATAL_FAILURE(Layout(kLines));
    para._Invalidate(55);
    EXPECT_EQ(para._Invalidate(45), 40u);
    EXPECT_EQ(para._GetLineCount(), 5u);
    EXPECT_EQ(para._GetLineSegCount(), 6u);
    // The incomplete last line starts at the invalid position and still needs aligning.
    EXPECT_EQ(para._GetLineStart(4), 40u);
    EXPECT_EQ(para._GetLineNo(45), 4u);
    EXPECT_TRUE(para._IsAlignRequired(4));
}

TEST_F(LayoutTest, EditsInvalidateOrMoveTheLayout)
{
    // An ordinary edit invalidates from the line before.
    ASSERT_TRUE(para._InsertText(55, 2, L"xy", false));
    EXPECT_EQ(para._GetInvalidPos(), 40u);
    EXPECT_EQ(para._GetLineCount(), 5u);

    // Keeping the layout moves the records from the edit on.
    ASSERT_NO_FATAL_FAILURE(Layout(kLines));
    ASSERT_TRUE(para._InsertBlank(25, 5, true));
    EXPECT_EQ(SegStarts(), (std::vector<uint32_t>{0, 10, 20, 24, 32, 35, 45, 55, 65}));
    EXPECT_TRUE(para._IsLayoutComplete());

    ASSERT_NO_FATAL_FAILURE(Layout(kLines));
    ASSERT_TRUE(para._DeleteBuf(22, 6, true));
    EXPECT_EQ(SegStarts(), (std::vector<uint32_t>{0, 10, 20, 22, 22, 24, 34, 44, 54}));

    // A kept invalid position moves with the edit, or onto the edit when removed.
    ASSERT_NO_FATAL_FAILURE(Layout(kLines));
    para._Invalidate(55);
    ASSERT_TRUE(para._InsertBlank(10, 3, true));
    EXPECT_EQ(para._GetInvalidPos(), 43u);
    ASSERT_TRUE(para._DeleteBuf(40, 5, true));
    EXPECT_EQ(para._GetInvalidPos(), 40u);
}

// Cells put in or taken out while the layout is kept: every other cell keeps its advance
// and position, the new cells have none until their line is aligned.
TEST_F(LayoutTest, GrowingKeepsDxDtAndRecords)
{
    const uint32_t factors = para._GetFactorCount();
    EXPECT_EQ(factors, para._GetCharCount());
    for (uint32_t i = 0; i <= factors; ++i) {
        para._FillDxDtBuf(0, i, 1, static_cast<int32_t>(i));
        para._FillDxDtBuf(1, i, 1, static_cast<int32_t>(1000 + i));
    }
    ASSERT_TRUE(para._InsertBlank(69, 100, true));
    EXPECT_EQ(para._GetFactorCount(), para._GetCharCount());
    for (uint32_t i = 0; i <= para._GetFactorCount(); ++i) {
        const bool inserted = i >= 69 && i < 169;
        const auto old = static_cast<int32_t>(i < 69 ? i : i - 100);
        ASSERT_EQ(para._GetDxDtBuf(0, i), inserted ? 0 : old) << i;
        ASSERT_EQ(para._GetDxDtBuf(1, i), inserted ? 0 : 1000 + old) << i;
    }
    EXPECT_EQ(para._GetDxDtBuf(1, para._GetFactorCount() + 1), 0);
    EXPECT_EQ(SegStarts(), (std::vector<uint32_t>{0, 10, 20, 24, 27, 30, 40, 50, 60}));

    std::vector<int32_t> before;
    for (uint32_t i = 0; i <= para._GetFactorCount(); ++i)
        before.push_back(para._GetDxDtBuf(1, i));
    ASSERT_TRUE(para._DeleteBuf(10, 100, true));
    for (uint32_t i = 0; i <= para._GetFactorCount(); ++i)
        ASSERT_EQ(para._GetDxDtBuf(1, i), i < 10 ? before[i] : i + 100 < before.size() ? before[i + 100] : 0) << i;

    // Deleting cells does not lower the factor count.
    ASSERT_TRUE(para._DeleteBuf(0, 50, false));
    EXPECT_EQ(para._GetFactorCount(), 170u);
}

TEST(LineSegRecordTest, HeadingExtensionAndMinimumHeight)
{
    CPlvLineSegBuf seg{};
    seg._SetVertPos(1000);
    seg._SetTextHeight(200);
    seg._SetSpacing(-30);
    seg._SetExtendUpper(40);
    seg._SetExtendLower(10);
    EXPECT_EQ(seg._GetTextHeight(true), 250);
    EXPECT_EQ(seg._GetTextHeight(false), 200);
    EXPECT_EQ(seg._GetVertPos(true), 960);
    EXPECT_EQ(seg._GetTextHeightMin(), 170);
    seg._SetSpacing(30);
    EXPECT_EQ(seg._GetTextHeightMin(), 200);
}

}  // namespace
