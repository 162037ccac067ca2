// Icon markers through the engine: toggling and adding a sign on the caret topic and on
// selections, exclusive groups, and taking markers off.
#include <gtest/gtest.h>

#include <vector>

#include "commands/edit/PlvIconMarkers.h"
#include "commands/edit/PlvShowItems.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

using SignList = std::vector<_GUID>;

// A sheet with an exclusive group (two signs) and a plain group (two signs).
struct SignWorld {
    // The world must stay the first member. Members are initialised in the order of their
    // declaration, and every GUID below comes from a call on it; likewise each group stands before
    // the signs added to it.
    CommandWorld world;
    // Only the PLVSIGN_TYPE_ORDERED flag sets this group apart from the plain one. The tests rely
    // on it for the rule that a topic shows one sign of the group at a time.
    _GUID exclusive = world.AddSignGroup(L"Stages", PLVSIGN_TYPE_ICON | PLVSIGN_TYPE_ORDERED);
    _GUID first = world.AddSign(exclusive, L"First");
    _GUID second = world.AddSign(exclusive, L"Second");
    _GUID plain = world.AddSignGroup(L"Flags", PLVSIGN_TYPE_ICON);
    _GUID red = world.AddSign(plain, L"Red");
    _GUID blue = world.AddSign(plain, L"Blue");
};

// Wraps a sign's GUID as item 0x4000, the form in which the icon marker commands take their sign.
// The deletion test passes a group's GUID the same way.
CKwzParameterSet SignSet(const _GUID& sign)
{
    CKwzParameterSet set(KwzCreateParameterSet(527), false);
    set.SetGUID(0x4000, sign);
    return set;
}

// Reads the signs back from the topic's markers in the order PlvIconMarkersOf gives them. The
// topic is looked up by title at each call, so no pointer has to survive an edit or an undo.
SignList Shown(CommandWorld& world, const wchar_t* title)
{
    SignList signs;
    for (CPlvSomaComponent* icon : PlvIconMarkersOf(world.Topic(title)))
        signs.push_back(PlvSignOf(icon));
    return signs;
}

// Order counts: {red, blue} differs from {blue, red}. The size check comes first because the loop
// indexes b by the length of a. The tests write EXPECT_TRUE(x == y) so that the comparison is made
// here with this operator.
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
    // Icon markers start out hidden on the sheet, so the zero flag expected below proves that
    // inserting one makes them visible again.
    world.sheet->SetShowHideFlag(PlvItemHiddenBit(PLVCTRLID_ICONMARKER));
    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_ICON_MARKER, SignSet(signs.red)));
    EXPECT_TRUE(Shown(world, L"A") == SignList{signs.red});
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);

    // Taken while A already shows red. Adding red again must report success and leave the saved
    // form exactly as it is here.
    const PlvSavedForm shown = world.Saved();
    world.Caret(world.Topic(L"A"));
    EXPECT_TRUE(world.Apply(PLVAXON_ADD_ICON_MARKER, SignSet(signs.red))) << "adding a shown sign is no failure";
    EXPECT_TRUE(SameSavedForm(shown, world.Saved()));

    // A shows red and B does not, so this mixed selection shows that toggling is decided for each
    // topic, not once for the whole selection.
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_ICON_MARKER, SignSet(signs.red)));
    EXPECT_TRUE(Shown(world, L"A").empty()) << "toggled off where it was";
    EXPECT_TRUE(Shown(world, L"B") == SignList{signs.red}) << "and on where it was not";

    // B shows red from the toggle before and C shows nothing. Adding must fill in C without taking
    // the sign from B, which toggling would do.
    world.Select({world.Topic(L"B"), world.Topic(L"C")});
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ICON_MARKER, SignSet(signs.red)));
    EXPECT_TRUE(Shown(world, L"C") == SignList{signs.red});
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ICON_MARKER, SignSet(signs.red)));
    EXPECT_TRUE(Shown(world, L"B") == SignList{signs.red}) << "adding again keeps the sign";
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_ICON_MARKER, SignSet(signs.red)));
    EXPECT_TRUE(Shown(world, L"B").empty()) << "every target showed it: toggling takes it away";
    EXPECT_TRUE(Shown(world, L"C").empty());
    EXPECT_EQ(world.range->_GetSelCount(), 2) << "the view's selection stays";
}

TEST(IconMarkers, AnExclusiveGroupsSignReplacesItsSiblingAndAPlainGroupsJoinsIt)
{
    SignWorld signs;
    CommandWorld& world = signs.world;
    // A starts with a sign of the exclusive group and B with one of the plain group, so the same
    // command can be seen to replace in one and to join in the other.
    world.AddIconMarker(world.Topic(L"A"), signs.first);
    world.AddIconMarker(world.Topic(L"B"), signs.red);
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_ICON_MARKER, SignSet(signs.second)));
    EXPECT_TRUE(Shown(world, L"A") == SignList{signs.second});
    // One undo must bring the first sign back, so taking the old sign away and showing the new one
    // have to form a single step.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    world.Caret(world.Topic(L"B"));
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_ICON_MARKER, SignSet(signs.blue)));
    EXPECT_EQ(Shown(world, L"B").size(), 2u);
}

TEST(IconMarkers, ReplacingGivesTheMarkerAtTheCaretAnotherSign)
{
    SignWorld signs;
    CommandWorld& world = signs.world;
    // A gets red and then first. With the caret on red, replacing by blue must keep the position,
    // which gives {blue, first} and not {first, blue}.
    CPlvSomaComponent* red = world.AddIconMarker(world.Topic(L"A"), signs.red);
    world.AddIconMarker(world.Topic(L"A"), signs.first);
    world.CaretOnItem(world.Topic(L"A"), red);
    ASSERT_TRUE(world.Apply(PLVAXON_REPLACE_ICON_MARKER, SignSet(signs.blue)));
    EXPECT_TRUE(Shown(world, L"A") == (SignList{signs.blue, signs.first}));

    // Fetches the marker from the topic again, so the test does not depend on the old pointer
    // still being the shown marker. The check above established that blue is at the front.
    CPlvSomaComponent* blue = PlvIconMarkersOf(world.Topic(L"A")).front();
    world.CaretOnItem(world.Topic(L"A"), blue);
    // The new sign belongs to the exclusive group, of which A already shows first. That marker
    // turns into second and blue at the caret is removed, so two markers become one.
    ASSERT_TRUE(world.Apply(PLVAXON_REPLACE_ICON_MARKER, SignSet(signs.second)))
        << "the group's own marker takes the sign, the one at the caret goes";
    EXPECT_TRUE(Shown(world, L"A") == SignList{signs.second});

    // Both refusals below are checked against this one saved form: a replacement needs a single
    // topic with the caret on a marker, and must change nothing otherwise.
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
    // A shows blue and then first, B shows second and C shows nothing. The steps below use up
    // these markers in turn, so their order matters.
    world.AddIconMarker(world.Topic(L"A"), signs.blue);
    world.AddIconMarker(world.Topic(L"A"), signs.first);
    world.AddIconMarker(world.Topic(L"B"), signs.second);

    world.Caret(world.Topic(L"A"));
    // No parameter set is passed, so the sign is taken from A's first marker. That is blue, and
    // first remains.
    ASSERT_EQ(world.Run(PLVAXON_DELETE_ICON_MARKER), 1) << "without a sign: the first marker's";
    EXPECT_TRUE(Shown(world, L"A") == SignList{signs.first});
    world.Caret(world.Topic(L"C"));
    EXPECT_FALSE(world.Apply(PLVAXON_DELETE_ICON_MARKER, SignSet(signs.red))) << "nothing to delete";

    world.Select({world.Topic(L"A"), world.Topic(L"C")});
    EXPECT_FALSE(world.Apply(PLVAXON_DELETE_ICON_MARKER, SignSet(signs.red))) << "no selected topic shows it";
    // A shows first, a member of the exclusive group, so the group's GUID finds it. C has no
    // marker, which does not make the command fail as long as another selected topic has a match.
    ASSERT_TRUE(world.Apply(PLVAXON_DELETE_ICON_MARKER, SignSet(signs.exclusive)))
        << "the exclusive group's own GUID matches its signs";
    EXPECT_TRUE(Shown(world, L"A").empty());

    world.Select({world.Topic(L"B"), world.Topic(L"C")});
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"B"));
    ASSERT_EQ(world.Run(PLVAXON_REMOVE_ALL_ICON_MARKERS), 1);
    EXPECT_TRUE(Shown(world, L"B").empty());
    // Removing all markers must also be one undo step that restores the saved form in full.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

}  // namespace
