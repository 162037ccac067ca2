// The page setup: the default page, the content area of odd and even pages by gutter
// type and text direction, and the page layout record.
#include "engine/model/geometry/CPlvPageDef.h"

#include <gtest/gtest.h>

#include "engine/text/list/PLVPGLO.h"

namespace {

// Margins 1000 (left), 500 (right), 300 (top), 400 (bottom), header 50, footer 60 and a
// gutter of 200 on the default paper.
CPlvPageDef Page(uint32_t gutterType, uint16_t textFlags)
{
    CPlvPageDef page;
    page._Reset();
    page._SetLeftMargin(1000);
    page._SetRightMargin(500);
    page._SetTopMargin(300);
    page._SetBottomMargin(400);
    page._SetHeaderLen(50);
    page._SetFooterLen(60);
    page._SetGutterLen(200);
    page._SetGutterType(gutterType);
    page._SetTextVerticalFlag(textFlags);
    return page;
}

}  // namespace

TEST(CPlvPageDef, ResetGivesTheDefaultPaperAsContent)
{
    CPlvPageDef page;
    int32_t width = -1;
    int32_t height = -1;
    // Until _Reset runs, the page has no paper and its content is 0 by 0; the -1 start values show
    // that the call wrote the zeros.
    page._GetContentSize(1, &width, &height, nullptr, false);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    page._Reset();
    for (int32_t number : {1, 2}) {
        page._GetContentSize(number, &width, &height, nullptr, true);
        EXPECT_EQ(width, 119055);
        EXPECT_EQ(height, 84189);
    }
    // 3 reads back as 1, and the flag swaps the two paper sides.
    page._SetLandscape(3);
    EXPECT_EQ(page.GetLandscape(), 1u);
    page._GetContentSize(1, &width, &height, nullptr, false);
    EXPECT_EQ(width, 84189);
    EXPECT_EQ(height, 119055);
    // Either output may be null; the other is still filled.
    CPlvPageDef::_GetDefaultPaperSize(&width, nullptr);
    CPlvPageDef::_GetDefaultPaperSize(nullptr, &height);
    EXPECT_EQ(width, 119055);
    EXPECT_EQ(height, 84189);
}

TEST(CPlvPageDef, MarginsByGutterTypeAndTextDirection)
{
    // Text flags: 0x2 vertical text, 0x12 vertical with the width-head bit.
    const struct {
        // Horizontal text: left is 1000 + 200 gutter, top 300 + 50 header, bottom 400 + 60 footer.
        // Type 1 swaps left and right on even pages (500 and 1200); type 2 puts the gutter at the
        // top of odd pages (550) and the bottom of even ones (660). With 0x2 the margins turn:
        // left comes from bottom (400 + 200 gutter), right from top (300), top from left (1000 +
        // 50) and bottom from right (500 + 60).
        const char* name;
        uint32_t gutterType;
        uint16_t textFlags;
        // Page 0 counts as even.
        int32_t page;
        // With 0x12 header and footer go to the sides: left is 400 + 60 + 200 = 660, right 300 +
        // 50 = 350. On even mirrored pages only the gutter changes side (460 and 550), whereas 0x2
        // swaps the margins too (300 and 400 + 200).
        int32_t left, right, top, bottom;
    } cases[] = {
        {"plain odd", 0, 0, 1, 1200, 500, 350, 460},
        {"plain even", 0, 0, 2, 1200, 500, 350, 460},
        {"mirrored odd", 1, 0, 1, 1200, 500, 350, 460},
        {"mirrored even", 1, 0, 2, 500, 1200, 350, 460},
        {"top-bottom odd", 2, 0, 1, 1000, 500, 550, 460},
        {"top-bottom even", 2, 0, 2, 1000, 500, 350, 660},
        {"type 3 as type 0", 3, 0, 2, 1200, 500, 350, 460},
        {"vertical odd", 0, 0x2, 1, 600, 300, 1050, 560},
        {"vertical mirrored even", 1, 0x2, 2, 300, 600, 1050, 560},
        {"vertical top-bottom odd", 2, 0x2, 1, 400, 300, 1250, 560},
        {"vertical top-bottom even", 2, 0x2, 0, 400, 300, 1050, 760},
        {"width-head odd", 0, 0x12, 1, 660, 350, 1000, 500},
        {"width-head mirrored even", 1, 0x12, 2, 460, 550, 1000, 500},
        {"width-head top-bottom even", 2, 0x12, 2, 460, 350, 1000, 700},
    };
    for (const auto& row : cases) {
        const CPlvPageDef page = Page(row.gutterType, row.textFlags);
        int32_t margins[4] = {};
        int32_t width = 0;
        int32_t height = 0;
        page._GetContentSize(row.page, &width, &height, margins, false);
        EXPECT_EQ(margins[PLVPAGE_LEFT], row.left) << row.name;
        EXPECT_EQ(margins[PLVPAGE_RIGHT], row.right) << row.name;
        EXPECT_EQ(margins[PLVPAGE_TOP], row.top) << row.name;
        EXPECT_EQ(margins[PLVPAGE_BOTTOM], row.bottom) << row.name;
        EXPECT_EQ(width, 119055 - row.left - row.right) << row.name;
        EXPECT_EQ(height, 84189 - row.top - row.bottom) << row.name;
    }
}

TEST(CPlvPageDef, PageLayoutTotalsAreThePaperPlusWhatTheLayoutAdds)
{
    CPlvPageDef page = Page(1, 0);
    page._SetLandscape(1);
    PLVPGLO layout;
    ASSERT_TRUE(page._GetPageLayout(2, &layout, false));
    // Page 2 is even and mirrored, so left is 500 and right 1000 + 200: together 1700 off the
    // landscape width.
    EXPECT_EQ(layout.m_nContentWidth, 84189 - 1700);
    EXPECT_EQ(layout.m_margins[PLVPAGE_LEFT], 500);
    EXPECT_EQ(layout.m_nPaperWidth, 84189);
    EXPECT_EQ(layout.m_nPaperHeight, 119055);

    // The extras count in both content and paper size, and a negative one shrinks the page.
    page._SetSecondaryWidth(70);
    page._SetSecondaryHeight(-30);
    ASSERT_TRUE(page._GetPageLayout(2, &layout, true));
    EXPECT_EQ(layout.m_nContentWidth, 84189 - 1700 + 70);
    EXPECT_EQ(layout.m_nPaperWidth, 84189 + 70);
    EXPECT_EQ(layout.m_nPaperHeight, 119055 - 30);
    EXPECT_FALSE(page._GetPageLayout(1, nullptr, true));

    // Margins wider than the paper are not clamped.
    page._SetLeftMargin(200000);
    // Left is 200000 + 200 and right 500 on a width of 84189, so users of the layout must expect a
    // negative content width.
    ASSERT_TRUE(page._GetPageLayout(1, &layout, false));
    EXPECT_LT(layout.m_nContentWidth, 0);
}
