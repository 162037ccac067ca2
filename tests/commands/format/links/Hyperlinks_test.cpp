// The hyperlink pop-over through the engine: what its fill step hands out for each kind
// of link, how its execute step gives topics a hyperlink or takes it off, and what it
// refuses.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/IPlvSomaHyperlink.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

constexpr uint32_t kType = 0x7001;
constexpr uint32_t kAddress = 0x7002;
constexpr uint32_t kArgument = 0x7003;
constexpr uint32_t kPopover = 0x266;
constexpr uint32_t kHyperlinksHidden = PlvItemHiddenBit(PLVCTRLID_HYPERLINK);

// The topic's hyperlink as its type and address; type 0 and empty without one.
std::pair<uint32_t, std::wstring> LinkOf(CPlvNeuron* topic)
{
    // The cast of a null pointer gives null, so a topic without a hyperlink skips the parsing and
    // keeps the starting values, 0 and an empty address. The parser also fills an option, a
    // subject and a text, which are not compared.
    auto* item = dynamic_cast<IPlvSomaHyperlink*>(PlvGetTopicSoma(topic, PLVCTRLID_HYPERLINK));
    uint32_t type = 0;
    int32_t option = 0;
    CKwzStringW link, subject, text;
    if (item != nullptr)
        CPlvFieldParser::_ParseHyperlink(item->GetCommand(), type, option, link, subject, text);
    return {type, std::wstring(static_cast<const wchar_t*>(link))};
}

// Sets no argument item, so the address is given whole. The type has to be stored as an 8-bit
// value, the same way the refused sets below do it.
CKwzParameterSet LinkSet(uint32_t type, const wchar_t* address)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_HYPERLINK), false);
    set.SetUInt(kType, KWZ_PARAM_UINT8, type);
    set.SetString(kAddress, address);
    return set;
}

TEST(Hyperlinks, TheFillSplitsWhatTheExecuteJoinsAgain)
{
    struct Case {
        const char* name;
        uint32_t type;
        const wchar_t* link;
        const wchar_t* address;
        const wchar_t* argument;
    };
    // Only a map link is split: its address ends at the first bar and the argument keeps any later
    // one, so the second bar stays in topic|more. The web link also holds a bar but stays in one
    // piece.
    const Case cases[] = {
        {"a map link split at the first bar", 1, L"maps/plan.qdm|topic|more", L"maps/plan.qdm", L"topic|more"},
        {"a map link without a bar", 1, L"maps/plan.qdm", L"maps/plan.qdm", L""},
        {"a link into the current document", 6, L"{topic-id}", L"", L"{topic-id}"},
        {"a web link", 2, L"https://example.org/a|b", L"https://example.org/a|b", L""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CommandWorld world;
        CPlvNeuron* topic = world.Topic(L"A");
        ASSERT_NE(world.AddHyperlink(topic, test.type, test.link), nullptr);
        world.Caret(topic);
        CKwzParameterSet set = world.Initialize(PLVAXON_HYPERLINK);
        ASSERT_FALSE(set.IsEmpty());
        EXPECT_EQ(set.GetUInt(kType), test.type);
        EXPECT_STREQ(set.GetString(kAddress), test.address);
        EXPECT_STREQ(set.GetString(kArgument), test.argument);
        EXPECT_TRUE(set.ItemExist(kPopover)) << "the view's controller measures the hyperlink";
        // A link into the current document fills an empty address and carries everything in the
        // argument. Only its fill is checked here.
        if (test.type == 6)
            continue;
        // The filled set goes back untouched, so for a map link the address and the argument must
        // be joined with the bar again to give the original link.
        ASSERT_TRUE(world.Apply(PLVAXON_HYPERLINK, set));
        EXPECT_EQ(LinkOf(topic), std::make_pair(test.type, std::wstring(test.link)));
    }
}

TEST(Hyperlinks, ATopicWithoutOneGetsOneAndOneUndoTakesItBack)
{
    CommandWorld world;
    world.sheet->SetShowHideFlag(kHyperlinksHidden);
    const PlvSavedForm before = world.Saved();
    // The topic is entered for title editing, so the test can show further down that applying a
    // hyperlink does not end the editing.
    world.EnterTitle(world.Topic(L"A"));
    const CKwzParameterSet filled = world.Initialize(PLVAXON_HYPERLINK);
    // A topic without a hyperlink still gets a set, with type 0 and an empty address rather than
    // missing items.
    EXPECT_EQ(filled.GetUInt(kType), 0u);
    EXPECT_STREQ(filled.GetString(kAddress), L"");
    ASSERT_TRUE(world.Apply(PLVAXON_HYPERLINK, LinkSet(2, L"https://example.org/")));
    EXPECT_EQ(LinkOf(world.Topic(L"A")), std::make_pair(2u, std::wstring(L"https://example.org/")));
    EXPECT_EQ(world.range->_GetEditMode(), 2u) << "the title stays in editing";
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);
    ASSERT_TRUE(world.UndoOne());
    // The hidden bit was set directly and not as an undo step, so it is put back before the
    // comparison.
    world.sheet->SetShowHideFlag(kHyperlinksHidden);
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(Hyperlinks, AnEmptyAddressTakesEverySelectedTopicsHyperlinkOff)
{
    CommandWorld world;
    // A and C get links of different types and B gets none, so one run meets both topics to clear
    // and a topic with nothing to take off.
    world.AddHyperlink(world.Topic(L"A"), 2, L"https://a.example/");
    world.AddHyperlink(world.Topic(L"C"), 3, L"someone@example.org");
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    EXPECT_EQ(world.EnableState(PLVAXON_HYPERLINK), 0) << "the pop-over is for one topic";
    // Sent directly, past the menu state, as the user interface may.
    ASSERT_TRUE(PlvAxonExecuteWithSet(PLVAXON_HYPERLINK, world.marker, LinkSet(2, L"").GetInterface()))
        << "a topic without a hyperlink to take off is no failure";
    for (const wchar_t* title : {L"A", L"B", L"C"})
        EXPECT_EQ(PlvGetTopicSoma(world.Topic(title), PLVCTRLID_HYPERLINK), nullptr) << title;

    // The loop above has shown that no topic has a hyperlink left, so each of the three must
    // receive a new one here, B included.
    ASSERT_TRUE(PlvAxonExecuteWithSet(PLVAXON_HYPERLINK, world.marker, LinkSet(4, L"/tmp/file.txt").GetInterface()));
    for (const wchar_t* title : {L"A", L"B", L"C"})
        EXPECT_EQ(LinkOf(world.Topic(title)).second, L"/tmp/file.txt") << title;
}

TEST(Hyperlinks, RefusedAndIgnoredSetsChangeNothing)
{
    CommandWorld world;
    world.AddHyperlink(world.Topic(L"A"), 2, L"https://a.example/");
    world.sheet->SetShowHideFlag(kHyperlinksHidden);
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    EXPECT_FALSE(world.Apply(PLVAXON_HYPERLINK, LinkSet(7, L"https://b.example/"))) << "no such type";
    // A missing address is not the same as an empty one: an empty address takes the hyperlink off,
    // while a set without the item is refused.
    CKwzParameterSet noAddress(KwzCreateParameterSet(PLVSET_HYPERLINK), false);
    noAddress.SetUInt(kType, KWZ_PARAM_UINT8, 2);
    EXPECT_FALSE(world.Apply(PLVAXON_HYPERLINK, noAddress));
    EXPECT_EQ(world.sheet->GetShowHideFlag(), kHyperlinksHidden) << "refused before anything changed";
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    // With a boundary selected instead of a topic there is nothing to give a hyperlink to. The set
    // is then ignored and answered with success, unlike the two refusals above.
    world.SelectItem(world.AddBoundary(world.Topic(L"B")));
    // The word is cleared first so that showing hyperlinks again could not make a difference. The
    // form is saved anew because adding the boundary has changed the map.
    world.sheet->SetShowHideFlag(0);
    const PlvSavedForm withBoundary = world.Saved();
    EXPECT_TRUE(world.Apply(PLVAXON_HYPERLINK, LinkSet(2, L"https://b.example/")));
    EXPECT_TRUE(SameSavedForm(withBoundary, world.Saved()));
    EXPECT_EQ(LinkOf(world.Topic(L"A")).second, L"https://a.example/");
}

}  // namespace
