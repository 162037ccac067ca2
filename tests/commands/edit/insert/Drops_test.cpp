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

// A topic's box where the map is laid out.
CKwzRect DropsBoxOf(CPlvNeuron* topic)
{
    return topic->_GetNeuronBoundRect_Lock(0) + topic->_GetOffset(0);
}

// A new topic drawn out of a topic and laid out with the map lies over no other topic:
// beside the sibling it was dropped next to, beside the topic it was dropped on as its
// child, and, drawn into open space, where it was dropped, unless the room made for it
// sent its parent over to the other side of the map: it then stands beside its parent.
TEST(Drops, ANewTopicDrawnOutOfATopicLiesOverNoOtherTopic)
{
    struct Case {
        const char* name;
        const wchar_t* target;
        int32_t side;
        const wchar_t* parent;
        // Drawn into open space beside the target (else dropped on its title); whether it
        // stays where it was dropped.
        bool open;
        bool stays;
    };
    const Case cases[] = {
        {"before B", L"B", PLVDRAGSIDE_BEFORE, L"Central", false, false},
        {"after B", L"B", PLVDRAGSIDE_AFTER, L"Central", false, false},
        {"on B's title", L"B", PLVDRAGSIDE_CHILD, L"B", false, false},
        {"beside A", L"A", PLVDRAGSIDE_CHILD_AT, L"A", true, true},
        // Five main topics: a child of the third on the right sends it to the left.
        {"beside C", L"C", PLVDRAGSIDE_CHILD_AT, L"C", true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CommandWorld world(L"Central\n\tA\n\tB\n\tC\n\tD\n\tE");
        world.LayOut();
        CPlvTopicDraggerMotion* dragger = PlvGetTopicDraggerMotion();
        ASSERT_NE(dragger, nullptr);
        dragger->_SetPresentView(dynamic_cast<CPlvView*>(world.view));
        CPlvNeuron* target = world.Topic(test.target);
        const CKwzRect box = DropsBoxOf(target);
        const CKwzPoint point = test.open ? CKwzPoint(box.right + 4000, box.top + 6000)
                                          : CKwzPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        world.Caret(target);
        dragger->_SetStartTarget(target);
        dragger->_SetTarget(target);
        dragger->_SetDragSide(test.side);
        dragger->_SetNewTopicPoint(point);
        ASSERT_TRUE(dragger->_DropNewTopic(tagPOINT{0, 0}));
        dragger->_SetTarget(nullptr);
        dragger->_SetStartTarget(nullptr);
        world.LayOut();

        CPlvNeuron* made = world.Topic(L"");
        ASSERT_NE(made, nullptr);
        CPlvNeuron* parent = made->_GetParentNeuron();
        EXPECT_EQ(parent, world.Topic(test.parent));
        const CKwzRect place = DropsBoxOf(made);
        for (const std::wstring other : {L"Central", L"A", L"B", L"C", L"D", L"E"}) {
            const CKwzRect under = DropsBoxOf(world.Topic(other));
            EXPECT_FALSE(under.left < place.right && place.left < under.right && under.top < place.bottom &&
                         place.top < under.bottom)
                << "over " << testing::PrintToString(other);
        }
        if (test.stays) {
            EXPECT_EQ(CKwzPoint(place.left, (place.top + place.bottom) / 2), point);
        } else if (parent != world.Central()) {
            const CKwzRect beside = DropsBoxOf(parent);
            EXPECT_TRUE(parent->_GetMappingGrowthSide() == 1 ? place.right <= beside.left : place.left >= beside.right)
                << "the new topic stands on the side its parent grows to";
        }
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
