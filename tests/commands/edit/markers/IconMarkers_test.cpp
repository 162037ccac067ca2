// Icon markers through the engine: toggling and adding a sign on the caret topic and on
// selections, exclusive groups, and taking markers off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/xml/XMLite.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using SignList = std::vector<_GUID>;

// A sheet with an exclusive group (two signs) and a plain group (two signs).
struct SignWorld {
    // Has to stay the first member. Members are initialised in the order they are declared, and
    // each initialiser below calls into this world.
    CommandWorld world;
    // The ordered bit is what sets this group apart from the plain one: of its signs a topic shows
    // one at a time. It must be declared before its signs, which are added with its GUID.
    _GUID exclusive = world.AddSignGroup(L"Stages", PLVSIGN_TYPE_ICON | PLVSIGN_TYPE_ORDERED);
    _GUID first = world.AddSign(exclusive, L"First");
    _GUID second = world.AddSign(exclusive, L"Second");
    _GUID plain = world.AddSignGroup(L"Flags", PLVSIGN_TYPE_ICON);
    _GUID red = world.AddSign(plain, L"Red");
    _GUID blue = world.AddSign(plain, L"Blue");
};

// Builds the argument set for the marker commands, with the GUID under item 0x4000. The GUID may
// also be that of a whole group, as the deletion test uses it.
CKwzParameterSet SignSet(const _GUID& sign)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    set.SetGUID(0x4000, sign);
    return set;
}

// Lists the signs a topic shows in the order of its markers. The order counts, as the comparison
// below goes position by position.
SignList Shown(CommandWorld& world, const wchar_t* title)
{
    SignList signs;
    for (CPlvSomaComponent* icon : PlvIconMarkersOf(world.Topic(title)))
        signs.push_back(PlvSignOf(icon));
    return signs;
}

// Compares by PlvSameGUID, position by position. The tests write EXPECT_TRUE(a == b) and not
// EXPECT_EQ, because gtest's own templates would not find an overload declared in this unnamed
// namespace.
bool operator==(const SignList& a, const SignList& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!PlvSameGUID(a[i], b[i]))
            return false;
    return true;
}

TEST(IconMarkers, TogglingAndAddingOnTheCaretTopicAndOnSelections)
{
    SignWorld signs;
    CommandWorld& world = signs.world;
    // Starts with icon markers hidden, so the check of the flag below shows that inserting one
    // makes them visible again.
    world.sheet->SetShowHideFlag(PlvItemHiddenBit(PLVCTRLID_ICONMARKER));
    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_ICON_MARKER, SignSet(signs.red)));
    EXPECT_TRUE(Shown(world, L"A") == SignList{signs.red});
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);

    const PlvSavedForm shown = world.Saved();
    world.Caret(world.Topic(L"A"));
    // Adding differs from inserting here: inserting a shown sign would take it off, while adding
    // succeeds and leaves the map as it was.
    EXPECT_TRUE(world.Apply(PLVAXON_ADD_ICON_MARKER, SignSet(signs.red))) << "adding a shown sign is no failure";
    EXPECT_TRUE(SameSavedForm(shown, world.Saved()));

    // A mixed selection: A shows red and B does not. Inserting toggles each topic by itself, so
    // the sign moves from A to B in effect.
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_ICON_MARKER, SignSet(signs.red)));
    EXPECT_TRUE(Shown(world, L"A").empty()) << "toggled off where it was";
    EXPECT_TRUE(Shown(world, L"B") == SignList{signs.red}) << "and on where it was not";

    world.Select({world.Topic(L"B"), world.Topic(L"C")});
    // Adding on a mixed selection brings both topics to the same state: B already shows red and
    // keeps it, C gains it.
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ICON_MARKER, SignSet(signs.red)));
    EXPECT_TRUE(Shown(world, L"C") == SignList{signs.red});
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ICON_MARKER, SignSet(signs.red)));
    EXPECT_TRUE(Shown(world, L"B") == SignList{signs.red}) << "adding again keeps the sign";
    // Now both topics show red, so the same toggle that swapped A and B earlier clears both.
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_ICON_MARKER, SignSet(signs.red)));
    EXPECT_TRUE(Shown(world, L"B").empty()) << "every target showed it: toggling takes it away";
    EXPECT_TRUE(Shown(world, L"C").empty());
    EXPECT_EQ(world.range->_GetSelCount(), 2) << "the view's selection stays";
}

TEST(IconMarkers, AnExclusiveGroupsSignReplacesItsSiblingAndAPlainGroupsJoinsIt)
{
    SignWorld signs;
    CommandWorld& world = signs.world;
    world.AddIconMarker(world.Topic(L"A"), signs.first);
    world.AddIconMarker(world.Topic(L"B"), signs.red);
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    // First and second belong to the exclusive group, so the new sign takes the place of the old
    // one and the list stays at one entry.
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_ICON_MARKER, SignSet(signs.second)));
    EXPECT_TRUE(Shown(world, L"A") == SignList{signs.second});
    // Taking off the first sign and putting on the second must be one step; a single undo has to
    // bring the first one back.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    world.Caret(world.Topic(L"B"));
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_ICON_MARKER, SignSet(signs.blue)));
    // Red and blue are of the plain group, which sets no limit, so both stay.
    EXPECT_EQ(Shown(world, L"B").size(), 2u);
}

TEST(IconMarkers, ReplacingGivesTheMarkerAtTheCaretAnotherSign)
{
    SignWorld signs;
    CommandWorld& world = signs.world;
    CPlvSomaComponent* red = world.AddIconMarker(world.Topic(L"A"), signs.red);
    world.AddIconMarker(world.Topic(L"A"), signs.first);
    // The caret goes on the marker itself; replacing acts on the marker at the caret and is
    // refused further down when the caret is on the title.
    world.CaretOnItem(world.Topic(L"A"), red);
    ASSERT_TRUE(world.Apply(PLVAXON_REPLACE_ICON_MARKER, SignSet(signs.blue)));
    // Order matters in this check: blue stands where red stood, ahead of the exclusive sign.
    EXPECT_TRUE(Shown(world, L"A") == (SignList{signs.blue, signs.first}));

    // Fetched again from the topic instead of reusing the pointer to red, since the replacement
    // may have put another component in its place.
    CPlvSomaComponent* blue = PlvIconMarkersOf(world.Topic(L"A")).front();
    world.CaretOnItem(world.Topic(L"A"), blue);
    // A shows blue and first, with the caret on blue. Second belongs to the group of first, so two
    // markers become one: first turns into second and blue is dropped, which keeps one exclusive
    // sign on the topic.
    ASSERT_TRUE(world.Apply(PLVAXON_REPLACE_ICON_MARKER, SignSet(signs.second)))
        << "the group's own marker takes the sign, the one at the caret goes";
    EXPECT_TRUE(Shown(world, L"A") == SignList{signs.second});

    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    EXPECT_FALSE(world.Apply(PLVAXON_REPLACE_ICON_MARKER, SignSet(signs.red))) << "the caret on the title";
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    EXPECT_FALSE(world.Apply(PLVAXON_REPLACE_ICON_MARKER, SignSet(signs.red))) << "two selected topics";
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(IconMarkers, DeletionTakesOneMatchingMarkerPerTopic)
{
    SignWorld signs;
    CommandWorld& world = signs.world;
    world.AddIconMarker(world.Topic(L"A"), signs.blue);
    world.AddIconMarker(world.Topic(L"A"), signs.first);
    world.AddIconMarker(world.Topic(L"B"), signs.second);

    world.Caret(world.Topic(L"A"));
    // With no sign given, the first marker on the topic decides: A holds blue, then first, so blue
    // goes and the exclusive sign remains.
    ASSERT_EQ(world.Run(PLVAXON_DELETE_ICON_MARKER), 1) << "without a sign: the first marker's";
    EXPECT_TRUE(Shown(world, L"A") == SignList{signs.first});
    world.Caret(world.Topic(L"C"));
    EXPECT_FALSE(world.Apply(PLVAXON_DELETE_ICON_MARKER, SignSet(signs.red))) << "nothing to delete";

    world.Select({world.Topic(L"A"), world.Topic(L"C")});
    EXPECT_FALSE(world.Apply(PLVAXON_DELETE_ICON_MARKER, SignSet(signs.red))) << "no selected topic shows it";
    // A match on one topic is enough: A shows first from this group, C shows nothing, and the run
    // still succeeds. With red above, neither topic matched and it failed.
    ASSERT_TRUE(world.Apply(PLVAXON_DELETE_ICON_MARKER, SignSet(signs.exclusive)))
        << "the exclusive group's own GUID matches its signs";
    EXPECT_TRUE(Shown(world, L"A").empty());

    world.Select({world.Topic(L"B"), world.Topic(L"C")});
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"B"));
    ASSERT_EQ(world.Run(PLVAXON_REMOVE_ALL_ICON_MARKERS), 1);
    EXPECT_TRUE(Shown(world, L"B").empty());
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

// The sheet's priority signs and an exclusive completion group holding "Complete50" and
// "Complete65" under their built-in GUIDs.
struct TaskSignWorld {
    // The member initialisers below have already run when this body starts, so the world exists
    // and both GUIDs are set. Checks here are EXPECT, because a gtest ASSERT cannot be used in a
    // constructor.
    TaskSignWorld()
    {
        EXPECT_TRUE(world.AddPrioritySigns());
        CKwzParameterSet group(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
        group.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, PLVSIGN_TYPE_ICON | PLVSIGN_TYPE_ORDERED);
        group.SetString(PLVSIGN_ITEM_TEXT, L"Complete");
        const _GUID complete = PlvReservedSignGroupGUID(PLVSIGNGROUP_TASK_COMPLETE);
        auto* signs = dynamic_cast<CPlvSignManager*>(world.marker->_GetSignManagerHandler()->GetSignManager());
        // The group is created only if the sheet does not have it yet, so its reserved GUID is not
        // given out twice.
        if (signs->FindGroup(complete) == nullptr) {
            EXPECT_NE(world.Unrecorded([&] { return signs->_NewSignGroup(group, complete); }), nullptr);
        }
        world.AddSign(complete, L"Complete50", half);
        world.AddSign(complete, L"Complete65", twoThirds);
    }
    // Counts priorities from 1, so Priority(3) is the first built-in priority sign plus 2. An n of
    // 0 would name whatever sign comes before the priorities.
    static _GUID Priority(uint32_t n) { return PlvBuiltInSignGUID(PLVSIGN_PRIORITY_FIRST + n - 1); }

    CommandWorld world;
    // These two are the signs titled Complete50 and Complete65 in the constructor. Despite its
    // name, twoThirds goes with a rate of 65, which the next-icon test expects on the task.
    _GUID half = PlvBuiltInSignGUID(250);
    _GUID twoThirds = PlvBuiltInSignGUID(265);
};

// Relies on the priority commands having consecutive ids in the order of their priorities:
// PriorityID(9) is the id for priority 1 plus 8.
uint32_t PriorityID(uint32_t n)
{
    return PLVAXON_ICON_MARKER_PRIORITY_1 + n - 1;
}

TEST(IconMarkers, PrioritiesReplaceEachOtherToggleAndComeOff)
{
    TaskSignWorld signs;
    CommandWorld& world = signs.world;
    world.sheet->SetShowHideFlag(PlvItemHiddenBit(PLVCTRLID_ICONMARKER));
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PriorityID(2)), 1);
    EXPECT_TRUE(Shown(world, L"A") == SignList{TaskSignWorld::Priority(2)});
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);
    // Priority signs exclude each other: 9 comes on and 2 goes off in the same run. Running 9
    // again then finds its own sign and takes it off.
    ASSERT_EQ(world.Run(PriorityID(9)), 1);
    EXPECT_TRUE(Shown(world, L"A") == SignList{TaskSignWorld::Priority(9)}) << "one priority replaces the other";
    ASSERT_EQ(world.Run(PriorityID(9)), 1);
    EXPECT_TRUE(Shown(world, L"A").empty()) << "the same priority again takes it off";

    world.AddIconMarker(world.Topic(L"A"), TaskSignWorld::Priority(1));
    world.AddIconMarker(world.Topic(L"C"), TaskSignWorld::Priority(3));
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.Run(PLVAXON_REMOVE_ALL_PRIORITY_ICON_MARKERS), 0) << "B has no priority";
    world.Select({world.Topic(L"A"), world.Topic(L"C")});
    const PlvSavedForm before = world.Saved();
    ASSERT_EQ(world.Run(PLVAXON_REMOVE_ALL_PRIORITY_ICON_MARKERS), 1);
    EXPECT_TRUE(Shown(world, L"A").empty());
    EXPECT_TRUE(Shown(world, L"C").empty());
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    // After the undo C has its priority 3 back while B still has none. Unlike deletion by sign,
    // where one match is enough, this command needs a priority on each selected topic.
    world.Select({world.Topic(L"B"), world.Topic(L"C")});
    EXPECT_EQ(world.Run(PLVAXON_REMOVE_ALL_PRIORITY_ICON_MARKERS), 0) << "a selected topic without one fails the run";
}

TEST(IconMarkers, APriorityNeitherTheSheetNorTheCatalogueHoldsIsRefused)
{
    // Neither priority signs nor a contents folder are set up here, so there is nowhere to take
    // the sign from and the map must stay unchanged.
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    const PlvSavedForm before = world.Saved();
    EXPECT_EQ(world.Run(PriorityID(1)), 0);
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

// A contents folder whose built-in catalogue lists the priority group with the icons.
std::wstring WriteCatalogue(const std::filesystem::path& contents, const std::vector<const wchar_t*>& icons)
{
    const std::filesystem::path folder = contents / "BuiltIn" / "IconMarker";
    std::filesystem::create_directories(folder);
    std::wstring xml = LR"(<icons><group id="PriorityGroup" name="Priority">)";
    // Each icon's keyword is "Key" followed by its id, so Priority3 gets KeyPriority3, which the
    // import test looks for. No image is written for the path.
    for (const wchar_t* icon : icons)
        xml += std::wstring(LR"(<icon id=")") + icon + LR"(" path="p.png" keyword="Key)" + icon + LR"("/>)";
    xml += L"</group></icons>";
    CommonMain::XMLite::XMLNode node;
    // The text goes through the XML parser before it is saved, so a mistake in the literals above
    // fails here and not later as a missing sign. EXPECT is used because ASSERT needs a function
    // that returns void.
    EXPECT_NE(node.Load(xml.c_str(), CommonMain::XMLite::XMLDefaultParseSettings()), nullptr);
    EXPECT_TRUE(node.SaveFile((folder / "DefaultIcon.xml").wstring().c_str()));
    return contents.wstring();
}

// A priority the sheet lacks comes in from the built-in catalogue, keyword and all, and
// the topic shows it; one undo takes both back.
TEST(IconMarkers, APriorityOnlyTheCatalogueHoldsIsImportedIntoTheSheetFirst)
{
    // Declared before the world so that it is destroyed after it, and the folder object lasts as
    // long as the world that was given its path.
    const PlvTempFolder contents;
    CommandWorld world(L"Central\n\tA", WriteCatalogue(contents.Path(), {L"Priority1", L"Priority2", L"Priority3"}));
    auto* signs = dynamic_cast<CPlvSignManager*>(world.marker->_GetSignManagerHandler()->GetSignManager());
    ASSERT_NE(signs, nullptr);
    const _GUID third = TaskSignWorld::Priority(3);
    ASSERT_EQ(signs->FindItem(third), nullptr) << "a new sheet lacks the sign";
    const _GUID priorities = PlvReservedSignGroupGUID(PLVSIGNGROUP_TASK_PRIORITIES);
    CKwzParameterSet group(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
    group.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, PLVSIGN_TYPE_ICON | PLVSIGN_TYPE_ORDERED);
    group.SetString(PLVSIGN_ITEM_TEXT, L"Priority");
    ASSERT_NE(world.Unrecorded([&] { return signs->_NewSignGroup(group, priorities); }), nullptr)
        << "the sheet's empty priority group, which a map's template holds";
    world.Caret(world.Topic(L"A"));
    // Saved with the empty priority group already there, so the undo has to remove the imported
    // sign and must leave the group.
    const PlvSavedForm before = world.Saved();
    ASSERT_EQ(world.Run(PriorityID(3)), 1);
    EXPECT_TRUE(Shown(world, L"A") == SignList{third});
    IPlvSignItem* imported = signs->FindItem(third);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(std::wstring(imported->GetKeyword()), L"KeyPriority3");
    EXPECT_EQ(signs->FindGroup(third), signs->FindGroup(priorities)) << "the sign joins the sheet's priority group";
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    // The catalogue written above ends at Priority3. The third sign's undo has run by now, so this
    // refusal starts from the sheet without imported signs.
    EXPECT_EQ(world.Run(PriorityID(4)), 0) << "a priority the catalogue lacks too is refused";
}

TEST(IconMarkers, NextIconStepsThroughItsGroupAndKeepsTheTaskCompletionInStep)
{
    TaskSignWorld signs;
    CommandWorld& world = signs.world;
    // Puts the caret on the topic's first marker and steps it on. The topic must show at least one
    // marker, as front() on an empty list is undefined.
    const auto clickOn = [&](const wchar_t* title) {
        world.CaretOnItem(world.Topic(title), PlvIconMarkersOf(world.Topic(title)).front());
        return world.Run(PLVAXON_NEXT_ICON_MARKER);
    };
    world.AddIconMarker(world.Topic(L"A"), TaskSignWorld::Priority(9));
    ASSERT_EQ(clickOn(L"A"), 1);
    EXPECT_TRUE(Shown(world, L"A") == SignList{TaskSignWorld::Priority(1)}) << "the last sign wraps to the first";

    CKwzParameterSet task(KwzCreateParameterSet(PLVSET_RESOURCE), false);
    CKwzParameterSet details;
    // CreateItemSet ties details to a set nested in the task set, so the rate has to be written
    // after this call to end up inside it.
    task.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, details);
    details.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, 50);
    world.AddItem(world.Topic(L"B"), PLVCTRLID_RESOURCE, task.GetInterface());
    world.AddIconMarker(world.Topic(L"B"), signs.half);
    world.AddIconMarker(world.Topic(L"C"), signs.half);
    const PlvSavedForm before = world.Saved();
    // B has both the half sign and a task at 50. The step to the next sign must carry the rate
    // along to 65, and one undo must take back both.
    ASSERT_EQ(clickOn(L"B"), 1);
    EXPECT_TRUE(Shown(world, L"B") == SignList{signs.twoThirds});
    auto* resource = dynamic_cast<CPlvSomaResource*>(PlvGetTopicSoma(world.Topic(L"B"), PLVCTRLID_RESOURCE));
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->GetCompletionRate(), 65);
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    EXPECT_EQ(clickOn(L"C"), 1) << "a topic without a task still gets the next sign";
    EXPECT_TRUE(Shown(world, L"C") == SignList{signs.twoThirds});
}

TEST(IconMarkers, NextIconNeedsAnIconMarkerOfAnExclusiveGroup)
{
    SignWorld signs;
    CommandWorld& world = signs.world;
    CPlvSomaComponent* red = world.AddIconMarker(world.Topic(L"A"), signs.red);
    const PlvSavedForm before = world.Saved();
    world.CaretOnItem(world.Topic(L"A"), red);
    // Checked as "not 1", so that any result other than success passes; what matters is that the
    // run does not succeed and the map stays the same.
    EXPECT_NE(world.Run(PLVAXON_NEXT_ICON_MARKER), 1) << "a plain group has no order to step through";
    world.Caret(world.Topic(L"A"));
    EXPECT_NE(world.Run(PLVAXON_NEXT_ICON_MARKER), 1) << "the caret on the title";
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

}  // namespace
