// The selection commands through the engine: which topics each leaves selected, from
// a caret topic, a topic selection and a text being edited.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "commands/core/PlvAxonContext.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/list/CPlvListPos.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/commands/support/CommandWorld.h"

namespace {

using TitleSet = std::set<std::wstring>;

// Gathers titles in a set, so the order of the records does not matter. Topics with equal titles
// would merge into one entry, so the maps used here need distinct titles. Records without a topic
// are skipped, and a lone caret gives an empty set.
TitleSet Selected(CommandWorld& world)
{
    TitleSet titles;
    for (int32_t i = 0; i < world.range->_GetSelCount(); ++i)
        if (CPlvNeuron* topic = world.range->_GetSelectedNeuron(i))
            titles.insert(CommandWorld::Title(topic));
    return titles;
}

TEST(Selection, EachCommandLeavesItsTopicsSelected)
{
    struct Case {
        const char* name;
        uint32_t id;
        // Puts the caret or the selection in place before the command. It is a std::function
        // because the rows hold different lambdas, some of which capture collapseB.
        std::function<void(CommandWorld&)> situation;
        int32_t answer;
        // Compared after refused commands too, where it shows that the selection was left alone.
        TitleSet selected;
    };
    const auto collapseB = [](CommandWorld& w) { w.SetTopicProperty(w.Topic(L"B"), PLVTOPIC_ITEM_COLLAPSED, 1); };
    const Case cases[] = {
        {"all, the collapsed branch left out",
         PLVAXON_SELECT_ALL,
         [&](CommandWorld& w) {
             // With B collapsed, B1 is out of sight, so selecting all lists B without B1.
             collapseB(w);
             w.Caret(w.Topic(L"A1"));
         },
         1,
         {L"Central", L"A", L"A1", L"A2", L"B", L"C"}},
        {"invert one selected",
         PLVAXON_SELECT_INVERT,
         [](CommandWorld& w) { w.Select({w.Topic(L"A")}); },
         1,
         {L"Central", L"A1", L"A2", L"B", L"B1", L"C"}},
        {"invert with only a caret topic",
         PLVAXON_SELECT_INVERT,
         [](CommandWorld& w) { w.Caret(w.Topic(L"C")); },
         1,
         {L"Central", L"A", L"A1", L"A2", L"B", L"B1"}},
        {"siblings of two topics of different branches",
         PLVAXON_SELECT_SIBLING,
         [](CommandWorld& w) {
             // A1 brings in its sibling A2, while B1 has no other sibling. The topics selected at
             // the start stay in the result.
             w.Select({w.Topic(L"A1"), w.Topic(L"B1")});
         },
         1,
         {L"A1", L"A2", L"B1"}},
        {"descendants of the caret topic",
         PLVAXON_SELECT_DESCENDANTS,
         [](CommandWorld& w) { w.Caret(w.Topic(L"A")); },
         1,
         {L"A1", L"A2"}},
        {"children of a collapsed topic",
         PLVAXON_SELECT_CHILDREN,
         [&](CommandWorld& w) {
             // B1 is selected even though its parent is collapsed; unlike selecting all, this
             // command reaches into the collapsed branch.
             collapseB(w);
             w.Caret(w.Topic(L"B"));
         },
         1,
         {L"B1"}},
        {"children with two selected",
         PLVAXON_SELECT_CHILDREN,
         [](CommandWorld& w) {
             // The command needs a single topic to start from. With two it answers 0 and both stay
             // selected.
             w.Select({w.Topic(L"A"), w.Topic(L"C")});
         },
         0,
         {L"A", L"C"}},
        {"parent of the central topic", PLVAXON_SELECT_PARENT, [](CommandWorld& w) { w.Caret(w.Central()); }, 0, {}},
        {"parent joins the selected topic",
         PLVAXON_SELECT_PARENT,
         [](CommandWorld& w) { w.Select({w.Topic(L"A1")}); },
         1,
         {L"A", L"A1"}},
        {"same level keeps the selection",
         PLVAXON_SELECT_SAME_LEVEL,
         [](CommandWorld& w) {
             // The level followed is A1's: A2 and B1 join, but A and B, on C's level, do not. C
             // itself stays selected.
             w.Select({w.Topic(L"C"), w.Topic(L"A1")});
         },
         1,
         {L"A1", L"A2", L"B1", L"C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandWorld world(L"Central\n\tA\n\t\tA1\n\t\tA2\n\tB\n\t\tB1\n\tC");
        c.situation(world);
        // Counted after the situation is set up, because collapsing B changes the map and may add
        // an undo step of its own.
        const int32_t steps = world.UndoCount();
        EXPECT_EQ(world.Run(c.id), c.answer);
        EXPECT_EQ(Selected(world), c.selected);
        EXPECT_EQ(world.UndoCount(), steps) << "selecting changes nothing in the map";
    }
}

TEST(Selection, InATitleSelectAllIsRefusedAndInvertSelectsTheWholeText)
{
    CommandWorld world(L"Central\n\tTitle");
    CPlvNeuron* topic = world.Topic(L"Title");
    // Selects from 1 to 3, inside the five letters of the title, so both ends have to move when
    // the selection becomes the whole text.
    world.SelectTitleText(topic, 1, 3);
    EXPECT_EQ(world.Run(PLVAXON_SELECT_ALL), 0);
    EXPECT_EQ(world.range->_GetEditMode(), PLV_EDITMODE_TEXT) << "the text selection stays";
    EXPECT_EQ(PlvGetSelKind(world.range), PLV_SELKIND_TEXT);

    EXPECT_EQ(world.Run(PLVAXON_SELECT_INVERT), 1);
    tagPLVTEXTPOS begin{};
    tagPLVTEXTPOS end{};
    // Must succeed before the ends are compared: begin starts out at index 0, the very value
    // expected, so an unread position would look right.
    ASSERT_TRUE(world.range->_GetTextSelBounds(&begin, &end));
    // The selection from 1 to 3 becomes 0 to 5. The parts outside it are not selected separately,
    // since the range has just one begin and one end.
    EXPECT_EQ(begin.m_index, 0u);
    EXPECT_EQ(end.m_index, 5u) << "an ordinary selection inverts to the whole text";
}

TEST(Selection, SiblingsAreOfferedExceptOnTheCentralTopicAlone)
{
    CommandWorld world;
    world.Caret(world.Central());
    EXPECT_EQ(world.EnableState(PLVAXON_SELECT_SIBLING), 0);
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.EnableState(PLVAXON_SELECT_SIBLING), 1);
    EXPECT_EQ(world.Run(PLVAXON_SELECT_SIBLING), 1);
    // B is its own sibling here: the caret topic is selected along with A and C.
    EXPECT_EQ(Selected(world), (TitleSet{L"A", L"B", L"C"}));
}

}  // namespace
