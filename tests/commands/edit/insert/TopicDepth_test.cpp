// The limit on how deep topics nest, through every way a topic is made or moved into a
// map: a chain of topics reaches one level above the deepest a topic may stand, and each
// way first takes a topic to that deepest level, then tries one level more. The second
// is refused before anything changes (no undo step either, and a step waiting to be
// redone still waits), and the view shows why. A way onto several targets takes a
// shallow one first: it too stays as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/commands/support/ClipboardWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// The title of the chain's topic at the level.
std::wstring DepthLevelTitle(int level)
{
    return L"L" + std::to_wstring(level);
}

// The chain from the central topic down to the level, beside a main topic "Y" with a
// child "Y1".
std::wstring DepthOutline(int deepest)
{
    std::wstring outline = L"Central\n\tY\n\t\tY1";
    for (int level = 1; level <= deepest; ++level)
        outline += L"\n" + std::wstring(static_cast<size_t>(level), L'\t') + DepthLevelTitle(level);
    return outline;
}

// The first relationship the topic holds; null without one.
CPlvSomaComponent* DepthRelationshipOf(CPlvNeuron* topic)
{
    for (int32_t i = 0; CPlvSomaComponent* item = topic->_GetSomaAt(i); ++i)
        if (item->_GetCtrlID() == PLVCTRLID_RELATIONSHIP)
            return item;
    return nullptr;
}

// The clipboard's content pasted by the command onto the target and "Y", selected in this
// order: the paste reaches "Y" first.
bool DepthPasteOntoTwo(ClipboardWorld& world, CPlvNeuron* at, uint32_t command)
{
    world.Select({at, world.Topic(L"Y")});
    return world.Run(command) == 1;
}

// A topic dropped by the topic dragger as the last child of the target.
bool DepthDrop(ClipboardWorld& world, CPlvNeuron* topic, CPlvNeuron* target)
{
    CPlvTopicDraggerMotion* dragger = PlvGetTopicDraggerMotion();
    dragger->_SetPresentView(dynamic_cast<CPlvView*>(world.view));
    world.Caret(topic);
    dragger->_SetDragTopics({topic});
    dragger->_SetStartTarget(topic);
    dragger->_SetTarget(target);
    dragger->_SetDragSide(PLVDRAGSIDE_CHILD);
    const bool dropped = dragger->_DropOnTarget(tagPOINT{0, 0});
    dragger->_SetTarget(nullptr);
    dragger->_SetStartTarget(nullptr);
    dragger->_SetDragTopics({});
    return dropped;
}

TEST(TopicDepth, EveryWayInReachesTheLimitAndIsRefusedOneLevelPast)
{
    // Each way acts on a topic of the chain: the first topic takes what the way makes or
    // moves to the deepest level a topic may have, the second one level past it.
    constexpr int kLimit = PLV_MAX_TOPIC_LEVEL;
    struct Case {
        const char* name;
        // The level of the chain's deepest topic, and the levels of the two topics acted on.
        int chain;
        int atLimit;
        int past;
        std::function<bool(ClipboardWorld&, CPlvNeuron*)> way;
        // What the way needs in the map, made once before it is taken: given the two topics.
        std::function<void(ClipboardWorld&, CPlvNeuron*, CPlvNeuron*)> setup = nullptr;
    };
    const auto move = [](ClipboardWorld& world, CPlvNeuron* at) {
        return world.marker->_MoveTopic(0, at, world.Topic(L"Y"), PLV_MOVETOPIC_LAST_CHILD);
    };
    const auto paste = [](ClipboardWorld& world, CPlvNeuron* at) {
        world.Caret(at);
        return world.Run(PLVAXON_EDIT_PASTE) == 1;
    };
    const Case cases[] = {
        {"subtopic by id", kLimit, kLimit - 1, kLimit,
         [](ClipboardWorld& world, CPlvNeuron* at) {
             world.Caret(at);
             return world.Run(PLVAXON_INSERT_SUBTOPIC) == 1;
         }},
        // The topic goes one level down below its new parent: the same one, twice.
        {"new parent by id", kLimit - 1, kLimit - 1, kLimit - 1,
         [](ClipboardWorld& world, CPlvNeuron* at) {
             world.Caret(at);
             return world.Run(PLVAXON_INSERT_PARENT_TOPIC) == 1;
         }},
        // "Y" and its child "Y1" go below the topic.
        {"move", kLimit, kLimit - 2, kLimit - 1, move},
        {"drag and drop", kLimit, kLimit - 2, kLimit - 1,
         // A drop moves what it can and answers for the gesture: the topic's place tells.
         [](ClipboardWorld& world, CPlvNeuron* at) {
             CPlvNeuron* dragged = world.Topic(L"Y");
             return DepthDrop(world, dragged, at) && dragged->_GetParentNeuron() == at;
         }},
        {"paste of a copied branch", kLimit, kLimit - 2, kLimit - 1,
         [paste](ClipboardWorld& world, CPlvNeuron* at) {
             world.Caret(world.Topic(L"Y"));
             return world.Run(PLVAXON_EDIT_COPY) == 1 && paste(world, at);
         }},
        {"outline paste", kLimit, kLimit - 2, kLimit - 1,
         [paste](ClipboardWorld& world, CPlvNeuron* at) {
             world.board.Offer(L"a\n\tb", nullptr);
             return paste(world, at);
         }},
        // Text of another program goes below the caret's topic alone, asked only once the
        // selection is recorded.
        {"outline paste with two topics selected", kLimit, kLimit - 2, kLimit - 1,
         [](ClipboardWorld& world, CPlvNeuron* at) {
             world.board.Offer(L"a\n\tb", nullptr);
             world.Select({world.Topic(L"Y"), at});
             return world.range->_GetNeuron() == at && world.Run(PLVAXON_EDIT_PASTE) == 1;
         }},
        // The copied branch becomes a callout of the topic, one level below it.
        {"callout paste", kLimit, kLimit - 2, kLimit - 1,
         [](ClipboardWorld& world, CPlvNeuron* at) {
             world.Caret(world.Topic(L"Y"));
             if (world.Run(PLVAXON_EDIT_COPY) != 1)
                 return false;
             world.Caret(at);
             return world.Run(PLVAXON_PASTE_CALLOUT) == 1 && CommandWorld::Children(at).size() == 2;
         }},
        {"lines pasted as subtopics", kLimit, kLimit - 1, kLimit,
         [](ClipboardWorld& world, CPlvNeuron* at) {
             world.board.Offer(L"a\nb", nullptr);
             world.Caret(at);
             return world.Run(PLVAXON_PASTE_MULTILINE_SUBTOPICS) == 1;
         }},
        // "Y" would take its subtopics too: refused, it takes none.
        {"lines pasted as subtopics of two topics", kLimit, kLimit - 1, kLimit,
         [](ClipboardWorld& world, CPlvNeuron* at) {
             world.board.Offer(L"a\nb", nullptr);
             world.Select({world.Topic(L"Y"), at});
             return world.Run(PLVAXON_PASTE_MULTILINE_SUBTOPICS) == 1;
         }},
        // Refused, "Y" keeps no copy of the branch either.
        {"paste of a copied branch onto two topics", kLimit, kLimit - 1, kLimit,
         [](ClipboardWorld& world, CPlvNeuron* at) {
             world.Caret(world.Topic(L"Y1"));
             return world.Run(PLVAXON_EDIT_COPY) == 1 && DepthPasteOntoTwo(world, at, PLVAXON_EDIT_PASTE);
         }},
        // The text goes into a new callout topic of each.
        {"text pasted as callouts of two topics", kLimit, kLimit - 1, kLimit,
         [](ClipboardWorld& world, CPlvNeuron* at) {
             world.board.Offer(L"note", nullptr);
             return DepthPasteOntoTwo(world, at, PLVAXON_PASTE_CALLOUT);
         }},
        // The marker goes onto a new subtopic of each.
        {"an icon marker pasted onto two topics", kLimit, kLimit - 1, kLimit,
         [](ClipboardWorld& world, CPlvNeuron* at) {
             CPlvNeuron* marked = world.Topic(L"Y1");
             world.CaretOnItem(marked, PlvGetTopicSoma(marked, PLVCTRLID_ICONMARKER));
             return world.Run(PLVAXON_EDIT_COPY) == 1 && DepthPasteOntoTwo(world, at, PLVAXON_EDIT_PASTE);
         },
         [](ClipboardWorld& world, CPlvNeuron*, CPlvNeuron*) {
             const _GUID red = world.AddSign(world.AddSignGroup(L"Flags", PLVSIGN_TYPE_ICON), L"Red");
             world.AddIconMarker(world.Topic(L"Y1"), red);
         }},
        // The branch becomes a callout tied to each relationship, asked of its topic.
        {"paste of a copied branch onto two relationships", kLimit, kLimit - 1, kLimit,
         [](ClipboardWorld& world, CPlvNeuron* at) {
             world.Caret(world.Topic(L"Y1"));
             if (world.Run(PLVAXON_EDIT_COPY) != 1)
                 return false;
             world.SelectItem(DepthRelationshipOf(at));
             world.range->_SelectRelationship(DepthRelationshipOf(world.Topic(L"Y")));
             return world.Run(PLVAXON_EDIT_PASTE) == 1;
         },
         [](ClipboardWorld& world, CPlvNeuron* atLimit, CPlvNeuron* past) {
             world.AddRelationship(world.Topic(L"Y"), world.Topic(L"Y1"));
             world.AddRelationship(atLimit, world.Topic(L"Y"));
             world.AddRelationship(past, world.Topic(L"Y"));
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ClipboardWorld world(DepthOutline(test.chain));
        world.host.strings["ENGINE_IDS_TOPIC_TOO_DEEP"] = L"Too deep";
        CPlvNeuron* atLimit = world.Topic(DepthLevelTitle(test.atLimit));
        CPlvNeuron* past = world.Topic(DepthLevelTitle(test.past));
        ASSERT_TRUE(atLimit != nullptr && past != nullptr);
        if (test.setup)
            test.setup(world, atLimit, past);
        ASSERT_TRUE(test.way(world, atLimit));
        EXPECT_TRUE(world.host.messages.empty());

        world.LayOut();
        const PlvSavedForm before = world.Saved();
        const int32_t steps = world.UndoCount();
        PlvSetErrorMesgID("", "");
        EXPECT_FALSE(test.way(world, past));
        EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "nothing of the refused change stays";
        EXPECT_EQ(world.UndoCount(), steps) << "a refused change leaves no step";
        EXPECT_EQ(world.host.messages, std::vector<std::wstring>{L"Too deep"});
        EXPECT_EQ(PlvLastErrorMesgID().key, PLV_TOPIC_TOO_DEEP_KEY);

        // Refused again while an undone step waits to be redone: it still waits.
        const size_t mainTopics = CommandWorld::Children(world.Central()).size();
        world.Caret(world.Central());
        ASSERT_EQ(world.Run(PLVAXON_INSERT_SUBTOPIC), 1);
        ASSERT_TRUE(world.UndoOne());
        world.LayOut();
        const PlvSavedForm undone = world.Saved();
        EXPECT_FALSE(test.way(world, past));
        EXPECT_TRUE(SameSavedForm(undone, world.Saved()));
        EXPECT_EQ(world.UndoCount(), steps);
        EXPECT_EQ(world.Undo()->GetRedoCount(), 1) << "the refusal leaves the step to be redone";
        ASSERT_TRUE(world.RedoOne());
        EXPECT_EQ(CommandWorld::Children(world.Central()).size(), mainTopics + 1);
    }
}

}  // namespace
