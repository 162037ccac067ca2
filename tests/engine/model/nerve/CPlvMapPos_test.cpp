/*
 * Checks that a map position keeps a caret's place in the tree and in the text, and how it derives
 * the position to draw at. A caret marked as standing at a line end is drawn one cell back.
 */
#include "engine/model/nerve/CPlvMapPos.h"

#include <gtest/gtest.h>

#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

class MapPosTest : public ::testing::Test, public TopicMap {};

TEST_F(MapPosTest, KeepsTheCaretWithCharEndAndDrawsItOneCellBack)
{
    ParaShapeEnv env;
    TestList text;
    FillList(text, nullptr, L"abc");
    CPlvNeuron* a = Add(head, 2, "A");

    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(&nerve, a, 0);
    caret._GetListPos()._Set(&text, text._GetHeadPara(), 2);
    caret._GetListPos()._SetCharEnd(true);

    CPlvMapPos pos;
    pos._Set(caret);
    EXPECT_EQ(pos._GetNervePos(), caret._GetNervePos());
    EXPECT_EQ(pos._GetCaretPos(), caret._GetListPos()) << "char end travels with the caret";

    CPlvNervePos tree;
    CPlvListPos drawn;
    EXPECT_TRUE(pos._GetVirtualPos(tree, drawn));
    EXPECT_EQ(tree, caret._GetNervePos());
    EXPECT_EQ(drawn._GetPos(), 1u) << "a caret at a line end is drawn against the cell before";

    // The getter gives access to the stored caret itself, so this changes pos. With the mark gone
    // the answer is false, but both outputs are still filled, with the caret's own cell 2.
    pos._GetCaretPos()._SetCharEnd(false);
    EXPECT_FALSE(pos._GetVirtualPos(tree, drawn));
    EXPECT_EQ(drawn._GetPos(), 2u);

    pos._Clear();
    EXPECT_TRUE(pos._GetNervePos()._IsNull());
    EXPECT_TRUE(pos._GetCaretPos()._IsNull());
    EXPECT_FALSE(pos._GetCaretPos()._GetCharEnd());
}

}  // namespace
