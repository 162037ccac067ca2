#include <gtest/gtest.h>

#include "engine/format/PlvFormatting.h"
#include "tests/engine/format/support/PagedList.h"

namespace {

std::vector<std::wstring> Paragraphs(int count)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(L"abcd abcd abcd abcd abcd abcd abcd abcd");
    return texts;
}

class FormattingTest : public PagedFixture {
protected:
    void SetUp() override
    {
        PagedFixture::SetUp();
        owner.m_nerve = &map.nerve;
        PlvFormatterCache::_Release(nullptr);
    }
    void TearDown() override { PlvFormatterCache::_Release(nullptr); }
};

// The answers of the list entry: failure when only asking with work due (nothing laid
// out), the target code when stopped at a page, "nothing due" once laid out, even when
// only asking.
TEST_F(FormattingTest, ListEntryAnswers)
{
    Texts(Paragraphs(12));
    EXPECT_EQ(PlvDoListFormatting(&list, PLVREQ_MULTI_PAGE | PLVREQ_ASK_ONLY, 0, nullptr, nullptr), -1);
    EXPECT_EQ(list._GetColDesCount(), 0u);

    EXPECT_EQ(PlvDoListFormatting(&list, PLVREQ_MULTI_PAGE, 0, nullptr, nullptr), 2);
    EXPECT_EQ(list._GetColDesCount(), 1u);
    EXPECT_TRUE(list._HasInvalidPage());
    // A borrowed formatter's stop leaves the list not suspended.
    EXPECT_FALSE(list._HasSuspendedPagination());

    EXPECT_EQ(PlvDoListFormatting(&list, PLVREQ_MULTI_PAGE, PLVTARGET_NONE, nullptr, nullptr), 1);
    const uint32_t pages = list._GetColDesCount();
    EXPECT_GT(pages, 2u);
    EXPECT_FALSE(list._HasInvalidPage());
    EXPECT_EQ(PlvDoListFormatting(&list, PLVREQ_ASK_ONLY, 0, nullptr, nullptr), 1);
    EXPECT_EQ(list._GetColDesCount(), pages);
}

// Paginating up to a page answers whether the list has that page; -1 asks for all.
TEST_F(FormattingTest, PaginateToAnswersWhetherThePageExists)
{
    Texts(Paragraphs(12));
    EXPECT_TRUE(PlvDoPaginateTo(&list, PLVTARGET_NONE, nullptr, nullptr, 0, 0));
    const uint32_t pages = list._GetColDesCount();
    ASSERT_GT(pages, 1u);
    EXPECT_TRUE(PlvDoPaginateTo(&list, pages - 1, nullptr, nullptr, 0, 0));
    EXPECT_FALSE(PlvDoPaginateTo(&list, pages, nullptr, nullptr, 0, 0));
}

// A list laid out by a formatter that last served another list, which it stopped at a
// target, starts from its own first paragraph.
TEST_F(FormattingTest, NextListDoesNotStartFromAnotherListsState)
{
    PagedList other;
    TestOwner otherOwner;
    otherOwner.m_nerve = &map.nerve;
    other._Init(nullptr, &otherOwner);
    CKwzPara* para = other._GetHeadPara();
    for (int i = 0; i < 200; ++i) {
        const wchar_t cell[2] = {i % 5 == 4 ? L' ' : L'x', 0};
        para->_InsertText(para->_GetCharCount() - 1, 1, cell, false);
    }
    other._UpdateParaInfo();
    other._ResetPagination(0);
    ASSERT_EQ(PlvDoListFormatting(&other, PLVREQ_MULTI_PAGE, 0, nullptr, nullptr), 2);

    Texts(Paragraphs(3));
    ASSERT_EQ(PlvDoListFormatting(&list, PLVREQ_MULTI_PAGE, PLVTARGET_NONE, nullptr, nullptr), 1);
    const auto pages = Pages();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(list._GetColDes(0)->_GetColLayout(0, 0).m_start._GetPara(), list._GetHeadPara());
    EXPECT_EQ(list._GetColDes(list._GetColDesCount() - 1)->_GetColLayout(0, 0).m_end._GetPara(),
              list._GetHeadPara()->_GetPrev());
    other._ReleaseList(nullptr);
}

}  // namespace
