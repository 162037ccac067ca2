// The fast-path tests of typing: plain runs and plain typed text.
#include "engine/format/PlvPlainText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/list/CPlvListPos.h"
#include "tests/engine/format/support/FormatFixture.h"

namespace {

class PlainTextTest : public FormatFixture {};

TEST_F(PlainTextTest, PlainRunsHoldNoControlsAndOneShape)
{
    CPlvPara* para = Para(L"ab\tcd");
    // Cells: a 0, b 1, the tab 2-9, c 10, d 11, the end 12.
    const struct {
        uint32_t at, count;
        bool sameShape, plain;
    } cases[] = {
        {0, 2, false, true}, {0, 3, false, false}, {10, 2, true, true}, {10, 3, false, false}, {11, 5, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(_IsPlainTextRun(CPlvListPos(&list, para, c.at), c.count, c.sameShape), c.plain)
            << c.at << "+" << c.count;
    CPlvCharShape bold;
    bold._Init(0);
    bold._SetHeight(2000);
    ASSERT_TRUE(para->_SetCharShape(11, 12, bold));
    EXPECT_FALSE(_IsPlainTextRun(CPlvListPos(&list, para, 10), 2, true));
    EXPECT_TRUE(_IsPlainTextRun(CPlvListPos(&list, para, 10), 2, false));
}

TEST_F(PlainTextTest, PlainTypedText)
{
    const std::wstring long128(128, L'x');
    EXPECT_TRUE(PlvIsPlainText(long128.c_str(), 128));
    EXPECT_FALSE(PlvIsPlainText((long128 + L"x").c_str(), 129));
    EXPECT_FALSE(PlvIsPlainText(L"a\tb", 3));
    EXPECT_TRUE(PlvIsPlainText(L"", 0));
}

TEST_F(PlainTextTest, ParagraphOfOneAnchoredShape)
{
    // The list owns the shape once it stands in the text.
    auto* shape = new CPlvGenShapeObject;
    ASSERT_TRUE(shape->_InitCtrl(nullptr, nullptr));
    shape->_SetVertRelTo(PLVSO_VREL_PARA);
    CPlvPara* para = Para(L"");
    ASSERT_TRUE(list._InsertCtrlEx(para, 0, shape));
    EXPECT_TRUE(PlvIsParaShapeOnly(&list, para, shape));
    // Positioned on the page, or flowing with the text and allowed to overlap: no.
    shape->_SetVertRelTo(0);
    EXPECT_FALSE(PlvIsParaShapeOnly(&list, para, shape));
    shape->_SetVertRelTo(PLVSO_VREL_PARA);
    // Any character makes the paragraph more than the shape.
    para->_InsertText(para->_GetCharCount() - 1, 1, L"x", false);
    EXPECT_FALSE(PlvIsParaShapeOnly(&list, para, shape));
}

}  // namespace
