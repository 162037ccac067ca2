// The find panel's commands through the engine: the set the panel starts from, the last
// search kept and repeated, counting, replacing, and what a held book offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/book/IPlvBook.h"
#include "engine/edit/find/IPlvFindnReplace.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// Begins with the set the dialog command hands out instead of an empty one, so options such as the
// direction keep the values the panel would show and only item 0x4001, the text to find, is
// replaced.
CKwzParameterSet SearchFor(CommandWorld& world, const wchar_t* text)
{
    CKwzParameterSet set = world.Initialize(PLVAXON_FIND_DIALOG);
    set.SetString(0x4001, text);
    return set;
}

TEST(Find, ThePanelStartsFromTheDefaultsThenFromTheLastSearch)
{
    CommandWorld world;
    const CKwzParameterSet defaults = world.Initialize(PLVAXON_FIND_DIALOG);
    ASSERT_FALSE(defaults.IsEmpty());
    EXPECT_EQ(defaults.GetUInt(0x4003), 3u) << "both directions";
    EXPECT_EQ(defaults.GetUInt(0x400A), 1u) << "topic texts searched";
    // The engine must answer zero for these thirteen options. The item is streamed as a decimal
    // number, so a failure on 0x4004 shows as 16388.
    for (uint32_t item : {0x4004u, 0x4005u, 0x4006u, 0x4007u, 0x400Bu, 0x400Cu, 0x400Du, 0x400Eu, 0x400Fu, 0x4014u,
                          0x4015u, 0x4016u, 0x4017u})
        EXPECT_EQ(defaults.GetUInt(item), 0u) << item;
    EXPECT_FALSE(defaults.ItemExist(0x4001)) << "no text to find";
    EXPECT_FALSE(defaults.ItemExist(0x4002)) << "no replacement";

    world.Caret(world.Central());
    // Run passes no set, so this step depends on nothing having been searched in this world
    // before. It must come ahead of the Apply below, which leaves a search behind.
    EXPECT_EQ(world.Run(PLVAXON_FIND_NEXT), 0) << "no search to repeat yet";
    EXPECT_TRUE(world.Apply(PLVAXON_FIND_NEXT, SearchFor(world, L"B")));
    // The first search may have moved the caret, so it goes back to the central topic and the
    // repeat begins where that search began.
    world.Caret(world.Central());
    EXPECT_EQ(world.Run(PLVAXON_FIND_NEXT), 1) << "a plain find next repeats the last search";
    const CKwzParameterSet again = world.Initialize(PLVAXON_FIND_DIALOG);
    ASSERT_TRUE(again.ItemExist(0x4001));
    EXPECT_STREQ(again.GetString(0x4001), L"B");
}

TEST(Find, CountingBeginsWithOrWithoutASetAndResets)
{
    CommandWorld world;
    EXPECT_EQ(world.Run(PLVAXON_FIND_RESET_COUNT), 1);
    // No search has run in this world yet, so this begin takes the defaults. The search for C in
    // between is what gives the second begin a last search to copy.
    EXPECT_EQ(world.Run(PLVAXON_FIND_BEGIN_COUNT), 1) << "begun with the defaults, never an empty set";
    EXPECT_TRUE(world.Apply(PLVAXON_FIND_NEXT, SearchFor(world, L"C")));
    EXPECT_EQ(world.Run(PLVAXON_FIND_BEGIN_COUNT), 1) << "begun with a copy of the last search";
    EXPECT_EQ(world.Run(PLVAXON_FIND_RESET_COUNT), 1);
}

// Replacing answers success whenever it replaced, also when no further match is found
// afterwards; the replacements are one step.
TEST(Find, AReplaceThatReplacedIsASuccessOfOneStep)
{
    // B occurs in AB and in B, so replacing all has two matches and turns them into ADee and Dee,
    // while C stays. Two changed topics in one undo step are what the count of 1 below proves.
    CommandWorld world(L"Central\n\tAB\n\tB\n\tC");
    CKwzParameterSet set = SearchFor(world, L"B");
    set.SetString(0x4002, L"Dee");
    world.Caret(world.Central());
    const PlvSavedForm before = world.Saved();
    EXPECT_TRUE(world.PortalApply(PLVAXON_REPLACE_ALL, set));
    EXPECT_EQ(CommandWorld::Children(world.Central()), (std::vector<std::wstring>{L"ADee", L"Dee", L"C"}));
    EXPECT_EQ(world.UndoCount(), 1);
    const PlvSavedForm after = world.Saved();
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    ASSERT_TRUE(world.RedoOne());
    EXPECT_TRUE(SameSavedForm(after, world.Saved()));
    // The redo has put ADee, Dee and C back, none of which holds a B, so the same set now finds
    // nothing, answers failure and adds no step.
    EXPECT_FALSE(world.PortalApply(PLVAXON_REPLACE_ALL, set)) << "nothing left to replace";
    EXPECT_EQ(world.UndoCount(), 1);

    world.Caret(world.Central());
    // The set is reused with a text that occurs in one topic only, so no second match can follow
    // the replacement.
    set.SetString(0x4001, L"ADee");
    set.SetString(0x4002, L"A2");
    // A single replace works in two runs. The first only moves to the match, so the undo count
    // stays 1; the second changes ADee to A2 and raises it to 2.
    EXPECT_TRUE(world.PortalApply(PLVAXON_REPLACE, set)) << "the first run finds the match";
    EXPECT_EQ(world.UndoCount(), 1);
    EXPECT_TRUE(world.PortalApply(PLVAXON_REPLACE, set)) << "the second replaces it; no match follows";
    EXPECT_EQ(CommandWorld::Children(world.Central()), (std::vector<std::wstring>{L"A2", L"Dee", L"C"}));
    EXPECT_EQ(world.UndoCount(), 2);
}

TEST(Find, AHeldBookOffersFindingButNotReplacing)
{
    CommandWorld world;
    // The hold bit is added to the flags already there, so the states below differ from an
    // ordinary book's by this one bit.
    world.book->SetBookFlags(world.book->GetBookFlags() | PLV_BOOK_EDITHOLD);
    EXPECT_EQ(world.EnableState(PLVAXON_FIND_NEXT), 1);
    EXPECT_EQ(world.EnableState(PLVAXON_FIND_DIALOG), 1);
    EXPECT_EQ(world.EnableState(PLVAXON_REPLACE), 0);
    EXPECT_EQ(world.EnableState(PLVAXON_REPLACE_ALL), 0);
    EXPECT_EQ(world.EnableState(PLVAXON_REPLACE_DIALOG), 0);
}

}  // namespace
