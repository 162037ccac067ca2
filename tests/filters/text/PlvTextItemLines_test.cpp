// The lines the text export writes for the items other than text boxes and notes.
#include "filters/text/PlvTextItemLines.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/soma/CPlvSomaField.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "params/PlvHostIds.h"
#include "tests/filters/support/ImportWorld.h"
#include "tests/filters/support/MapBuilder.h"

namespace {

TEST(TextItemLines, HyperlinkDescriptions)
{
    struct Case {
        uint32_t type;
        const wchar_t* kind;
    };
    for (const Case& c : {Case{PLVLINK_WEB, L"URL "}, Case{PLVLINK_EMAIL, L"EMAIL "}, Case{PLVLINK_FILE, L"FILE "},
                          Case{PLVLINK_FOLDER, L"FOLDER "}, Case{PLVLINK_CURRENT, L"VAVODOD "}}) {
        // Only the link type changes from round to round. The kind is expected with its trailing
        // space, which is part of the exported text.
        CKwzStringW description;
        ASSERT_TRUE(CPlvFieldParser::_MakeHyperlink(description, c.type, 0, L"target", L"about", L"shown"));
        EXPECT_EQ(PlvTextHyperlink(description),
                  std::wstring(L"Link : target, Subject : about, Text : shown, Type : ") + c.kind);
    }
    // Text that does not parse as a link gives an empty string, not a partial line.
    EXPECT_EQ(PlvTextHyperlink(L"<not a link"), L"");
}

class ItemLinesTest : public ::testing::Test {
protected:
    // The book is made from the world in the initializer list. Members are initialised in the
    // order of their declaration, so world must stay declared before book.
    ItemLinesTest() : book(world.NewBook(1))
    {
        uint32_t cursor = book->_EnumSheet();
        sheet = book->_NextSheet(cursor);
    }
    // The body runs before the members are destroyed, so the book is released while its world
    // still exists.
    ~ItemLinesTest() override { book->Release(); }
    // A new item of the kind on the topic, its command text set when given.
    CPlvSomaComponent* Item(MapBuilder& map, CPlvNeuron* topic, uint32_t kind, const wchar_t* command = nullptr)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_FIELD), false);
        if (command != nullptr)
            set.SetString(PLVSOMAFIELD_ITEM_COMMAND, command);
        // The item goes to whatever the marker has selected, so the topic must be selected before
        // the insertion.
        map.Marker()->_GetRange()->_SelectNeuron(false, topic);
        if (!map.Marker()->_InsertSoma(0, kind, command != nullptr ? set.GetInterface() : nullptr, 1))
            return nullptr;
        // The new item is looked up by its kind, so a test should put no more than one of each
        // kind on a topic.
        return topic->_GetSoma(kind);
    }

    ImportWorld world;
    CPlvBook* book;
    CPlvSheet* sheet;
};

TEST_F(ItemLinesTest, EachLineStartsWithTheTopicsIndentation)
{
    MapBuilder map(sheet);
    CPlvNeuron* topic = map.Add(map.Head(), L"With items");
    CKwzStringW link;
    // The empty subject is deliberate: its label still appears in the line, with nothing after it.
    ASSERT_TRUE(CPlvFieldParser::_MakeHyperlink(link, PLVLINK_WEB, 0, L"https://example.org", L"", L"site"));
    CPlvSomaComponent* hyperlink = Item(map, topic, PLVCTRLID_HYPERLINK, link);
    CPlvSomaComponent* label = Item(map, topic, PLVCTRLID_LABEL, L"tagged");
    CPlvSomaComponent* bookmark = Item(map, topic, PLVCTRLID_BOOKMARK);
    ASSERT_NE(hyperlink, nullptr);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(bookmark, nullptr);
    // The item line is indented two spaces more than its topic: four given, six written before the
    // #.
    EXPECT_EQ(PlvTextItemLines(hyperlink, map.Marker(), L"    "),
              L"      # Hyperlink : Link : https://example.org, Subject : , Text : site, Type : URL \n");
    EXPECT_EQ(PlvTextItemLines(label, map.Marker(), L""), L"  # Label : tagged\n");
    EXPECT_EQ(PlvTextItemLines(bookmark, map.Marker(), L"  "), L"    # Bookmark\r\n");
    // The text box and the note have lines of their own making.
    EXPECT_EQ(PlvTextItemLines(topic->_GetMainSoma(), map.Marker(), L"  "), L"");
    // A null item is accepted and gives no line.
    EXPECT_EQ(PlvTextItemLines(nullptr, map.Marker(), L""), L"");
}

}  // namespace
