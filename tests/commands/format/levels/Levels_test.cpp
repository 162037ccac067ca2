// Collapsing, expanding and showing levels through the engine: which topics end up
// collapsed, what the commands refuse, and one undo giving the map back.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "commands/core/PlvTopicWalk.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

using Collapsed = std::set<std::wstring>;

// Each tab is one level. A carries the chain A1, A11, A111 and the leaf A2, B has the single child
// B1, and C is a leaf. The level tests need this depth: showing two levels below A must still
// leave A111 to hide under A11.
const wchar_t* const kTree = L"Central\n\tA\n\t\tA1\n\t\t\tA11\n\t\t\t\tA111\n\t\tA2\n\tB\n\t\tB1\n\tC";

// Gathers titles into a set, so the order of the walk does not matter, but two collapsed topics
// with one title would count once. Maps used with it need distinct titles wherever the number of
// entries matters.
Collapsed CollapsedTopics(CommandWorld& world)
{
    Collapsed titles;
    PlvForEachTopic(world.Central(), true, [&](CPlvNeuron* topic) {
        if (topic->_GetCollapse())
            titles.insert(CommandWorld::Title(topic));
    });
    return titles;
}

// Sets the property on each topic directly instead of running a collapse command, so a starting
// situation does not rest on the commands under test. Each title must exist in the map.
void Collapse(CommandWorld& world, const std::vector<const wchar_t*>& titles)
{
    for (const wchar_t* title : titles)
        world.SetTopicProperty(world.Topic(title), PLVTOPIC_ITEM_COLLAPSED, 1);
}

TEST(Levels, EachCommandLeavesItsTopicsCollapsed)
{
    // One row of the table: the situation is prepared first, then the command runs by its id. The
    // collapsed field names every collapsed topic afterwards, not just those the command changed,
    // so a topic wrongly left or wrongly touched both fail.
    struct Case {
        const char* name;
        uint32_t id;
        std::function<void(CommandWorld&)> situation;
        int32_t answer;
        Collapsed collapsed;
    };
    // A command on the central topic acts on the main topics A, B and C, never on the central
    // topic itself. C appears among the collapsed ones although it has no children, so a leaf
    // takes the state too.
    const Case cases[] = {
        {"collapse on the central topic collapses the main topics",
         PLVAXON_COLLAPSE_TOPIC,
         [](CommandWorld& w) { w.Caret(w.Central()); },
         1,
         {L"A", L"B", L"C"}},
        {"expand on the central topic expands the main topics",
         PLVAXON_EXPAND_TOPIC,
         [](CommandWorld& w) {
             // A1 is collapsed as well to show how far the expansion reaches: A and B open, while
             // A1 lies one level deeper and keeps its state.
             Collapse(w, {L"A", L"B", L"A1"});
             w.Caret(w.Central());
         },
         1,
         {L"A1"}},
        {"collapse the selected topics",
         PLVAXON_COLLAPSE_TOPIC,
         [](CommandWorld& w) {
             w.Select({w.Topic(L"A1"), w.Topic(L"B")});
         },
         1,
         {L"A1", L"B"}},
        {"collapse the map",
         PLVAXON_COLLAPSE_MAP,
         [](CommandWorld& w) { w.Select({w.Topic(L"A1")}); },
         1,
         {L"A", L"B", L"C"}},
        {"the toggle collapses",
         PLVAXON_COLLAPSE_EXPAND_TOPIC,
         [](CommandWorld& w) { w.Caret(w.Topic(L"A")); },
         1,
         {L"A"}},
        {"the toggle expands",
         PLVAXON_COLLAPSE_EXPAND_TOPIC,
         [](CommandWorld& w) {
             Collapse(w, {L"A"});
             w.Caret(w.Topic(L"A"));
         },
         1,
         {}},
        {"the toggle refuses two selected",
         PLVAXON_COLLAPSE_EXPAND_TOPIC,
         [](CommandWorld& w) {
             // With two topics selected the toggle answers 0, and since nothing was collapsed
             // beforehand the expected set stays empty.
             w.Select({w.Topic(L"A"), w.Topic(L"B")});
         },
         0,
         {}},
        {"one level below a collapsed topic",
         PLVAXON_SHOW_1_LEVEL,
         [](CommandWorld& w) {
             // A itself opens and its children close, so exactly one level shows. A2 is expected
             // collapsed even though it has nothing below it.
             Collapse(w, {L"A"});
             w.Caret(w.Topic(L"A"));
         },
         1,
         {L"A1", L"A2"}},
        {"two levels keep collapsed grandchildren",
         PLVAXON_SHOW_2_LEVEL,
         [](CommandWorld& w) {
             // A and A1 both open to show two levels, and the state moves down to the grandchild
             // A11, hiding A111. A2 has no children, so nothing below it needs closing.
             Collapse(w, {L"A", L"A1"});
             w.Caret(w.Topic(L"A"));
         },
         1,
         {L"A11"}},
        {"expand all",
         PLVAXON_EXPAND_ALL,
         [](CommandWorld& w) {
             // The caret sits on C, away from all three collapsed topics, so an empty result shows
             // that the command works on the whole map and not on the caret's branch.
             Collapse(w, {L"A", L"A11", L"B"});
             w.Caret(w.Topic(L"C"));
         },
         1,
         {}},
    };
    // Every row gets a new world, so neither collapsed topics nor undo steps carry over from the
    // row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandWorld world(kTree);
        c.situation(world);
        // The form and the step count are taken after the situation is prepared. Otherwise the
        // steps made by the Collapse helper would be counted as the command's own.
        const PlvSavedForm before = world.Saved();
        const int32_t steps = world.UndoCount();
        EXPECT_EQ(world.Run(c.id), c.answer);
        EXPECT_EQ(CollapsedTopics(world), c.collapsed);
        // A refused command adds no step, and undoing then would take back the preparation
        // instead. When a step was added, a single undo must restore the whole form.
        if (world.UndoCount() > steps) {
            ASSERT_TRUE(world.UndoOne());
            EXPECT_TRUE(SameSavedForm(before, world.Saved()));
        }
    }
}

TEST(Levels, AFloatingTopicPassesTheStateToItsChildren)
{
    CommandWorld world(kTree);
    CPlvNeuron* floating = world.AddFloating(L"F");
    ASSERT_NE(floating, nullptr);
    world.Caret(floating);
    ASSERT_EQ(world.Run(PLVAXON_INSERT_SUBTOPIC), 1);
    // After an insert the range stands on the new subtopic. Using it as the caret builds a chain
    // of F, child and grandchild, so the child has something to hide when it is collapsed.
    world.Caret(world.range->_GetNeuron());
    ASSERT_EQ(world.Run(PLVAXON_INSERT_SUBTOPIC), 1);
    world.Caret(floating);
    EXPECT_EQ(world.Run(PLVAXON_COLLAPSE_TOPIC), 1);
    EXPECT_FALSE(floating->_GetCollapse()) << "the floating topic keeps its state";
    // The child has no title given by the test, so the result is checked by its size. Together
    // with the floating topic's own state being off, one entry can only be a topic below it.
    ASSERT_EQ(CollapsedTopics(world).size(), 1u) << "its child took it";
}

TEST(Levels, RefusalsChangeNothing)
{
    {
        CommandWorld world(L"Central");
        world.Caret(world.Central());
        EXPECT_EQ(world.Run(PLVAXON_COLLAPSE_MAP), 0) << "a map without main topics";
        EXPECT_EQ(world.range->_GetNeuron(), world.Central());
    }
    CommandWorld tree(kTree);
    tree.Caret(tree.Topic(L"A"));
    // The first collapse does the real work, and the step count is read after it. The second run
    // still answers 1, so success here does not mean that something changed.
    ASSERT_EQ(tree.Run(PLVAXON_COLLAPSE_TOPIC), 1);
    const int32_t steps = tree.UndoCount();
    EXPECT_EQ(tree.Run(PLVAXON_COLLAPSE_TOPIC), 1) << "already collapsed";
    EXPECT_EQ(tree.UndoCount(), steps) << "no undo step for no change";
    // The edit mode is cleared directly on the range while A is still collapsed. The editing
    // variant then refuses, which leaves A collapsed for the plain variant that follows.
    tree.range->_SetEditMode(PLV_EDITMODE_NONE);
    EXPECT_EQ(tree.Run(PLVAXON_EXPAND_TOPIC_EDITING), 0) << "needs an edit mode";
    EXPECT_EQ(tree.Run(PLVAXON_EXPAND_TOPIC), 1) << "does not";
}

TEST(Levels, NextLevelStepsUntilTwoLevelsShow)
{
    {
        // Nothing is collapsed and A shows A1, A11 and A111, more than the two levels the command
        // steps to. It answers 1 and collapses nothing, rather than cutting the branch back.
        CommandWorld deep(kTree);
        deep.Caret(deep.Topic(L"A"));
        EXPECT_EQ(deep.Run(PLVAXON_DETAIL_NEXT_LEVEL), 1) << "three levels already show";
        EXPECT_TRUE(CollapsedTopics(deep).empty());
    }
    {
        CommandWorld several(kTree);
        // The two branches differ in width. A opens to the collapsed children A1 and A2, B to the
        // collapsed B1, all in one run.
        Collapse(several, {L"A", L"B"});
        several.Select({several.Topic(L"A"), several.Topic(L"B")});
        EXPECT_EQ(several.Run(PLVAXON_DETAIL_NEXT_LEVEL), 1);
        EXPECT_EQ(CollapsedTopics(several), (Collapsed{L"A1", L"A2", L"B1"})) << "each stepped on its own";
    }
    CommandWorld world(kTree);
    // Traces the whole sequence on one topic: A collapsed, then A1 and A2 collapsed, then only A11
    // collapsed, then a refusal. Each run begins from the state the previous one left, so the
    // order of these calls matters.
    Collapse(world, {L"A"});
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.Run(PLVAXON_DETAIL_NEXT_LEVEL), 1);
    EXPECT_EQ(CollapsedTopics(world), (Collapsed{L"A1", L"A2"})) << "one level";
    EXPECT_EQ(world.Run(PLVAXON_DETAIL_NEXT_LEVEL), 1);
    EXPECT_EQ(CollapsedTopics(world), (Collapsed{L"A11"})) << "two levels";
    const PlvSavedForm two = world.Saved();
    EXPECT_EQ(world.Run(PLVAXON_DETAIL_NEXT_LEVEL), 0) << "no further step";
    EXPECT_TRUE(SameSavedForm(two, world.Saved()));
}

}  // namespace

namespace {

TEST(Balance, WithoutOffsetsNothingChangesButTheMapIsLaidOutAgain)
{
    CommandWorld world;
    // Laying out first clears the invalid marks, and the loop below proves it. Without that, trees
    // still waiting for layout would pass the later check even if the command did nothing.
    world.LayOut();
    CPlvRootNerve* root = world.marker->_GetRootNerve();
    // The trees form a linked list through _GetNextNerve, beginning at the root tree, so both
    // loops cover each further tree and not just the central one.
    for (CPlvNerve* tree = root; tree != nullptr; tree = tree->_GetNextNerve())
        ASSERT_FALSE(tree->_HasInvalidMap());
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.Run(PLVAXON_BALANCE_MAP), 1);
    for (CPlvNerve* tree = root; tree != nullptr; tree = tree->_GetNextNerve())
        EXPECT_TRUE(tree->_HasInvalidMap());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(ShowHide, TwiceRestoresTheWordWithoutAnUndoStep)
{
    CommandWorld world;
    const uint32_t word = world.sheet->GetShowHideFlag();
    const int32_t steps = world.UndoCount();
    // The state is queried for its select part only, which is how the command reports that task
    // information is currently shown.
    CKwzAxonState shown(AXON_QUERY_SELECT);
    const tagAxonCtx ctx{PLVAXON_SHOW_TASK_INFO, world.marker};
    world.engine->GetAxonManager()->UpdateState(&ctx, &shown);
    EXPECT_EQ(shown.GetSelect(), 1) << "task information shown";
    // Each command runs twice, and the first run must change the word, so a command that does
    // nothing cannot pass. Comparing the whole word afterwards also shows that no other bit was
    // disturbed.
    for (uint32_t id : {PLVAXON_SHOW_TASK_INFO, PLVAXON_SHOW_TASK_YEAR}) {
        EXPECT_EQ(world.Run(id), 1);
        EXPECT_NE(world.sheet->GetShowHideFlag(), word);
        EXPECT_EQ(world.Run(id), 1);
        EXPECT_EQ(world.sheet->GetShowHideFlag(), word);
    }
    EXPECT_EQ(world.UndoCount(), steps);
}

}  // namespace

namespace {

TEST(AttachmentDeletion, HiddenAttachmentsShowAndOnlyTopicsWithOneChange)
{
    CommandWorld world;
    world.AddItem(world.Topic(L"B"), PLVCTRLID_ATTACHMENT);
    // A set 0x800 bit means attachments are hidden. It is added to the word so that the last check
    // can show that deleting clears it.
    world.sheet->SetShowHideFlag(world.sheet->GetShowHideFlag() | 0x800);
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_ATTACHMENT), 0) << "a focused topic without one";
    // With one focused topic the menu state looks at that topic, but with several selected it is
    // on without any attachment among them. The run then succeeds and must leave B, which is not
    // selected, alone.
    world.Select({world.Topic(L"A"), world.Topic(L"C")});
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_ATTACHMENT), 1) << "two selected, neither with one";
    EXPECT_EQ(world.Run(PLVAXON_DELETE_ATTACHMENT), 1);
    EXPECT_EQ(world.Topic(L"B")->_GetSomaCount(PLVCTRLID_ATTACHMENT), 1);

    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_ATTACHMENT), 1);
    EXPECT_EQ(world.Run(PLVAXON_DELETE_ATTACHMENT), 1);
    EXPECT_EQ(world.Topic(L"B")->_GetSomaCount(PLVCTRLID_ATTACHMENT), 0);
    EXPECT_EQ(world.sheet->GetShowHideFlag() & 0x800, 0u) << "attachments shown again";
}

}  // namespace

namespace {

// The zooms the view handed the host, in percent.
std::vector<uint32_t>& HostZooms()
{
    // The vector lives for the whole program because the recording callback is a plain function
    // with nowhere to keep a list of its own. A test must clear it before it counts entries.
    static std::vector<uint32_t> zooms;
    return zooms;
}

// The host receives the zoom in tenths of a percent, so 1500 is stored as 150. The division drops
// the remainder, and 1504 would also give 150. Other codes are answered with 0 and leave no entry.
int64_t RecordZoom(uint32_t code, void* pointer, uint64_t)
{
    if (code == PLV_FRAMEAPI_SET_ZOOM)
        HostZooms().push_back(*static_cast<uint32_t*>(pointer) / 10);
    return 0;
}

TEST(ZoomFit, TheZoomStaysInItsBoundsAndNeedsATarget)
{
    CommandWorld world(kTree);
    world.LayOut();
    PlvFrameApiProc::Scoped recording(&RecordZoom);
    // Cleared once the recording is in place, so the entries that follow belong to the three runs
    // below, in that order.
    HostZooms().clear();
    world.Caret(world.Topic(L"B1"));
    EXPECT_EQ(world.Run(PLVAXON_ZOOM_FIT_MAP), 1);
    EXPECT_EQ(world.Run(PLVAXON_ZOOM_FIT_SELECTION), 1);
    // Selecting the first character of the title puts the range in its text, and the zoom is then
    // fixed at 150 instead of being fitted up to that limit.
    world.SelectTitleText(world.Topic(L"B1"), 0, 1);
    EXPECT_EQ(world.Run(PLVAXON_ZOOM_FIT_SELECTION), 1);
    // Must stop the test when it fails, since the lines below index three entries.
    ASSERT_EQ(HostZooms().size(), 3u);
    EXPECT_TRUE(HostZooms()[0] >= 10 && HostZooms()[0] <= 500) << HostZooms()[0];
    EXPECT_TRUE(HostZooms()[1] >= 10 && HostZooms()[1] <= 150) << "a selection at most 150";
    EXPECT_EQ(HostZooms()[2], 150u) << "exactly 150 while a text is edited";

    world.Caret(world.Topic(L"A"));
    // The reset leaves the range without a topic, which the next line confirms. The list is
    // emptied again afterwards, so an entry could only come from the refused run.
    world.range->_Reset();
    ASSERT_EQ(world.range->_GetNeuron(), nullptr);
    HostZooms().clear();
    EXPECT_EQ(world.Run(PLVAXON_ZOOM_FIT_SELECTION), 0) << "no selected and no caret topic";
    EXPECT_TRUE(HostZooms().empty()) << "the zoom stays";
}

}  // namespace
