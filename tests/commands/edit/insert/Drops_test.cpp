// The pointer motions' drops that make a new topic run the insertion commands: a new topic
// dropped by the topic dragger and a picture dragged beside a topic each insert through the
// command table, one undo step each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvSomaDraggerMotion.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

using Titles = std::vector<std::wstring>;

TEST(Drops, ANewTopicDroppedNextToATopicIsInsertedByCommand)
{
    struct Case {
        const char* name;
        int32_t side;
        Titles children;
    };
    const Case cases[] = {
        {"after", PLVDRAGSIDE_AFTER, {L"A", L"B", L"", L"C"}},
        {"before", PLVDRAGSIDE_BEFORE, {L"A", L"", L"B", L"C"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CommandWorld world;
        CPlvTopicDraggerMotion* dragger = PlvGetTopicDraggerMotion();
        ASSERT_NE(dragger, nullptr);
        auto* view = dynamic_cast<CPlvView*>(world.view);
        dragger->_SetPresentView(view);
        world.Caret(world.Topic(L"B"));
        dragger->_SetStartTarget(world.Topic(L"B"));
        dragger->_SetTarget(world.Topic(L"B"));
        dragger->_SetDragSide(test.side);
        const PlvSavedForm before = world.Saved();
        ASSERT_TRUE(dragger->_DropNewTopic(tagPOINT{0, 0}));
        EXPECT_EQ(CommandWorld::Children(world.Central()), test.children);
        EXPECT_EQ(world.UndoCount(), 1);
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
        dragger->_SetTarget(nullptr);
        dragger->_SetStartTarget(nullptr);
    }
}

TEST(Drops, APictureDraggedBesideATopicMakesItsTopicByCommand)
{
    struct Case {
        const char* name;
        uint32_t command;
        const wchar_t* parent;
        Titles children;
    };
    const Case cases[] = {
        {"after", PLVAXON_INSERT_TOPIC, L"Central", {L"A", L"B", L"", L"C"}},
        {"before", PLVAXON_INSERT_TOPIC_BEFORE, L"Central", {L"A", L"", L"B", L"C"}},
        {"child", PLVAXON_INSERT_SUBTOPIC, L"B", {L""}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CommandWorld world;
        CPlvSomaDraggerMotion* dragger = PlvGetSomaDraggerMotion();
        ASSERT_NE(dragger, nullptr);
        dragger->_SetPresentView(dynamic_cast<CPlvView*>(world.view));
        ASSERT_TRUE(dragger->_InsertTopicByCommand(world.Topic(L"B"), test.command));
        EXPECT_EQ(CommandWorld::Children(world.Topic(test.parent)), test.children);
        EXPECT_EQ(world.UndoCount(), 1);
    }
}

}  // namespace
