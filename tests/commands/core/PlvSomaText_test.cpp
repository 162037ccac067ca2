// The plain text of a topic's title and of each kind of attached item.
#include <gtest/gtest.h>

#include <string>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvSomaText.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/CPlvSomaField.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"

namespace {

// A null pointer becomes the marker <null>, because building a std::wstring from null is
// undefined. It also keeps "no text" apart from an empty text when a comparison fails.
std::wstring Text(const wchar_t* text)
{
    return text != nullptr ? std::wstring(text) : L"<null>";
}

// The properties of a field item with its command text.
CKwzParameterSet Command(const wchar_t* text)
{
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    set.SetString(PLVSOMAFIELD_ITEM_COMMAND, text);
    return set;
}

TEST(SomaText, ATitleGivesItsFirstLineFolded)
{
    // At 150 letters the title is longer than the 100 letters the result may have, so the cut
    // shows.
    const std::wstring letters(150, L'x');
    struct Case {
        const char* name;
        std::wstring title;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"leading spaces go, a tab is a space", L"  Project\tplan", L"Project plan"},
        {"a run of inner spaces stays", L"a  b", L"a  b"},
        {"the first paragraph only", L"first|second", L"first"},
        {"100 letters of a long line", letters, nullptr},
        {"only spaces", L"   ", nullptr},
        {"nothing", L"", nullptr},
    };
    // Each title gets a world of its own, so no text or edit state carries over from the case
    // before.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CommandWorld world;
        CPlvNeuron* a = world.Topic(L"A");
        world.SetTitle(a, test.title);
        // A null text in the table stands for two outcomes, and the title tells them apart. The
        // 150 letters must give their first 100, while the blank and the empty title must give a
        // null pointer, seen here as <null>.
        const std::wstring expected = test.text != nullptr    ? test.text
                                      : test.title == letters ? letters.substr(0, 100)
                                                              : L"<null>";
        EXPECT_EQ(Text(PlvGetTopicText(world.marker, a)), expected);
    }
}

TEST(SomaText, ALineBreakEndsTheTitlesLine)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    world.SetTitle(a, L"Project");
    // The title has to be entered before the caret can be put at its end. From there the control
    // and the typed letters land after "Project", not before it.
    world.EnterTitle(a);
    world.range->_MoveTextCaret(0, PLV_TEXTCARET_LIST_END);
    // The && skips the typing when the control could not be inserted, and the assertion on the
    // title below then stops the test. The 4 is the length of "plan".
    world.Unrecorded(
        [&] { return world.marker->_InsertCtrl(false, 10, nullptr) && world.marker->_InputText(false, L"plan", 4); });
    ASSERT_EQ(CommandWorld::Title(a), L"Project#plan");
    // The title reads Project#plan, with # where the inserted control sits, and the topic's text
    // ends before that control.
    EXPECT_EQ(Text(PlvGetTopicText(world.marker, a)), L"Project");
}

TEST(SomaText, EachItemKindGivesItsText)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    CPlvSomaComponent* note = world.AddNote(a, L"one|two");
    ASSERT_NE(note, nullptr);
    // The | in the note's text parts two paragraphs. In the result each of them ends with a
    // carriage return, the last one too, so "one|two" becomes one\rtwo\r.
    EXPECT_EQ(Text(PlvGetSomaText(*PlvGetAxonDataStore(), note, world.marker)), L"one\rtwo\r");

    CKwzParameterSet comments(KwzCreateParameterSet(0), false);
    CPlvSomaComponent* comment = world.AddItem(a, PLVCTRLID_COMMENT);
    ASSERT_NE(comment, nullptr);
    // Two entries show both the format and the order. Each becomes "name : date" on one line and
    // its text on the next, both ended by \r\n, so Ann's entry gives "Ann : 2024-01-02\r\nYes\r\n"
    // before Bo's.
    const CKwzParameterSet entries = Command(
        L"<comments><comment><name>Ann</name><date>2024-01-02</date><text>Yes</text></comment>"
        L"<comment><name>Bo</name><date>2024-01-03</date><text>No</text></comment></comments>");
    ASSERT_TRUE(
        world.Unrecorded([&] { return world.marker->_SetCtrlProperty(false, comment, entries.GetInterface()); }));
    EXPECT_EQ(Text(PlvGetSomaText(*PlvGetAxonDataStore(), comment, world.marker)),
              L"Ann : 2024-01-02\r\nYes\r\nBo : 2024-01-03\r\nNo\r\n");

    // Of the hyperlink's XML only the content of the link element is the item's text; the type is
    // left out.
    CPlvSomaComponent* link = world.AddItem(
        a, PLVCTRLID_HYPERLINK,
        Command(L"<hyperlink><type>web</type><link>https://example.org/</link></hyperlink>").GetInterface());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(Text(PlvGetSomaText(*PlvGetAxonDataStore(), link, world.marker)), L"https://example.org/");

    CPlvSomaComponent* label = world.AddItem(a, PLVCTRLID_LABEL, Command(L"tag").GetInterface());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Text(PlvGetSomaText(*PlvGetAxonDataStore(), label, world.marker)), L"tag");

    // A boundary and a picture must answer with a null pointer, not with an empty string.
    for (CPlvSomaComponent* textless : {world.AddBoundary(a), world.AddItem(a, PLVCTRLID_PICTURE)}) {
        ASSERT_NE(textless, nullptr);
        EXPECT_EQ(PlvGetSomaText(*PlvGetAxonDataStore(), textless, world.marker), nullptr);
    }
    // This has to follow the textless items. Their calls put nothing into the store's buffer, so
    // anything found there would be left over from an earlier item such as the label.
    EXPECT_TRUE(PlvGetAxonDataStore()->_GetTextBuffer().IsEmpty()) << "every call empties the buffer first";
}

}  // namespace
