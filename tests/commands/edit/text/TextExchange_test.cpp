// Title and note text exchanged with the user interface's editors: the text handed out,
// the text applied, that only the stretch that differs is rewritten (formats and inline
// objects elsewhere stay), and symbol input.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "commands/core/PlvAxonRun.h"
#include "engine/book/IPlvBook.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/position/CPlvTextPosInfo.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "params/PlvHostIds.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// The title, note and symbol sets in these tests all carry their text under this item number.
constexpr uint32_t kItemText = 0x7001;
// Item numbers count within their own set: this one names the nested placement set in the note's
// set, while inside the placement set the same number is the right edge.
constexpr uint32_t kItemPlacement = 0x4002;

// An empty set from the command means that it refused. It becomes a marker text, because an empty
// title is a valid answer and is handed out as a single line feed.
std::wstring Handed(CommandWorld& world, uint32_t id)
{
    const CKwzParameterSet set = world.Initialize(id);
    return set.IsEmpty() ? L"<refused>" : std::wstring(set.GetString(kItemText));
}

bool Applied(CommandWorld& world, uint32_t id, const std::wstring& text)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
    set.SetString(kItemText, text.c_str());
    return world.Apply(id, set);
}

// The text the editor sends back for what it was handed: the one trailing line feed
// dropped.
std::wstring Edited(const std::wstring& handed)
{
    // One line feed goes at most, so a last empty paragraph survives: "ab\n\n" becomes "ab\n". The
    // empty check has to stand first, since back() must not be called on an empty string.
    return handed.empty() || handed.back() != L'\n' ? handed : handed.substr(0, handed.size() - 1);
}

// Looks into the title's first paragraph and counts in cells, where an inline object takes up room
// too. A cell without a character shape counts as not bold.
bool IsBold(const CPlvNeuron* topic, uint32_t cell)
{
    auto* para = static_cast<CPlvPara*>(topic->_GetMainTextList()->_GetHeadPara());
    const CPlvCharShape* shape = para->_GetCharShape(cell);
    return shape != nullptr && shape->_GetBold() != 0;
}

TEST(TextExchange, ATitleIsHandedOutOneLineFeedPerParagraph)
{
    struct Case {
        const char* name;
        const wchar_t* title;
        const wchar_t* handed;
    };
    // In the titles a bar stands for a paragraph end. Every paragraph closes with a line feed when
    // handed out, the last one included, so the empty title still gives one.
    const Case cases[] = {
        {"two paragraphs", L"ab|cd", L"ab\ncd\n"},
        {"a tab", L"a\tb", L"a\tb\n"},
        {"an empty title", L"", L"\n"},
        {"an empty paragraph between", L"ab||cd", L"ab\n\ncd\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CommandWorld world;
        world.SetTitle(world.Topic(L"A"), test.title);
        // Topics are found by their title, so after the change the lookup has to use the new title
        // and no longer A.
        world.Caret(world.Topic(test.title));
        EXPECT_EQ(Handed(world, PLVAXON_TOPIC_REPLACE_TEXT), test.handed);
        EXPECT_EQ(world.range->_GetEditMode(), PLV_EDITMODE_TOPIC) << "the view's caret stays";
    }
}

TEST(TextExchange, AnInlineObjectGivesItsParagraphsInPlace)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    world.SetTitle(a, L"abcd");
    // The object stands at cell 2 and holds the paragraphs xy and z. The title is cut there: ab,
    // then the object's two paragraphs, then cd, each ended by a line feed although the title
    // itself is a single paragraph.
    ASSERT_NE(world.AddInlineObject(a, 2, L"xy|z"), nullptr);
    world.Caret(a);
    EXPECT_EQ(Handed(world, PLVAXON_TOPIC_REPLACE_TEXT), L"ab\nxy\nz\ncd\n");
}

TEST(TextExchange, AppliedTextTypesParagraphsAndTabsAndDropsOtherControls)
{
    struct Case {
        const char* name;
        const wchar_t* applied;
        const wchar_t* title;
    };
    // The literal with the control characters is split before the b because b is a hexadecimal
    // digit and would otherwise be read as part of the escape. In the last case the final line
    // feed opens a paragraph of its own, which is why the editor has to drop the one it was
    // handed.
    const Case cases[] = {
        {"a line feed starts a paragraph", L"ab\ncd", L"ab|cd"},
        {"a carriage return is dropped", L"ab\rcd", L"abcd"},
        {"carriage return and line feed are one paragraph end", L"x\r\ny", L"x|y"},
        {"a tab stays", L"a\tb", L"a\tb"},
        {"other controls are dropped",
         L"a\x01\x0B"
         L"b",
         L"ab"},
        {"an empty text clears the title", L"", L""},
        {"a trailing line feed is a last, empty paragraph", L"ab\n", L"ab|"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CommandWorld world;
        const PlvSavedForm before = world.Saved();
        world.Caret(world.Topic(L"A"));
        ASSERT_TRUE(Applied(world, PLVAXON_TOPIC_REPLACE_TEXT, test.applied));
        EXPECT_EQ(CommandWorld::Children(world.Central())[0], test.title);
        // Removing the old text and typing the new one, paragraphs included, has to form a single
        // undo step, so that one undo restores the saved form.
        EXPECT_EQ(world.UndoCount(), 1);
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    }
}

TEST(TextExchange, TheRoundTripKeepsParagraphsLaidOutOnSeveralLines)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    const std::wstring words = L"a title paragraph long enough to be laid out on more than one line of its topic";
    world.SetTitle(a, words + L"|" + words + L"|end");
    ASSERT_TRUE(world.SetTopicProperty(a, 0x401A, 1));
    // The layout has to run before the line count is read, as the count describes laid-out lines.
    world.LayOut();
    // The caret enters the title for the line count alone. It goes back to the topic below, before
    // the text is asked for.
    world.EnterTitle(a);
    ASSERT_GT(world.range->_GetTextPosInfo()->_GetLineCount(), 1u) << "the first paragraph wraps";
    world.Caret(a);
    const std::wstring handed = Handed(world, PLVAXON_TOPIC_REPLACE_TEXT);
    // Line feeds mark paragraph ends and not the places where a line wraps, so two wrapped
    // paragraphs and a short one give exactly three.
    EXPECT_EQ(handed, words + L"\n" + words + L"\nend\n");
    const std::vector<uint32_t> cells = CommandWorld::Cells(a->_GetMainTextList());
    ASSERT_TRUE(Applied(world, PLVAXON_TOPIC_REPLACE_TEXT, Edited(handed)));
    EXPECT_EQ(CommandWorld::Cells(a->_GetMainTextList()), cells);
    // The count is still 0 after the title and a property were set above, so those helpers leave
    // no undo step and a step found here would be the command's.
    EXPECT_EQ(world.UndoCount(), 0) << "an unchanged text rewrites nothing";

    std::wstring edited = Edited(handed);
    // Index 2 is the t of "title". The expected text below therefore joins the seven characters "a
    // Title" to the rest of the words from index 7 on.
    edited[2] = L'T';
    ASSERT_TRUE(Applied(world, PLVAXON_TOPIC_REPLACE_TEXT, edited));
    EXPECT_EQ(CommandWorld::Title(a), std::wstring(L"a Title") + words.substr(7) + L"|" + words + L"|end");
}

TEST(TextExchange, AOneCharacterChangeKeepsFormatsAndInlineObjects)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    world.SetTitle(a, L"bold plain word");
    // The bold stretch covers cells 0 to 3, the word "bold".
    ASSERT_TRUE(world.Bold(a, 0, 4));
    // Cell 10 lies right behind "plain". The object has no text, so it leaves no trace in the text
    // handed out, and the command has to keep it without the editor knowing of it.
    CPlvCtrl* picture = world.AddInlineObject(a, 10, L"");
    ASSERT_NE(picture, nullptr);
    world.Caret(a);
    const std::wstring handed = Handed(world, PLVAXON_TOPIC_REPLACE_TEXT);
    ASSERT_EQ(handed, L"bold plain word\n");
    // The i at cell 8 is the only difference. Were the whole title retyped, the bold word and the
    // object would be lost.
    ASSERT_TRUE(Applied(world, PLVAXON_TOPIC_REPLACE_TEXT, L"bold plan word"));
    // The hash sign is how the helper shows an inline object.
    EXPECT_EQ(CommandWorld::Title(a), L"bold plan# word");
    EXPECT_TRUE(IsBold(a, 0));
    EXPECT_TRUE(IsBold(a, 3));
    EXPECT_FALSE(IsBold(a, 5));
    auto* para = static_cast<CPlvPara*>(a->_GetMainTextList()->_GetHeadPara());
    // One cell before the object is gone, so it has moved from 10 to 9.
    EXPECT_EQ(para->_GetCtrl(9), picture) << "the same object, not a copy";
}

TEST(TextExchange, AnEditTouchingAnObjectsTextTakesTheWholeObject)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    world.SetTitle(a, L"abcd");
    ASSERT_NE(world.AddInlineObject(a, 2, L"xy"), nullptr);
    world.Caret(a);
    ASSERT_EQ(Handed(world, PLVAXON_TOPIC_REPLACE_TEXT), L"ab\nxy\ncd\n");
    // The changed letter belongs to the object's text, not to the title's own. The object is then
    // replaced as a whole by its text, and the title becomes three paragraphs instead of one with
    // an object in it.
    ASSERT_TRUE(Applied(world, PLVAXON_TOPIC_REPLACE_TEXT, L"ab\nxY\ncd"));
    EXPECT_EQ(CommandWorld::Title(a), L"ab|xY|cd") << "the object's text comes back as paragraphs";
}

TEST(TextExchange, ARefusedDeletionTypesNothing)
{
    CommandWorld world;
    // The flag is added to those already set, so the book's other flags stay as they are.
    world.book->SetBookFlags(world.book->GetBookFlags() | PLV_BOOK_EDITHOLD);
    world.Caret(world.Topic(L"A"));
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
    set.SetString(kItemText, L"new");
    EXPECT_FALSE(world.Apply(PLVAXON_TOPIC_REPLACE_TEXT, set)) << "a held book takes no command that changes it";
    // The same set is also executed directly on the marker, so the refusal has to hold on that
    // path as well. If the text were typed although the deletion was refused, the title would hold
    // the new text beside the old A.
    EXPECT_FALSE(PlvAxonExecuteWithSet(PLVAXON_TOPIC_REPLACE_TEXT, world.marker, set.GetInterface()));
    EXPECT_EQ(CommandWorld::Children(world.Central())[0], L"A");
}

TEST(TextExchange, NotesAreMadeWhenAppliedAndHandedOutWithTheirPlace)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    world.Caret(a);
    // Asking for the text must not create a note. A topic without one is refused here, and the
    // note comes into being with the apply below.
    EXPECT_EQ(Handed(world, PLVAXON_NOTE_REPLACE_TEXT), L"<refused>") << "no note to hand out";
    ASSERT_TRUE(Applied(world, PLVAXON_NOTE_REPLACE_TEXT, L"first\nsecond"));
    EXPECT_EQ(a->_GetSomaCount(0x23736F3A), 1);
    // Making the note and filling it with two paragraphs count as one step.
    EXPECT_EQ(world.UndoCount(), 1);
    // The caret is set on the topic again before each request for the note, so the request starts
    // from the topic and not from wherever the last apply left it.
    world.Caret(a);
    const CKwzParameterSet set = world.Initialize(PLVAXON_NOTE_REPLACE_TEXT);
    ASSERT_FALSE(set.IsEmpty());
    EXPECT_STREQ(set.GetString(kItemText), L"first\nsecond\n");
    CKwzParameterSet place;
    ASSERT_TRUE(set.GetItemSet(kItemPlacement, place)) << "the view tells where the note stands";
    EXPECT_EQ(place.GetSetID(), PLVSET_PLACEMENT);
    // Equal edges pass here, so the check holds for a place without width too.
    EXPECT_LE(place.GetUInt(0x4001), place.GetUInt(0x4002)) << "left of right";
    EXPECT_EQ(place.GetUInt(0x4004), 0x100u) << "the inherited growth direction";
    // The note exists by now, so this apply edits its text in place of making one.
    ASSERT_TRUE(Applied(world, PLVAXON_NOTE_REPLACE_TEXT, L"first\nsecond!"));
    world.Caret(a);
    EXPECT_EQ(Handed(world, PLVAXON_NOTE_REPLACE_TEXT), L"first\nsecond!\n");
}

TEST(TextExchange, SymbolInputTypesItsTextAtTheCaret)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    world.EnterTitle(a);
    // A run without a set reports success although nothing is typed, and it must not leave an undo
    // step either.
    EXPECT_EQ(world.Run(PLVAXON_INPUT_SYMBOL), 1) << "a plain run types nothing";
    EXPECT_EQ(world.UndoCount(), 0);
    const CKwzParameterSet set = world.Initialize(PLVAXON_INPUT_SYMBOL);
    ASSERT_FALSE(set.IsEmpty());
    // What is handed out here is not text: the set describes the formatting that the typed symbol
    // would meet at the caret.
    EXPECT_GT(set.GetItemCount(), 0) << "the character properties at the caret";
    CKwzParameterSet symbol(KwzCreateParameterSet(PLVSET_SYMBOL), false);
    // One printable character is followed by two control characters, and the title below gains a
    // single character from the three.
    symbol.SetString(kItemText, L"\x2713\x01\r");
    ASSERT_TRUE(world.Apply(PLVAXON_INPUT_SYMBOL, symbol));
    // The expected text is split in two because A is a hexadecimal digit and would otherwise be
    // taken into the escape before it.
    EXPECT_EQ(CommandWorld::Title(a),
              L"\x2713"
              L"A")
        << "control characters never become cells";

    world.book->SetBookFlags(world.book->GetBookFlags() | PLV_BOOK_EDITHOLD);
    // This execution bypasses the helper and must itself return failure when the held book refuses
    // the typing.
    EXPECT_FALSE(PlvAxonExecuteWithSet(PLVAXON_INPUT_SYMBOL, world.marker, symbol.GetInterface()))
        << "typing refused is no success";
}

// The cells of the title's first paragraph where a control group or character starts.
std::vector<uint32_t> GroupStarts(const CPlvNeuron* topic)
{
    // The step is the size of the group that starts at a cell, since some characters take up
    // several cells and an object put into the middle of one would tear it apart. The caller
    // divides by the size of this list, so the paragraph must have at least one cell.
    const CKwzPara* para = topic->_GetMainTextList()->_GetHeadPara();
    std::vector<uint32_t> starts;
    for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i)))
        starts.push_back(i);
    return starts;
}

// Random titles of paragraphs, tabs and inline objects with text: what is handed out,
// applied as the editor sends it back, hands out the same text and leaves the same cells.
TEST(TextExchange, ApplyingWhatWasHandedOutChangesNothing)
{
    // The seed is fixed and values are cut down with a plain remainder. The standard prescribes
    // this generator's output, so the twelve titles are the same on every platform and a failing
    // round can be repeated.
    std::mt19937 random(20240611);
    const std::wstring pieces[] = {L"ab", L" ", L"\t", L"|", L"xyz", L"Q"};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        CommandWorld world;
        CPlvNeuron* a = world.Topic(L"A");
        std::wstring title;
        // One to eight pieces are joined. The count is drawn once, in the loop's start, and
        // neighbouring bars give empty paragraphs.
        for (int i = 0, count = 1 + static_cast<int>(random() % 8); i < count; ++i)
            title += pieces[random() % std::size(pieces)];
        world.SetTitle(a, title);
        for (uint32_t k = 0, objects = random() % 3; k < objects; ++k) {
            // The places are collected again for each object, because the one inserted before has
            // shifted the cells behind it.
            const std::vector<uint32_t> places = GroupStarts(a);
            ASSERT_NE(world.AddInlineObject(a, places[random() % places.size()], L"in|side"), nullptr);
        }
        world.Caret(a);
        const std::wstring handed = Handed(world, PLVAXON_TOPIC_REPLACE_TEXT);
        const std::vector<uint32_t> cells = CommandWorld::Cells(a->_GetMainTextList());
        ASSERT_TRUE(Applied(world, PLVAXON_TOPIC_REPLACE_TEXT, Edited(handed)));
        world.Caret(a);
        EXPECT_EQ(Handed(world, PLVAXON_TOPIC_REPLACE_TEXT), handed);
        // Equal text alone would not prove enough: an object dissolved into paragraphs can hand
        // out the very same text. Comparing the cells shows that the object is still there.
        EXPECT_EQ(CommandWorld::Cells(a->_GetMainTextList()), cells);
    }
}

}  // namespace
