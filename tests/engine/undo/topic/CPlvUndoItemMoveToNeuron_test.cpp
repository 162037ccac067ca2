// Undoing and redoing topic moves and swaps through the real controller and undo
// manager, merged within one command.
#include "engine/undo/topic/CPlvUndoItemMoveToNeuron.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/undo/topic/CPlvUndoItemSwapTopic.h"
#include "tests/engine/undo/support/MapUndoFixture.h"

namespace {

using MoveTopicTest = MapUndoTest;

// Topics are moved and swapped through the controller, and the map's shape as text is compared
// before the command, after undo and after redo. Changes made in one command gather as records of
// a single item, which has to take them back from last to first. Further tests cover a move that
// also changes the topic's kind, and a topic whose ID no longer matches, where the step must fail.
TEST_F(MoveTopicTest, MovesOfOneCommandAreOneItemUndoneLastFirst)
{
    // Each later move depends on the earlier: undone in any other order, A1 would not
    // find its old place after A2.
    ASSERT_TRUE(GroupCommand([&] {
        // The target comes first and the moved topic second: A2 goes under C, A1 goes after A2,
        // and B goes before A.
        return marker->_DoMoveTopic(c, a2, PLV_MOVETOPIC_FIRST_CHILD, -1) &&
               marker->_DoMoveTopic(a2, a1, PLV_MOVETOPIC_AFTER, -1) &&
               marker->_DoMoveTopic(a, b, PLV_MOVETOPIC_BEFORE, -1);
    }));
    const std::string after = Shape();
    auto* item = dynamic_cast<CPlvUndoItemMoveToNeuron*>(LastItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->_GetRecords().size(), 3u);
    EXPECT_EQ(Undo().GetUndoCount(), 1);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Shape(), start);
        ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Shape(), after);
    }
    EXPECT_EQ(Children(c), (std::vector<CPlvNeuron*>{a2, a1}));
}

TEST_F(MoveTopicTest, AMoveThatChangedTheKindIsUndoneToTheOldKindAndLook)
{
    // Inserted directly, not through a command, so the callout is part of the map that the undo
    // must restore.
    CPlvNeuron* callout = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_CALLOUT, nullptr);
    root->_UpdateLink();
    struct Case {
        const char* name;
        CPlvNeuron* moved;
        CPlvNeuron* target;
        int type;
        int newKind;
    };
    const Case cases[] = {
        {"to floating", b, head, PLV_MOVETOPIC_FIRST_CHILD, static_cast<int>(PLVNEURON_KIND_FLOATING)},
        {"callout to ordinary", callout, a, PLV_MOVETOPIC_LAST_CHILD, static_cast<int>(PLVNEURON_KIND_TOPIC)},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        // Recognisable values given before the move, so that a restored look can be told from the
        // one written after it.
        one.moved->_SetGrowthDir(0x0201);
        one.moved->_SetTopicMasterInfo(0x00070003);
        const uint32_t kind = one.moved->_GetKindNeuron();
        const uint32_t catalog = one.moved->_GetNeuronCatalog();
        const std::string before = Shape();
        ASSERT_TRUE(Command([&] { return marker->_DoMoveTopic(one.target, one.moved, one.type, one.newKind); }));
        // Without this change of kind, the checks after the undo would prove nothing.
        ASSERT_EQ(one.moved->_GetKindNeuron(), static_cast<uint32_t>(one.newKind));
        // What the new place gives the topic.
        one.moved->_SetGrowthDir(0x0105);
        // Written after the command has ended. Undo must replace these with the values recorded at
        // the move, for example growth direction 0x0105 with 0x0201.
        one.moved->_SetTopicMasterInfo(0);
        one.moved->_SetNeuronCatalog(1);
        const std::string after = Shape();

        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Shape(), before);
        EXPECT_EQ(one.moved->_GetKindNeuron(), kind);
        EXPECT_EQ(one.moved->_GetGrowthDir(), 0x0201u);
        EXPECT_EQ(one.moved->_GetTopicMasterInfo(), 0x00070003u);
        // The catalog is compared only for a topic that was a callout before the move.
        if (kind == PLVNEURON_KIND_CALLOUT) {
            EXPECT_EQ(one.moved->_GetNeuronCatalog(), catalog);
        }
        ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Shape(), after);
        // Both cases share one map, so the move is taken back before the next case starts.
        ASSERT_TRUE(UndoStep());
    }
}

TEST_F(MoveTopicTest, AMovedTopicThatCannotBeFoundFailsTheStep)
{
    ASSERT_TRUE(Command([&] { return marker->_DoMoveTopic(c, a1, PLV_MOVETOPIC_LAST_CHILD, -1); }));
    // The topic now carries another ID than at the time of the move, so the undo fails and A1
    // stays under C.
    a1->_SetInstUUID(_GUID{0x5EED, 1, 2, {3}});
    EXPECT_FALSE(UndoStep());
    EXPECT_EQ(a1->_GetParentNeuron(), c);
}

using SwapTopicTest = MapUndoTest;

TEST_F(SwapTopicTest, SwapsOfOneCommandAreUndoneInReverse)
{
    // A with B, then A with C: undone in the order made, A would end between B and C.
    ASSERT_TRUE(GroupCommand([&] { return marker->_DoSwapTopic(a, b) && marker->_DoSwapTopic(a, c); }));
    // From A, B, C the first swap gives B, A, C and the second B, C, A. Undo swaps A with C, then
    // A with B, which leads back to A, B, C.
    EXPECT_EQ(Children(head), (std::vector<CPlvNeuron*>{b, c, a}));
    auto* item = dynamic_cast<CPlvUndoItemSwapTopic*>(LastItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->_GetPairs().size(), 2u);
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Shape(), start);
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Children(head), (std::vector<CPlvNeuron*>{b, c, a}));
}

}  // namespace
