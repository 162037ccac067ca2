// The paragraph format snapshots of undo: character shape runs and range tags of one
// type kept and put back. Every test checks that the records gave back exactly the
// references they took.
#include "engine/model/richtext/CPlvCharShapeSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/model/richtext/CPlvRangeTagShapeSave.h"
#include "tests/engine/text/support/KwzParaDoubles.h"

namespace {

using Runs = std::vector<std::pair<uint32_t, uint32_t>>;
using Tag = TestPara::Tag;

class FormatSaveTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        para.reset();
        for (const auto& [id, count] : table.refs)
            EXPECT_EQ(count, 0) << "references left on id " << id;
        EXPECT_EQ(table.overReleased, 0);
    }

    // Text of n cells with shapes 1, 2, 3, ... on runs of the given length, written
    // straight into the run buffer (each run holding its reference).
    void Build(uint32_t n, uint32_t runLength)
    {
        ASSERT_TRUE(para->_Build(std::vector<uint32_t>(n, 'a')));
        const uint32_t runs = (n + runLength - 1) / runLength;
        ASSERT_TRUE(para->_SetBufSize(-1, runs, -1));
        table._Dec(0);
        for (uint32_t k = 0; k < runs; ++k) {
            *para->_GetCharShapeBuf(k) = CKwzCharShapeBuf{k * runLength, k + 1};
            table._Inc(static_cast<int32_t>(k + 1));
        }
    }

    CountingCharShapeTbl table;
    std::unique_ptr<TestPara> para = std::make_unique<TestPara>(table);
};

TEST_F(FormatSaveTest, OneRunIsRestoredOverTheWholeParagraph)
{
    Build(5, 6);
    ASSERT_EQ(para->RunList(), (Runs{{0, 1}}));
    {
        CPlvCharShapeSave save;
        ASSERT_TRUE(save._Save(para.get()));
        EXPECT_EQ(save._GetRunCount(), 1u);
        EXPECT_EQ(table.refs[1], 2);
        ASSERT_TRUE(para->_SetCharShapeID(0, 6, 9, true, false));
        ASSERT_TRUE(para->_InsertText(2, 3, L"xyz", false));
        ASSERT_TRUE(save._Restore(para.get()));
        para->_FlushCharShapeBuf();
        EXPECT_EQ(para->RunList(), (Runs{{0, 1}}));
        EXPECT_EQ(table.freed[9], 1);
    }
    EXPECT_EQ(table.refs[1], 1);
}

TEST_F(FormatSaveTest, SeveralRunsComeBackExactly)
{
    Build(9, 3);
    const Runs before = para->RunList();
    ASSERT_EQ(before, (Runs{{0, 1}, {3, 2}, {6, 3}}));
    CPlvCharShapeSave save;
    ASSERT_TRUE(save._Save(para.get()));
    EXPECT_EQ(save._GetCharCount(), 10);
    ASSERT_TRUE(para->_SetCharShapeID(0, 10, 7, true, false));
    para->_FlushCharShapeBuf();
    ASSERT_TRUE(save._Restore(para.get()));
    EXPECT_EQ(para->RunList(), before);
    // Restoring twice keeps the references balanced as well.
    ASSERT_TRUE(save._Restore(para.get()));
    EXPECT_EQ(para->RunList(), before);
    EXPECT_EQ(table.refs[2], 2);
}

TEST_F(FormatSaveTest, SaveAndDestroyLeavesReferencesAsTheyWere)
{
    // As many runs as a paragraph holds: every one is kept and given back.
    constexpr uint32_t kRuns = 65535;
    Build(kRuns, 1);
    ASSERT_EQ(para->_GetCharShapeCount(), kRuns);
    const std::map<int32_t, int32_t> before = table.refs;
    {
        CPlvCharShapeSave save;
        ASSERT_TRUE(save._Save(para.get()));
        EXPECT_EQ(save._GetRunCount(), kRuns);
        EXPECT_EQ(table.refs[kRuns], 2);
        CPlvCharShapeSave moved(std::move(save));
        EXPECT_EQ(moved._GetRunCount(), kRuns);
    }
    EXPECT_EQ(table.refs, before);
}

TEST_F(FormatSaveTest, RangeTagsOfOneTypeComeBack)
{
    Build(20, 21);
    const uint32_t bold = CKwzRangeTagBuf::_MakeTag(5, 1);
    const uint32_t other = CKwzRangeTagBuf::_MakeTag(6, 2);
    ASSERT_TRUE(para->_SetRangeTag(2, 5, bold));
    ASSERT_TRUE(para->_SetRangeTag(8, 12, bold));
    ASSERT_TRUE(para->_SetRangeTag(0, 20, other));
    CPlvRangeTagShapeSave save;
    ASSERT_TRUE(save._Save(para.get(), 5));
    EXPECT_EQ(save._GetTagCount(), 2u);
    ASSERT_TRUE(para->_SetRangeTag(0, 20, CKwzRangeTagBuf::_MakeTag(5, 3)));
    ASSERT_TRUE(save._Restore(para.get(), 5));
    std::vector<Tag> tags = para->TagList();
    EXPECT_EQ(std::count(tags.begin(), tags.end(), Tag{2, 5, bold}), 1);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), Tag{8, 12, bold}), 1);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), Tag{0, 20, other}), 1);
    EXPECT_EQ(tags.size(), 3u);

    // Without tags of the type, restoring clears the type and keeps the others.
    CPlvRangeTagShapeSave none;
    ASSERT_TRUE(none._Save(para.get(), 7));
    EXPECT_EQ(none._GetTagCount(), 0u);
    ASSERT_TRUE(para->_SetRangeTag(1, 3, CKwzRangeTagBuf::_MakeTag(7, 1)));
    ASSERT_TRUE(none._Restore(para.get(), 7));
    tags = para->TagList();
    EXPECT_EQ(tags.size(), 3u);
    for (const Tag& tag : tags)
        EXPECT_NE(tag.tag >> 24, 7u);
}

}  // namespace
