// Undoing and redoing branch deletions and pasted branches through the real controller
// and undo manager.
#include "engine/undo/topic/CPlvUndoItemInsertDeleteTopic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "foundation/KwzCharClass.h"
#include "tests/engine/undo/support/MapUndoFixture.h"
#include "tests/support/PlvSmallStack.h"

namespace {

using InsertDeleteTopicTest = MapUndoTest;

TEST_F(InsertDeleteTopicTest, ADeletedBranchComesBackWholeAndGoesAgain)
{
    struct Case {
        const char* name;
        CPlvNeuron* topic;
        // The topic that stands where the branch was: the previous sibling, or the parent
        // of a first child.
        CPlvNeuron* anchor;
    };
    const Case cases[] = {
        {"first child with children", a, head},
        {"later sibling without children", c, b},
        {"first child without children", a1, a},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        Caret(one.topic);
        const std::string before = Shape();
        ASSERT_TRUE(Command([&] { return marker->_DeleteTopic(marker->_GetRange()->_GetTopicPos(), 1); }));
        const std::string after = Shape();
        EXPECT_FALSE(InMap(one.topic));
        auto* item = dynamic_cast<CPlvUndoItemInsertDeleteTopic*>(NewestItem());
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->_IsInsert());
        EXPECT_EQ(item->_GetHeldNeuron(), one.topic);

        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Shape(), before);
        EXPECT_EQ(CaretTopic(), one.topic);
        EXPECT_EQ(item->_GetHeldNeuron(), nullptr);
        ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Shape(), after);
        EXPECT_EQ(CaretTopic(), one.anchor);
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Shape(), before);
    }
    EXPECT_EQ(Children(a), (std::vector<CPlvNeuron*>{a1, a2}));
}

TEST_F(InsertDeleteTopicTest, UndoFailsAndChangesNothingWhenTheAnchorHasNoTopicInItsPlace)
{
    Caret(a2);
    ASSERT_TRUE(Command([&] { return marker->_DeleteTopic(marker->_GetRange()->_GetTopicPos(), 1); }));
    ASSERT_TRUE(UndoStep());
    // Behind the history's back, the topic after the anchor leaves: redo finds nothing
    // to take out.
    Undo().SuspendRecord(true);
    CPlvTopicPos2 at;
    at._GetNervePos()._Set(root, a2, 0);
    ASSERT_TRUE(marker->_DeleteTopicDirect(&at, 0, 1));
    Undo().SuspendRecord(false);
    const std::string before = Shape();
    EXPECT_FALSE(RedoStep());
    EXPECT_EQ(Shape(), before);
}

TEST_F(InsertDeleteTopicTest, APastedBranchLeavesOnUndoAndComesBackOnRedo)
{
    // A branch that entered the map as a paste does: in the map first, then recorded.
    CPlvNeuron* pasted = root->_InsertNewNeuron(b, 1, nullptr);
    CPlvNeuron* inner = Add(pasted);
    root->_UpdateLink();
    const std::string with = Shape();
    ASSERT_TRUE(Command([&] {
        IPlvUndoItemInsertDeleteTopic* item = PlvNewUndoItem(Undo(), PlvTopicUndoMaker::Get().newInsertDeleteTopic);
        if (item == nullptr || !item->_InitInsert(marker, CPlvNervePos(root, pasted, 0), nullptr))
            return false;
        return Undo().AddItem(item);
    }));
    ASSERT_TRUE(UndoStep());
    EXPECT_FALSE(InMap(pasted));
    EXPECT_FALSE(InMap(inner));
    EXPECT_EQ(Shape(), start);
    EXPECT_EQ(CaretTopic(), b);
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Shape(), with);
    EXPECT_EQ(CaretTopic(), pasted);
    // Undone once more, the sheet goes with the item holding the pasted branch.
    ASSERT_TRUE(UndoStep());
}

TEST_F(InsertDeleteTopicTest, ADeletionNeverUndoneFreesItsBranchHoweverDeep)
{
    // A chain below C deeper than the small stack would hold one frame per level for.
    CPlvNeuron* last = c;
    for (int level = 0; level < kPlvDeeperThanSmallStack; ++level) {
        auto* topic = new CPlvNeuron;
        ASSERT_TRUE(root->_GetTree()._Insert(nullptr, last, topic, 1));
        last = topic;
    }
    Caret(c);
    ASSERT_TRUE(Command([&] { return marker->_DeleteTopic(marker->_GetRange()->_GetTopicPos(), 1); }));
    auto* item = dynamic_cast<CPlvUndoItemInsertDeleteTopic*>(NewestItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->_GetHeldNeuron(), c);
    EXPECT_FALSE(InMap(last));
    // Emptying the history destroys the item, which frees the whole chain; the leak
    // checker sees any topic left behind.
    PlvOnSmallStack([&] { Undo().TrimSteps(-1); });
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(InsertDeleteTopicTest, ARelationshipIntoADeletedBranchComesBackWithIt)
{
    // C's relationship ends at A1, inside the branch of A.
    auto* relationship = new CPlvSomaRelationship;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), c, nullptr, relationship);
    relationship->_SetEndNeuronUUID(a1->_GetInstUUID());
    relationship->_SetItemID(PlvGenerateID() & PLVCTRL_ID_MASK);
    const uint32_t id = relationship->_GetItemID();
    root->_UpdateLink();
    Caret(a);
    ASSERT_TRUE(Command([&] { return marker->_DeleteTopic(marker->_GetRange()->_GetTopicPos(), 1); }));
    EXPECT_EQ(c->_GetSomaCount(0), 1) << "the relationship went with the branch it ended in";

    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Shape(), start);
    ASSERT_EQ(c->_GetSomaCount(0), 2);
    auto* back = dynamic_cast<CPlvSomaRelationship*>(c->_GetSomaAt(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->_GetItemID(), id);
    EXPECT_TRUE(back->_GetEndNeuronUUID() == a1->_GetInstUUID());
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(c->_GetSomaCount(0), 1);
    EXPECT_FALSE(InMap(a));
}

}  // namespace
