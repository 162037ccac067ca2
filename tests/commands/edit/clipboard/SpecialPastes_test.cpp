// The special pastes through the engine, with the host's pasteboard played by the fake
// pasteboard: as hyperlink, as subtopics, into notes, as picture and as callout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvSomaText.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/clipboard/AClipboardPasteHyperlink.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvWorkingView.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"
#include "tests/drawing/support/TestPictures.h"
#include "tests/engine/shell/support/Pasteboard.h"

namespace {

using Titles = std::vector<std::wstring>;

// A command world whose host plays the pasteboard.
struct PasteWorld : CommandWorld {
    // The base world and the board are both complete before the constructor's body runs, so the
    // board can be put in place of the host's pasteboard here.
    explicit PasteWorld(const std::wstring& outline = L"Central\n\tA\n\tB\n\tC") : CommandWorld(outline)
    {
        board.PlayOnHost();
    }
    // This body runs before the board member is destroyed. Clearing the current pasteboard here
    // keeps the pointer from outliving the board while the base world is taken down.
    ~PasteWorld() { Pasteboard::Current() = nullptr; }

    // Gives an empty string both when the topic has no such item and when the item has no text, so
    // a test that must tell these apart has to count the items instead.
    std::wstring TextOf(CPlvNeuron* topic, uint32_t ctrlID)
    {
        CPlvCtrl* item = PlvGetTopicSoma(topic, ctrlID);
        const wchar_t* text = item != nullptr ? PlvGetSomaText(*PlvGetAxonDataStore(), item, marker) : nullptr;
        return text != nullptr ? text : L"";
    }

    // The command run as the menu would, less the menu's own test (the fake host cannot
    // say what its pasteboard holds).
    bool Paste(uint32_t id)
    {
        // The hyperlink paste takes a parameter set of its own kind, and the other pastes run
        // through here take the topic set.
        CKwzParameterSet set(KwzCreateParameterSet(id == PLVAXON_PASTE_HYPERLINK ? PLVSET_HYPERLINK : PLVSET_TOPIC),
                             false);
        return PlvAxonExecuteWithSet(id, marker, set.GetInterface());
    }

    Pasteboard board;
};

// Web and mail prefixes are recognised in any case, whereas paths are looked up on disk exactly as
// they are written.
TEST(SpecialPastes, LinkKindsAreRecognisedWithNamesTestedAsWritten)
{
    CommandWorld world;
    const std::filesystem::path plans = world.folder / "Plans";
    std::filesystem::create_directories(plans);
    // The stream is a temporary that closes at the end of the statement, so the file is on disk
    // before any path is classified.
    std::ofstream(plans / "Notes.TXT") << "x";
    std::ofstream(plans / "Q3.qdm") << "x";
    struct Case {
        std::wstring text;
        uint32_t kind;
    };
    // The kind of a path depends on what exists: a folder, a file, or a map for the qdm file. A
    // missing qdm file is unknown in spite of its ending, and so is plans/q3.qdm, because the
    // names on disk are Plans and Q3.qdm.
    const Case cases[] = {
        {L"", PLVLINK_UNKNOWN},
        {L"WWW.Example.org", PLVLINK_WEB},
        {L"HTTPS://example.org/A", PLVLINK_WEB},
        {L"http://x", PLVLINK_WEB},
        {L"MailTo:ada@example.org", PLVLINK_EMAIL},
        {plans.wstring(), PLVLINK_FOLDER},
        {(plans / "Notes.TXT").wstring(), PLVLINK_FILE},
        {(plans / "Q3.qdm").wstring(), PLVLINK_MAP},
        {(plans / "Missing.qdm").wstring(), PLVLINK_UNKNOWN},
        {(world.folder / "plans" / "q3.qdm").wstring(), PLVLINK_UNKNOWN},
    };
    // The text is narrowed character by character just for the failure message, which is enough
    // for seeing which case failed.
    for (const Case& test : cases)
        EXPECT_EQ(AClipboardPasteHyperlink::_GetLinkType(test.text), test.kind)
            << std::string(test.text.begin(), test.text.end());
}

TEST(SpecialPastes, PastedTextBecomesTheTargetsLinkAndCopiedTopicsStayCopied)
{
    PasteWorld world;
    // Only the first line can serve as a link, so the second is there to show that it is left out.
    world.board.Offer(L"www.example.org\nsecond line", nullptr);
    world.Caret(world.Topic(L"B"));
    const PlvSavedForm before = world.Saved();
    ASSERT_TRUE(world.Paste(PLVAXON_PASTE_HYPERLINK));
    EXPECT_EQ(world.TextOf(world.Topic(L"B"), PLVCTRLID_HYPERLINK), L"www.example.org");
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    const std::wstring longLine = L"www." + std::wstring(150, L'x') + L"\nsecond line";
    world.board.Offer(longLine.c_str(), nullptr);
    ASSERT_TRUE(world.Paste(PLVAXON_PASTE_HYPERLINK));
    EXPECT_EQ(world.TextOf(world.Topic(L"B"), PLVCTRLID_HYPERLINK), longLine.substr(0, 100))
        << "at most 100 characters";
    // Takes the long link off B again, so that B is back to its plain state for the ordinary paste
    // at the end.
    ASSERT_TRUE(world.UndoOne());

    // The copy now takes the place of the offered text as the source, and the link on C is made
    // from the title of the copied topic.
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_COPY), 1);
    world.Caret(world.Topic(L"C"));
    ASSERT_TRUE(world.Paste(PLVAXON_PASTE_HYPERLINK));
    EXPECT_EQ(world.TextOf(world.Topic(L"C"), PLVCTRLID_HYPERLINK), L"A") << "the copied topic's title";
    world.Caret(world.Topic(L"B"));
    // Making a link only reads the copied topics. An ordinary paste afterwards must still give a
    // topic A under B, not text.
    ASSERT_EQ(world.Run(PLVAXON_EDIT_PASTE), 1);
    EXPECT_EQ(CommandWorld::Children(world.Topic(L"B")), Titles{L"A"}) << "the topics are still on the clipboard";
}

TEST(SpecialPastes, EachParagraphBecomesASubtopicOfEveryTarget)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        Titles children;
    };
    // A line end after the last paragraph adds no subtopic, so X and Y give two. An empty
    // paragraph between others does count and becomes a subtopic with an empty title.
    const Case cases[] = {
        {"three paragraphs", L"X\nY\nZ", {L"X", L"Y", L"Z"}},
        {"a final paragraph end", L"X\nY\n", {L"X", L"Y"}},
        {"an empty paragraph between", L"X\n\nY", {L"X", L"", L"Y"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PasteWorld world;
        world.board.Offer(test.text, nullptr);
        // With two targets selected, both must get the complete list, and a single undo must clear
        // both.
        world.Select({world.Topic(L"B"), world.Topic(L"C")});
        const PlvSavedForm before = world.Saved();
        ASSERT_EQ(world.Run(PLVAXON_PASTE_MULTILINE_SUBTOPICS), 1);
        EXPECT_EQ(CommandWorld::Children(world.Topic(L"B")), test.children);
        EXPECT_EQ(CommandWorld::Children(world.Topic(L"C")), test.children);
        // This second form is what the redo is measured against, just as the first one is for the
        // undo.
        const PlvSavedForm pasted = world.Saved();
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
        // Every subtopic goes back after the one it followed, found again by its GUID.
        ASSERT_TRUE(world.Undo()->RedoSteps(world.marker, 1));
        EXPECT_TRUE(SameSavedForm(pasted, world.Saved()));
        // Undoing once more shows that the redo left a step that can itself be taken back in full.
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    }
}

// The subtopics of all paragraphs are made before any title is filled: each title must
// still land on its own paragraph's subtopic when one target lies inside another and a
// target's children stand at a manual offset the new ones take.
TEST(SpecialPastes, ParagraphSubtopicsKeepTheirOrderUnderNestedTargets)
{
    // A1 lies inside A, and both lie inside the central topic, so new subtopics of one target are
    // added within the branch of another.
    PasteWorld world(L"Central\n\tA\n\t\tA1\n\tB");
    world.board.Offer(L"X\nY\nZ", nullptr);
    // The offset is set before the form is saved, so it belongs to the state that the undo must
    // restore.
    world.SetTopicProperty(world.Topic(L"A1"), PLVTOPIC_ITEM_HORZ_OFFSET, 70);
    // The targets are named from the innermost outwards, and each of them must end up with X, Y
    // and Z in that order.
    world.Select({world.Topic(L"A1"), world.Topic(L"A"), world.Central()});
    const PlvSavedForm before = world.Saved();
    ASSERT_EQ(world.Run(PLVAXON_PASTE_MULTILINE_SUBTOPICS), 1);
    EXPECT_EQ(CommandWorld::Children(world.Topic(L"A1")), (Titles{L"X", L"Y", L"Z"}));
    // The new subtopics follow the children already there: A keeps A1 in front, and the central
    // topic keeps A and B.
    EXPECT_EQ(CommandWorld::Children(world.Topic(L"A")), (Titles{L"A1", L"X", L"Y", L"Z"}));
    EXPECT_EQ(CommandWorld::Children(world.Central()), (Titles{L"A", L"B", L"X", L"Y", L"Z"}));
    // The topic after A1 is the new X, the first one added to A, and it must take over the offset
    // of 70 from A1.
    const CPlvNeuron* afterA1 = world.Topic(L"A1")->_GetSiblingNextNeuron();
    ASSERT_NE(afterA1, nullptr);
    EXPECT_EQ(afterA1->_GetHorzLocalOffset(), 70) << "a new sibling stands where the moved one does";
    const PlvSavedForm pasted = world.Saved();
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    ASSERT_TRUE(world.Undo()->RedoSteps(world.marker, 1));
    EXPECT_TRUE(SameSavedForm(pasted, world.Saved()));
}

// With topics on the clipboard there are no paragraphs to split, so the command falls back to
// pasting the branch.
TEST(SpecialPastes, CopiedTopicsPasteAsSubtopicsAsTheOrdinaryPasteDoes)
{
    PasteWorld world;
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_COPY), 1);
    world.Caret(world.Topic(L"B"));
    ASSERT_EQ(world.Run(PLVAXON_PASTE_MULTILINE_SUBTOPICS), 1);
    EXPECT_EQ(CommandWorld::Children(world.Topic(L"B")), Titles{L"A"});
}

TEST(SpecialPastes, TextGoesToTheStartOfTheNoteWhichIsMadeWhenMissing)
{
    PasteWorld world;
    world.AddNote(world.Topic(L"C"), L"World");
    world.board.Offer(L"Hello", nullptr);
    world.Caret(world.Topic(L"B"));
    const PlvSavedForm before = world.Saved();
    ASSERT_TRUE(world.Paste(PLVAXON_PASTE_NOTE));
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and allows other text after it.
    EXPECT_EQ(world.TextOf(world.Topic(L"B"), PLVCTRLID_NOTE).rfind(L"Hello", 0), 0u);
    EXPECT_FALSE(world.Topic(L"B")->_GetNoteUnroll()) << "left rolled up";
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    // C already has a note. The pasted text must go in front of World without replacing it.
    world.Caret(world.Topic(L"C"));
    ASSERT_TRUE(world.Paste(PLVAXON_PASTE_NOTE));
    const std::wstring note = world.TextOf(world.Topic(L"C"), PLVCTRLID_NOTE);
    EXPECT_EQ(note.rfind(L"Hello", 0), 0u) << "at the start";
    EXPECT_NE(note.find(L"World"), std::wstring::npos);
}

// Two limits are covered: the picture paste refuses plain text, and the callout paste is not
// offered on the central topic.
TEST(SpecialPastes, APictureOnlyAndACalloutNotOnTheCentralTopic)
{
    PasteWorld world;
    world.board.Offer(L"text", nullptr);
    world.Caret(world.Topic(L"B"));
    EXPECT_FALSE(world.Paste(PLVAXON_PASTE_BITMAP)) << "text is no picture";
    // The same offer is still on the board, so it is the change into text editing that is tested
    // here.
    world.EnterTitle(world.Topic(L"B"));
    EXPECT_EQ(world.EnableState(PLVAXON_PASTE_BITMAP), 0) << "refused in text editing, so not offered";

    world.Caret(world.Central());
    EXPECT_EQ(world.EnableState(PLVAXON_PASTE_CALLOUT), 0);
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.EnableState(PLVAXON_PASTE_CALLOUT), 1);
    ASSERT_EQ(world.Run(PLVAXON_PASTE_CALLOUT), 1);
    // The callout topic counts as a child of B, so it shows up in the list of children with the
    // pasted text as its title.
    const std::vector<std::wstring> children = CommandWorld::Children(world.Topic(L"B"));
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0], L"text");
}

TEST(SpecialPastes, AHostPictureWithoutAnEditModeGoesOnANewFloatingTopic)
{
    PasteWorld world;
    // The picture is encoded as a real PNG file, because the host offers a path and the paste has
    // to read the picture from it.
    const std::vector<uint8_t> png = plv_test::EncodeTestPng(plv_test::AsymmetricPicture());
    const std::filesystem::path file = world.folder / "Shot.png";
    // Binary mode keeps the bytes unchanged, and the temporary stream closes the file before its
    // path is offered.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::ssize(png));
    const std::wstring path = file.wstring();
    world.board.Offer(nullptr, path.c_str());
    world.Caret(world.Topic(L"B"));
    // The edit mode is cleared after the caret is set. B thus stays the caret's topic without
    // being the place where the picture goes.
    world.range->_SetEditMode(PLV_EDITMODE_NONE);
    // The user clicked an empty place of the view to put a floating topic there.
    auto* view = dynamic_cast<IPlvWorkingView*>(world.view);
    ASSERT_NE(view, nullptr);
    view->_SetFloatingInsertMode(true);
    // The insert mode is already on when the form is saved, so the undo is compared with the state
    // just before the paste.
    const PlvSavedForm before = world.Saved();
    ASSERT_TRUE(world.Paste(PLVAXON_PASTE_BITMAP));
    EXPECT_FALSE(view->_IsFloatingInsertMode()) << "the place is used up";
    CPlvNeuron* fresh = world.range->_GetNeuron();
    ASSERT_NE(fresh, world.Topic(L"B")) << "the new topic takes the caret";
    EXPECT_EQ(fresh->_GetKindNeuron(), PLVNEURON_KIND_FLOATING);
    // The picture must be on the new topic and not on B as well, so both topics are counted.
    EXPECT_EQ(fresh->_GetSomaCount(PLVCTRLID_PICTURE), 1);
    EXPECT_EQ(world.Topic(L"B")->_GetSomaCount(PLVCTRLID_PICTURE), 0);
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(SpecialPastes, InsideReplacesADefaultTitleAndLeadsATitleOfItsOwn)
{
    PasteWorld world;
    world.Caret(world.Topic(L"A"));
    // The topic is inserted without an undo step, so the one step undone later is the paste, and
    // the new topic with its default title stays in the map.
    ASSERT_TRUE(world.Unrecorded([&] { return world.marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr); }));
    // Inserting moves the caret to the new topic, which is how the test gets hold of it. The check
    // after it makes sure that the caret did leave A.
    CPlvNeuron* fresh = world.range->_GetNeuron();
    ASSERT_NE(fresh, world.Topic(L"A"));
    world.board.Offer(L"New", nullptr);
    // One target still has its default title and the other has a title of its own, so a single
    // paste shows both rules.
    world.Select({fresh, world.Topic(L"B")});
    const PlvSavedForm before = world.Saved();
    ASSERT_TRUE(world.Paste(PLVAXON_PASTE_INSIDE));
    EXPECT_EQ(CommandWorld::Title(fresh), L"New");
    // Topics are looked up by title, so B has to be found under its new title. The pasted text
    // stands in front: New and B give NewB.
    EXPECT_EQ(CommandWorld::Title(world.Topic(L"NewB")), L"NewB");
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    world.SelectItem(world.AddBoundary(world.Topic(L"C")));
    const PlvSavedForm boundary = world.Saved();
    // The command reports success even though there is nothing to fill, so the saved form is what
    // proves that the map did not change.
    EXPECT_TRUE(world.Paste(PLVAXON_PASTE_INSIDE)) << "selected boundaries take nothing";
    EXPECT_TRUE(SameSavedForm(boundary, world.Saved()));
}

TEST(SpecialPastes, InsideCopiedTopicsJoinEachTitleAndACopiedItemGoesOnEachTopic)
{
    PasteWorld world;
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_COPY), 1);
    // The pointers are kept because the titles used for the lookup change with the paste.
    CPlvNeuron* b = world.Topic(L"B");
    CPlvNeuron* c = world.Topic(L"C");
    world.Select({b, c});
    const PlvSavedForm before = world.Saved();
    ASSERT_TRUE(world.Paste(PLVAXON_PASTE_INSIDE));
    // Copied topics go behind the existing title, so B becomes BA, whereas pasted plain text goes
    // in front of it.
    EXPECT_EQ(CommandWorld::Title(b), L"BA");
    EXPECT_EQ(CommandWorld::Title(c), L"CA");
    EXPECT_TRUE(CommandWorld::Children(b).empty()) << "no subtopic";
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    // The note is added to A and copied as an item, which replaces the copied topic on the
    // clipboard.
    world.AddNote(world.Topic(L"A"), L"remember");
    world.CaretOnItem(world.Topic(L"A"), PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_NOTE));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_COPY), 1);
    // The undo has put both titles back, so the same two topics can be used again as targets, this
    // time for the note.
    world.Select({b, c});
    const PlvSavedForm noted = world.Saved();
    ASSERT_TRUE(world.Paste(PLVAXON_PASTE_INSIDE));
    // Each target gets a note of its own that starts with the copied text, and one undo must
    // remove both.
    EXPECT_EQ(world.TextOf(b, PLVCTRLID_NOTE).rfind(L"remember", 0), 0u);
    EXPECT_EQ(world.TextOf(c, PLVCTRLID_NOTE).rfind(L"remember", 0), 0u);
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(noted, world.Saved()));
}

// The engine holds the user's book and the clipboard's copy of the pasted text; each
// paste's scratch book for splitting the text must be gone again.
TEST(SpecialPastes, TheMultilinePasteLeavesNoScratchBookBehind)
{
    PasteWorld world;
    IPlvBookContainer* books = world.engine->_GetBookContainer();
    world.Caret(world.Topic(L"B"));
    // The second round shows that nothing adds up: a scratch book left open, or a clipboard copy
    // kept beside the new one, would raise the count from 2 to 3.
    for (int run = 0; run < 2; ++run) {
        // The text is offered anew in each round, so both rounds take the path from the host's
        // pasteboard.
        world.board.Offer(L"X\nY", nullptr);
        ASSERT_EQ(world.Run(PLVAXON_PASTE_MULTILINE_SUBTOPICS), 1);
        EXPECT_EQ(books->GetBookCount(), 2u) << "run " << run;
    }
}

}  // namespace
