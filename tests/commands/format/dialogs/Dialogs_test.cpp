// The property dialogs through the engine: which topics the apply scope reaches in each
// apply mode, the compound dialogs' parts, and the user's selection and caret left alone.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands/format/dialogs/PlvApplyScope.h"
#include "commands/format/dialogs/PlvDialogSets.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/FillSet.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// These have to be the titles of the map below, with the floating topic and the callout among
// them. Topics are looked up by title, so a title may occur once only.
const std::vector<std::wstring> kTitles = {L"Central", L"A", L"A1", L"A2", L"A21", L"B", L"C", L"F", L"K"};

// A central topic with main topics A (its child A2 collapsed over A21, and a callout K),
// B and C, and a floating topic F.
struct ScopeMap : CommandWorld {
    ScopeMap() : CommandWorld(L"Central\n\tA\n\t\tA1\n\t\tA2\n\t\t\tA21\n\tB\n\tC")
    {
        AddFloating(L"F");
        AddCallout(Topic(L"A"), L"K");
        // A21 is hidden by this but still belongs to the branch, and the cases below expect the
        // descendant modes to reach it.
        SetTopicProperty(Topic(L"A2"), 0x4012, 1);
    }

    uint32_t Property(const std::wstring& title, uint32_t item)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        marker->_GetCtrlProperty(Topic(title), set.GetInterface());
        // An absent item gives the largest value instead of 0, so that absent and zero are told
        // apart when values are compared.
        return set.ItemExist(item) ? set.GetUInt(item) : 0xFFFFFFFF;
    }

    std::map<std::wstring, uint32_t> Properties(uint32_t item)
    {
        std::map<std::wstring, uint32_t> values;
        for (const std::wstring& title : kTitles)
            values[title] = Property(title, item);
        return values;
    }

    // The titles whose value of the item differs from the one before.
    std::set<std::wstring> Changed(const std::map<std::wstring, uint32_t>& before, uint32_t item)
    {
        // The comparison is by value, so a topic that is given the value it already had does not
        // count as changed. A test therefore has to apply a value that its topics do not have yet.
        std::set<std::wstring> changed;
        for (const auto& [title, value] : before)
            if (Property(title, item) != value)
                changed.insert(title);
        return changed;
    }
};

// What the user sees: the edit mode, the caret topic and the selected topics in order.
struct UserView {
    uint32_t editMode;
    CPlvNeuron* caret;
    std::vector<CPlvNeuron*> selected;
    // The selected topics are compared as pointers and in order, so the same topics selected in
    // another order make a different view.
    bool operator==(const UserView&) const = default;
};

UserView ViewOf(CommandWorld& world)
{
    // The caret topic is stored beside the list of selected topics, because a caret on one topic
    // is a state of its own in these tests.
    UserView view{world.range->_GetEditMode(), world.range->_GetNeuron(), {}};
    for (int32_t index = 0; index < world.range->_GetSelCount(); ++index)
        view.selected.push_back(world.range->_GetSelectedNeuron(index));
    return view;
}

CKwzParameterSet TopicSet(uint32_t mode, uint32_t item, uint32_t value)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    // The mode travels in the same set as the property, so one set tells both what to change and
    // how far it reaches.
    set.SetUInt(PLVAPPLY_MODE, KWZ_PARAM_UINT32, mode);
    set.SetUInt(item, KWZ_PARAM_UINT8, value);
    return set;
}

// Gives 0 when the topic's shape cannot be read, when it has no fill or when the fill has no
// colour. A test should therefore look for a colour other than 0.
uint64_t FillOf(CommandWorld& world, CPlvNeuron* topic)
{
    CKwzParameterSet drawing(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet fill;
    if (!world.marker->_GetSomaShape(topic, drawing.GetInterface(), 0) || !drawing.GetItemSet(0x7001, fill) ||
        !fill.ItemExist(0x7001))
        return 0;
    return fill.GetUInt64(0x7001);
}

TEST(ApplyScope, EachModeReachesItsTopicsAndLeavesTheUsersSelectionAlone)
{
    struct Case {
        const char* name;
        uint32_t mode;
        std::vector<std::wstring> selected;  // the caret on the last; one alone: the caret only
        std::set<std::wstring> changed;
    };
    // Mode 0 takes the selection as it is, and so does a mode above 3. Mode 1 widens a main topic
    // to all main topics. Mode 2 takes the descendants without the topic itself, except that a
    // leaf stands for itself. Mode 3 from a main topic takes the main topics with their
    // descendants, and from the central topic it adds that one too. In modes 1 and 3 the callout K
    // stays out although it hangs on A, and a floating topic leads to the main topics and not to
    // itself.
    const Case cases[] = {
        {"mode 0, three selected", 0, {L"A", L"B", L"C"}, {L"A", L"B", L"C"}},
        {"mode 0, nothing selected", 0, {L"A1"}, {L"A1"}},
        {"mode 1 on a main topic", 1, {L"B"}, {L"A", L"B", L"C"}},
        {"mode 1 on the central topic", 1, {L"Central"}, {L"Central"}},
        {"mode 1 on a floating topic", 1, {L"F"}, {L"A", L"B", L"C"}},
        {"mode 2 on a branch with a collapsed part", 2, {L"A"}, {L"A1", L"A2", L"A21"}},
        {"mode 2 on a leaf", 2, {L"B"}, {L"B"}},
        {"mode 3 on a main topic", 3, {L"C"}, {L"A", L"A1", L"A2", L"A21", L"B", L"C"}},
        {"mode 3 on the central topic", 3, {L"Central"}, {L"Central", L"A", L"A1", L"A2", L"A21", L"B", L"C"}},
        {"a mode above 3", 4, {L"C"}, {L"C"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScopeMap world;
        const auto before = world.Properties(PLVTOPIC_ITEM_CATALOG);
        // A topic that was a hexagon from the start would be missing from the changed titles even
        // if the command reached it, so this has to hold before the command runs.
        for (const auto& [title, value] : before)
            ASSERT_NE(value, kHexagon) << "no topic starts as a hexagon";
        // A single title is reached by placing the caret and several by a real selection, so both
        // ways of naming the starting topics are covered.
        if (test.selected.size() == 1) {
            world.Caret(world.Topic(test.selected[0]));
        } else {
            std::vector<CPlvNeuron*> topics;
            for (const std::wstring& title : test.selected)
                topics.push_back(world.Topic(title));
            world.Select(topics);
        }
        // Taken after the selection is made and before the command, which may have to move over
        // other topics to reach its scope.
        const UserView view = ViewOf(world);
        const PlvSavedForm saved = world.Saved();
        ASSERT_TRUE(world.Apply(PLVAXON_NEURON_SHAPE_DLG, TopicSet(test.mode, PLVTOPIC_ITEM_CATALOG, kHexagon)));
        EXPECT_EQ(world.Changed(before, PLVTOPIC_ITEM_CATALOG), test.changed);
        EXPECT_TRUE(ViewOf(world) == view) << "the user's selection, caret and edit mode stay";
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(saved, world.Saved()));
    }
}

TEST(ApplyScope, ABoundarySelectionGivesTheTopicsNothingAndHasNoBranches)
{
    ScopeMap world;
    world.SelectItem(world.AddBoundary(world.Topic(L"B")));
    // Without a marker there is no scope to give, and the function has to answer that without
    // failing.
    EXPECT_FALSE(PlvGetApplyScopeMarker(nullptr, 0));
    const PlvSavedForm saved = world.Saved();
    // The two dialogs answer a boundary differently. The shape dialog succeeds without touching a
    // topic, while the branch dialog fails because it finds no branch. The saved form is the same
    // after both.
    EXPECT_TRUE(world.Apply(PLVAXON_NEURON_SHAPE_DLG, TopicSet(0, PLVTOPIC_ITEM_CATALOG, kHexagon)));
    EXPECT_FALSE(world.Apply(PLVAXON_NEURON_BRANCH_DLG, TopicSet(0, 0x4009, 2)));
    EXPECT_TRUE(SameSavedForm(saved, world.Saved()));
}

TEST(ApplyScope, BranchDialogsReachTheSelectedBranchesInEveryMode)
{
    struct Case {
        const char* name;
        uint32_t mode;
        const wchar_t* selected;
        std::set<std::wstring> changed;
    };
    // Mode 0 on A includes its descendants here, while the shape dialog in mode 0 keeps to the
    // selected topics. A leaf is a branch of one topic.
    const Case cases[] = {
        {"mode 0: the selected topic and its descendants", 0, L"A", {L"A", L"A1", L"A2", L"A21"}},
        {"mode 2 on a leaf without descendants", 2, L"B", {L"B"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScopeMap world;
        const auto before = world.Properties(0x4009);
        // Kind 3 is chosen if A starts with 2, and kind 2 otherwise, so the command brings A a new
        // value. The expected titles also rely on the other topics of the branch not having that
        // kind yet.
        const uint32_t kind = before.at(L"A") == 2 ? 3 : 2;
        world.Select({world.Topic(test.selected)});
        ASSERT_TRUE(world.Apply(PLVAXON_NEURON_BRANCH_DLG, TopicSet(test.mode, 0x4009, kind)));
        EXPECT_EQ(world.Changed(before, 0x4009), test.changed);
    }
}

TEST(CompoundDialogs, TheBranchKindReachesTheScopeAndTheAnchorOnlyTheSelection)
{
    ScopeMap world;
    // Both properties are noted beforehand, because one command sets the two and they have to
    // spread differently.
    const auto kinds = world.Properties(0x4009);
    const auto anchors = world.Properties(0x400E);
    world.Select({world.Topic(L"B")});
    const CKwzParameterSet filled = world.Initialize(PLVAXON_BRANCH_SHAPE_DLG);
    ASSERT_FALSE(filled.IsEmpty());
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_COMPOUND), false);
    set.SetUInt(PLVAPPLY_MODE, KWZ_PARAM_UINT32, 1);
    // The compound set names the part to be applied, and a part that is present but not named
    // would be left out.
    set.SetUInt(PLVAPPLY_PART, KWZ_PARAM_UINT32, PLVAPPLY_PART_TOPIC);
    CKwzParameterSet part;
    // The nested set is attached first and filled afterwards through its own variable, so the
    // values written below arrive in the compound set.
    set.CreateItemSet(PLVAPPLY_PART_TOPIC, PLVSET_TOPIC, part);
    // Both values are derived from what B has now, so that each is a real change: kind 2 becomes 3
    // and anything else 2, anchor 1 becomes 2 and anything else 1.
    part.SetUInt(0x4009, KWZ_PARAM_UINT8, kinds.at(L"B") == 2 ? 3 : 2);
    part.SetUInt(0x400E, KWZ_PARAM_UINT8, anchors.at(L"B") == 1 ? 2 : 1);
    const UserView view = ViewOf(world);
    ASSERT_TRUE(world.Apply(PLVAXON_BRANCH_SHAPE_DLG, set));
    // Mode 1 carries the branch kind from B to all main topics. The anchor came in the same part
    // with the same mode, yet it stays with B.
    EXPECT_EQ(world.Changed(kinds, 0x4009), (std::set<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(world.Changed(anchors, 0x400E), (std::set<std::wstring>{L"B"}));
    EXPECT_TRUE(ViewOf(world) == view);
}

TEST(CompoundDialogs, TheTopicDialogAppliesTheNamedPartOnly)
{
    ScopeMap world;
    world.Caret(world.Topic(L"A"));
    const CKwzParameterSet filled = world.Initialize(PLVAXON_TOPIC_SHAPE_DLG);
    ASSERT_FALSE(filled.IsEmpty());
    EXPECT_TRUE(filled.ItemExist(PLVAPPLY_PART_TOPIC));
    EXPECT_TRUE(filled.ItemExist(PLVAPPLY_PART_SHAPE));

    const PlvSavedForm saved = world.Saved();
    const auto before = world.Properties(PLVTOPIC_ITEM_CATALOG);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_COMPOUND), false);
    set.SetUInt(PLVAPPLY_MODE, KWZ_PARAM_UINT32, 1);
    // The set holds a shape part and a topic part from the start, both with values that would
    // show. What gets applied is then decided by the part number alone.
    set.SetItemSet(PLVAPPLY_PART_SHAPE, FillSet(0xFF00FF));
    CKwzParameterSet topic;
    set.CreateItemSet(PLVAPPLY_PART_TOPIC, PLVSET_TOPIC, topic);
    topic.SetUInt(PLVTOPIC_ITEM_CATALOG, KWZ_PARAM_UINT8, kHexagon);
    // Neither number names a part that this dialog applies. The command still reports success, so
    // the unchanged saved form is what shows that nothing was done.
    for (uint32_t which : {0u, 0x7002u}) {
        set.SetUInt(PLVAPPLY_PART, KWZ_PARAM_UINT32, which);
        EXPECT_TRUE(world.Apply(PLVAXON_TOPIC_SHAPE_DLG, set)) << which;
        EXPECT_TRUE(SameSavedForm(saved, world.Saved())) << "a part neither of the two applies nothing";
    }
    // The same set is used again with only the part number replaced, so the change that follows
    // can be put down to that number.
    set.SetUInt(PLVAPPLY_PART, KWZ_PARAM_UINT32, PLVAPPLY_PART_SHAPE);
    ASSERT_TRUE(world.Apply(PLVAXON_TOPIC_SHAPE_DLG, set));
    // The caret is on A and the mode is 1, so the fill spreads to the other main topics and leaves
    // out the central topic, which is checked separately below.
    for (const wchar_t* title : {L"A", L"B", L"C"})
        EXPECT_EQ(FillOf(world, world.Topic(title)), 0xFF00FFu) << title;
    EXPECT_NE(FillOf(world, world.Topic(L"Central")), 0xFF00FFu);
    // The hexagon was in the set the whole time, and no topic may have taken it.
    EXPECT_TRUE(world.Changed(before, PLVTOPIC_ITEM_CATALOG).empty()) << "the topic part stays out";
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(saved, world.Saved()));
}

TEST(CompoundDialogs, RelationshipDialogsAreForARelationshipSelection)
{
    ScopeMap world;
    world.Caret(world.Topic(L"A"));
    // A caret on a topic leaves both the menu's and the ribbon's command switched off.
    for (uint32_t id : {PLVAXON_RELATIONSHIP_DLG, PLVAXON_RELATIONSHIP_DLG_RIBBON})
        EXPECT_EQ(world.EnableState(id), 0) << id;
    // The same two commands become available once a relationship is selected, and both then have
    // to hand out a filled set for their dialog.
    world.SelectItem(world.AddRelationship(world.Topic(L"A"), world.Topic(L"B")));
    for (uint32_t id : {PLVAXON_RELATIONSHIP_DLG, PLVAXON_RELATIONSHIP_DLG_RIBBON}) {
        EXPECT_EQ(world.EnableState(id), 1) << id;
        EXPECT_FALSE(world.Initialize(id).IsEmpty()) << id;
    }
}

}  // namespace
