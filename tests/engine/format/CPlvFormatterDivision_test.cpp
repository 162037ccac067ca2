#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/format/support/PagedList.h"

namespace {

class DivisionTest : public PagedFixture {
protected:
    void SetUp() override
    {
        PagedFixture::SetUp();
        ASSERT_TRUE(def._InitCtrl(nullptr, nullptr));
    }
    // The formatter at the top of page 0 with the test's definition.
    void AtPage()
    {
        list.m_colDef = &def;
        formatter._SetList(&list);
        formatter._SetNerve(&map.nerve);
        formatter.m_requestFlags = PLVREQ_MULTI_PAGE;
        ASSERT_TRUE(formatter._StartFormatting(0));
        ASSERT_TRUE(formatter._BeginPage(false));
    }

    CPlvColDef def;
};

// A definition of several columns mirrors them on every page with layout 1 and only on
// even page numbers with layout 2; a single column never.
TEST_F(DivisionTest, MirroringByLayoutAndPageNumber)
{
    struct Case {
        uint32_t count;
        uint32_t layout;
        int32_t pageNumber;
        bool mirrored;
    };
    const Case cases[] = {
        {2, PLVCOLDEF_LAYOUT_LEFT, 2, false},  {2, PLVCOLDEF_LAYOUT_RIGHT, 1, true},
        {2, PLVCOLDEF_LAYOUT_RIGHT, 2, true},  {2, PLVCOLDEF_LAYOUT_MIRROR, 1, false},
        {2, PLVCOLDEF_LAYOUT_MIRROR, 2, true}, {1, PLVCOLDEF_LAYOUT_RIGHT, 2, false},
    };
    Texts({L"abcd"});
    for (const Case& c : cases) {
        ASSERT_TRUE(def._SetCount(c.count));
        def._SetLayout(c.layout);
        ASSERT_NO_FATAL_FAILURE(AtPage());
        formatter.m_pageNumber = c.pageNumber;
        ASSERT_TRUE(formatter._BeginDivision());
        EXPECT_EQ(formatter.m_colDes->_GetDivFlag(0), c.mirrored)
            << "count " << c.count << " layout " << c.layout << " page " << c.pageNumber;
    }
}

// A run resumed at a later page mirrors its pages as the full run did: even-numbered
// pages stay even however the run was started.
TEST_F(DivisionTest, ResumedRunMirrorsLikeAFullRun)
{
    std::wstring text;
    for (int i = 0; i < 240; ++i)
        text += L"abcd ";
    Texts({text});
    ASSERT_TRUE(def._SetCount(2));
    def._SetLayout(PLVCOLDEF_LAYOUT_MIRROR);
    list.m_colDef = &def;
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    auto mirrors = [&] {
        std::vector<bool> flags;
        for (uint32_t page = 0; page < list._GetColDesCount(); ++page)
            flags.push_back(list._GetColDes(page)->_GetDivFlag(0));
        return flags;
    };
    const std::vector<bool> full = mirrors();
    ASSERT_GE(full.size(), 4u);
    for (uint32_t from : {1u, 2u, 3u}) {
        ASSERT_TRUE(formatter._StartFormatting(from)) << from;
        ASSERT_EQ(formatter._Paginate(true), PLVPAGE_END) << from;
        EXPECT_EQ(mirrors(), full) << "resumed at page " << from;
    }
}

// A page holds at most 255 divisions: the 256th is refused before anything is sized.
TEST_F(DivisionTest, AtMost255Divisions)
{
    Texts({L"abcd"});
    ASSERT_NO_FATAL_FAILURE(AtPage());
    formatter.m_divIndex = 254;
    EXPECT_TRUE(formatter._BeginDivision());
    formatter.m_divIndex = 255;
    EXPECT_FALSE(formatter._BeginDivision());
    EXPECT_EQ(formatter.m_colDes->_GetDivCount(), 255u);
}

// The text before a division break is balanced over the division's newspaper columns:
// the columns come out about equally high instead of the first one filled.
TEST_F(DivisionTest, BalancedColumnsBeforeADivisionBreak)
{
    std::wstring text;
    for (int i = 0; i < 60; ++i)
        text += L"abcd ";
    Texts({text, L"after the break"});
    list._GetHeadPara()->_GetNext()->_SetBreak(PLVPARABREAK_SECTION);
    list.m_width = 8000;
    list.m_height = 40000;
    ASSERT_TRUE(def._SetCount(2));
    list.m_colDef = &def;
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    const CPlvColDes* page = list._GetColDes(0);
    ASSERT_GE(page->_GetDivCount(), 2u);
    const int32_t left = page->_GetColLayout(0, 0).m_nExtent;
    const int32_t right = page->_GetColLayout(0, 1).m_nExtent;
    EXPECT_GT(right, 0);
    // Within one balancing step of each other.
    EXPECT_LE(std::abs(left - right), 1000 + 1200);
    // The next division starts below the balanced one.
    EXPECT_EQ(page->_GetColLayout(1, 0).m_start._GetPara(), list._GetHeadPara()->_GetNext());
}

}  // namespace
