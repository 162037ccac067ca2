// A typed change laid out again in place: the lines before the change keep their layout.
#include "engine/format/CPlvTextUpdate.h"

#include <gtest/gtest.h>

#include "tests/engine/format/support/FormatFixture.h"

namespace {

class TextUpdateTest : public FormatFixture {};

TEST_F(TextUpdateTest, OnlyTheLinesFromTheChangeAreLaidOutAgain)
{
    CPlvPara* para = Para(L"aaaa bbbb cccc dddd eeee");
    Break(para, 500);
    ASSERT_GE(para->_GetLineCount(), 4u);
    ASSERT_TRUE(para->_IsLayoutComplete());
    const uint32_t at = para->_GetLineStart(3) + 1;
    const CPlvListPos pos(&list, para, at);

    CPlvTextUpdate refused;
    ASSERT_TRUE(refused._Prepare(pos, 0, 1));
    refused._Finish(false);
    EXPECT_TRUE(para->_IsLayoutComplete()) << "a change that was not made leaves the layout";

    CPlvTextUpdate update;
    ASSERT_TRUE(update._Prepare(pos, 0, 1));
    const uint32_t cell = 'x';
    ASSERT_TRUE(list._ReplaceText(pos, 0, &cell, 1, nullptr));
    update._Finish(true);
    EXPECT_FALSE(para->_IsLayoutComplete());
    EXPECT_GE(para->_GetInvalidPos(), para->_GetLineStart(1)) << "the first lines stay laid out";
    EXPECT_LE(para->_GetInvalidPos(), at);

    CPlvTextUpdate nowhere;
    EXPECT_FALSE(nowhere._Prepare(CPlvListPos(), 0, 1));
}

}  // namespace
