#include <gtest/gtest.h>

#include "tests/engine/format/support/PagedList.h"

namespace {

class PageLoopTest : public PagedFixture {};

// Twelve lines of twenty characters in a column 2000 wide; the page holds a few.
std::vector<std::wstring> LongText()
{
    std::wstring text;
    for (int i = 0; i < 60; ++i)
        text += L"abcd ";
    return {text};
}

TEST_F(PageLoopTest, MultiPageRunFillsPagesInOrder)
{
    Texts(LongText());
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    const auto pages = Pages();
    ASSERT_GT(pages.size(), 1u);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_GT(pages[i].extent, 0) << i;
        EXPECT_LE(pages[i].extent, list.m_height) << i;
        if (i > 0) {
            // Each page starts where the one before ended.
            EXPECT_EQ(pages[i].startPara, pages[i - 1].endPara) << i;
            EXPECT_EQ(pages[i].start, pages[i - 1].end) << i;
        }
    }
    EXPECT_EQ(pages.front().start, 0u);
    EXPECT_EQ(pages.back().end, list._GetHeadPara()->_GetCharCount());
    EXPECT_FALSE(list._HasInvalidPage());
}

TEST_F(PageLoopTest, WithoutMultiPageFlagTheListIsOnePage)
{
    Texts(LongText());
    ASSERT_EQ(Run(0), PLVPAGE_END);
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_FALSE(list._HasInvalidPage());
}

}  // namespace
