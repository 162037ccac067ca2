// Copy, cut and paste through the engine's clipboard, with the host's pasteboard played
// by the fake pasteboard: branches between places and books, cut undone in one step,
// items, text into titles, and text pasted as an outline.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/edit/clipboard/AClipboardPaste.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/files/CPlvxDocumentLoad.h"
#include "engine/files/filter/CPlvFilterManager.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/clipboard/CTextImportClipboard.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "params/axon/PlvAxonEntry.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/commands/support/ClipboardWorld.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"
#include "tests/engine/shell/support/Pasteboard.h"

namespace {

using Titles = std::vector<std::wstring>;

// The branch is A with its child A1. It is copied, pasted under C, undone, and pasted again, so
// the test covers both the paste as a single undo step and the clipboard outliving that undo.
TEST(Clipboard, ABranchCopiedIsPastedUnderAnotherTopicInOneUndoStep)
{
    ClipboardWorld world;
    auto* filters = dynamic_cast<CPlvFilterManager*>(world.engine->_GetFilterManager());
    ASSERT_NE(filters, nullptr);
    // The mask is set by hand so that the copy starts from a known state. After the copy it must
    // read PLVFILTER_CLIPMASK_NONE.
    filters->SetClipboardMask(0);
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_EDIT_PASTE), 0) << "nothing copied yet";
    EXPECT_EQ(world.Run(PLVAXON_EDIT_COPY), 1);
    EXPECT_EQ(filters->GetClipboardMask(), PLVFILTER_CLIPMASK_NONE);
    // One copy hands the host's pasteboard exactly one entry. The search for A1 shows that the
    // text covers the whole branch and not just the selected topic.
    ASSERT_EQ(world.board.written.size(), 1u);
    EXPECT_NE(world.board.written[0].first.find(L"A1"), std::wstring::npos) << "the host got the text";

    world.Caret(world.Topic(L"C"));
    // The form is saved once the caret already stands on C, so the comparison after the undo
    // measures the paste alone.
    const PlvSavedForm before = world.Saved();
    EXPECT_EQ(world.EnableState(PLVAXON_EDIT_PASTE), 1);
    EXPECT_EQ(world.Run(PLVAXON_EDIT_PASTE), 1);
    // The outline lists what lies below the given topic, one line per topic with a tab for each
    // level. C itself is not in it: A is at level 0 and A1 at level 1.
    EXPECT_EQ(ClipboardWorld::Outline(world.Topic(L"C")), L"A\n\tA1\n");
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    // The first paste has been undone, so C is empty again and the expected outline holds the
    // branch once, not twice.
    EXPECT_EQ(world.Run(PLVAXON_EDIT_PASTE_AGAIN), 1) << "the copy stays for a second paste";
    EXPECT_EQ(ClipboardWorld::Outline(world.Topic(L"C")), L"A\n\tA1\n");
}

// The copy is made in the world's book and pasted into a book made afterwards by the same engine,
// so the clipboard's content must not depend on the sheet it came from.
TEST(Clipboard, ABranchGoesIntoAnotherBook)
{
    ClipboardWorld world;
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_COPY), 1);
    IPlvBook* other = world.engine->_GetBookContainer()->NewBook();
    ASSERT_NE(other, nullptr);
    IPlvSheet* sheet = other->NewSheet(world.engine->_GetSheetContainer());
    auto* marker = dynamic_cast<CPlvMarker*>(sheet->CreateMarker());
    ASSERT_NE(marker, nullptr);
    // The paste needs a target, so the new sheet's head topic is selected on that sheet's own
    // marker.
    marker->_GetRange()->_SetNeuronSelect(false, marker->_GetHeadNeuron(), false);
    // The command goes straight to the new marker, because the target is not the world's own
    // sheet.
    EXPECT_EQ(PlvAxonExecute(marker, PLVAXON_EDIT_PASTE), 1);
    EXPECT_EQ(ClipboardWorld::Outline(marker->_GetHeadNeuron()), L"A\n\tA1\n");
    // The marker was created by a sheet of the other book, so it is let go before the book is.
    marker->Release();
    other->Release();
}

// A and C are cut together around B, which stays. One undo must bring back both topics and the
// selection, while the clipboard keeps what was cut.
TEST(Clipboard, CutIsUndoneInOneStepWithItsSelection)
{
    ClipboardWorld world;
    world.Select({world.Topic(L"A"), world.Topic(L"C")});
    const PlvSavedForm before = world.Saved();
    EXPECT_EQ(world.EnableState(PLVAXON_EDIT_CUT), 1);
    EXPECT_EQ(world.Run(PLVAXON_EDIT_CUT), 1);
    EXPECT_EQ(world.Children(world.Central()), Titles{L"B"});
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    // The selection count is checked by itself, next to the comparison of the saved forms, so a
    // lost selection shows up under its own message.
    EXPECT_EQ(world.range->_GetSelCount(), 2) << "the selection comes back";

    // The undo put the topics back in the map without taking them off the clipboard. The paste
    // therefore adds a second A and C under B, in their old order.
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.Run(PLVAXON_EDIT_PASTE), 1);
    EXPECT_EQ(world.Children(world.Topic(L"B")), (Titles{L"A", L"C"}));

    // The central topic separates the two commands: it may be copied, but as the root of the map
    // it cannot be cut.
    world.Caret(world.Central());
    EXPECT_EQ(world.EnableState(PLVAXON_EDIT_CUT), 0) << "the central topic cannot be cut";
    EXPECT_EQ(world.EnableState(PLVAXON_EDIT_COPY), 1);
}

TEST(Clipboard, CopyIsOfferedOnlyForWhatItCanTake)
{
    // Each case builds its own selection through a function that gets a fresh world, and then
    // states whether Copy must be offered.
    struct Case {
        const char* name;
        std::function<void(ClipboardWorld&)> situation;
        int32_t enabled;
    };
    // One boundary can be copied and two cannot. In a title it is the text selection that counts:
    // the caret alone gives 0, and the one character from 0 to 1 gives 1.
    const Case cases[] = {
        {"a relationship", [](ClipboardWorld& w) { w.SelectItem(w.AddRelationship(w.Topic(L"A"), w.Topic(L"B"))); }, 0},
        {"one boundary", [](ClipboardWorld& w) { w.SelectItem(w.AddBoundary(w.Topic(L"A"))); }, 1},
        {"two boundaries",
         [](ClipboardWorld& w) {
             CPlvSomaComponent* first = w.AddBoundary(w.Topic(L"A"));
             CPlvSomaComponent* second = w.AddBoundary(w.Topic(L"B"));
             // SelectItem picks the first boundary and _SelectBoundary then adds the second, so
             // both are selected when the state is read.
             w.SelectItem(first);
             w.range->_SelectBoundary(second);
         },
         0},
        {"a title without a text selection", [](ClipboardWorld& w) { w.EnterTitle(w.Topic(L"B")); }, 0},
        {"a text selection", [](ClipboardWorld& w) { w.SelectTitleText(w.Topic(L"B"), 0, 1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the items and the selection of one case from deciding
        // the next.
        ClipboardWorld world;
        c.situation(world);
        EXPECT_EQ(world.EnableState(PLVAXON_EDIT_COPY), c.enabled);
    }
}

// The host's pasteboard questions asked, in order.
std::vector<uint32_t>& AskedCodes()
{
    // The host callback is a plain function with no room for a context, so it records into this
    // static list. The list outlives a single test, and a test that reads it must clear it first.
    static std::vector<uint32_t> codes;
    return codes;
}

// Plays a host that says its pasteboard holds text. Each question is recorded, but only the
// has-text one gets an answer, written as one byte through the pointer. For other codes the
// caller's memory is left alone.
int64_t AnswerPasteboardText(uint32_t code, void* pointer, uint64_t)
{
    AskedCodes().push_back(code);
    if (code == PLV_FRAMEAPI_PASTEBOARD_HAS_TEXT)
        *static_cast<uint8_t*>(pointer) = 1;
    return 0;
}

// Two sources decide whether Paste is offered. On a topic it is what the clipboard can supply, and
// inside a title it is the host's answer to a direct question.
TEST(Clipboard, PasteIsOfferedByTheClipboardAndInTextByTheHostsAnswer)
{
    ClipboardWorld world;
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_EDIT_PASTE), 0);
    // The offer carries text and no picture path, and that is enough to turn the state from 0 to
    // 1.
    world.board.Offer(L"from elsewhere", nullptr);
    EXPECT_EQ(world.EnableState(PLVAXON_EDIT_PASTE), 1);

    // The offered text is still on the board, yet the state falls to 0, because in a title only
    // the host's answer counts and no answering callback is installed yet.
    world.EnterTitle(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_EDIT_PASTE), 0) << "a host that does not answer";
    // The callback stays installed until this object goes out of scope at the end of the test.
    PlvFrameApiProc::Scoped answering(&AnswerPasteboardText);
    // Questions recorded by an earlier test would otherwise stand in front of the one expected
    // here.
    AskedCodes().clear();
    EXPECT_EQ(world.EnableState(PLVAXON_EDIT_PASTE), 1);
    // The whole list is compared, so asking twice or asking for something else as well would fail
    // the test too.
    EXPECT_EQ(AskedCodes(), std::vector<uint32_t>{PLV_FRAMEAPI_PASTEBOARD_HAS_TEXT});
}

TEST(Clipboard, ANoteGoesOnTheCaretTopicItself)
{
    ClipboardWorld world;
    world.AddNote(world.Topic(L"B"), L"remember");
    world.Caret(world.Topic(L"B"));
    // A copy of the caret position is changed and written back. It keeps its nerve and moves to
    // index 1 on B, where the note is, so the copy takes the note and not the topic.
    CPlvTopicPos2 onNote = *world.range->_GetTopicPos();
    onNote._GetNervePos()._Set(onNote._GetNervePos()._GetNerve(), world.Topic(L"B"), 1);
    world.range->_SetTopicPos(&onNote, 1);
    ASSERT_EQ(world.Run(PLVAXON_EDIT_COPY), 1);

    world.Caret(world.Topic(L"C"));
    EXPECT_EQ(world.Run(PLVAXON_EDIT_PASTE), 1);
    // A copied topic would have become a child of C. The note must land on C itself, so its note
    // count is 1 and it has no children.
    EXPECT_EQ(world.Topic(L"C")->_GetSomaCount(PLVCTRLID_NOTE), 1);
    EXPECT_TRUE(world.Children(world.Topic(L"C")).empty()) << "no subtopic for a note";
}

TEST(Clipboard, TopicsPastedIntoATitleStayOnTheClipboard)
{
    ClipboardWorld world;
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_COPY), 1);
    // The books are counted after the copy, so whatever the clipboard holds open is already
    // included and only a book left by the paste could raise the number.
    const uint32_t books = world.engine->_GetBookContainer()->GetBookCount();

    // Inside a title Paste depends on the host saying that it has text, so the answering callback
    // must be in place before the command runs.
    PlvFrameApiProc::Scoped answering(&AnswerPasteboardText);
    CPlvNeuron* c = world.Topic(L"C");
    world.EnterTitle(c);
    EXPECT_EQ(world.Run(PLVAXON_EDIT_PASTE), 1);
    // The bar marks a paragraph break. A and A1 become a paragraph each in front of the old title,
    // so C ends up as the third paragraph.
    EXPECT_EQ(world.Title(c), L"A|A1|C")
        << "the branch as text at the caret, without the clipboard's empty central topic";
    EXPECT_EQ(world.engine->_GetBookContainer()->GetBookCount(), books) << "no scratch book left open";

    // Pasting as text must not replace the copied topics with that text. On a topic the same
    // clipboard still gives a branch with its levels.
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.Run(PLVAXON_EDIT_PASTE), 1) << "the copied topics are still there";
    EXPECT_EQ(ClipboardWorld::Outline(world.Topic(L"B")), L"A\n\tA1\n");
}

// The callout topics of the central topic, in child order.
std::vector<CPlvNeuron*> CentralCallouts(const CommandWorld& world)
{
    constexpr uint32_t kCalloutTopic = 2;
    std::vector<CPlvNeuron*> callouts;
    // ChildTopics hands out const pointers, while the callers go on to use methods that need a
    // non-const topic, hence the cast.
    for (const CPlvNeuron* child : ClipboardWorld::ChildTopics(world.Central()))
        if (child->_GetKindNeuron() == kCalloutTopic)
            callouts.push_back(const_cast<CPlvNeuron*>(child));
    return callouts;
}

// An icon marker is not put on the target topic itself. On a topic it gets a new subtopic, and on
// relationships it gets one callout topic for each.
TEST(Clipboard, AnIconMarkerGoesOnANewSubtopicOrOnACalloutForEachSelectedRelationship)
{
    ClipboardWorld world;
    // A sign belongs to a group, so the group is added first. The GUID returned for the sign is
    // what the marker on B refers to.
    const _GUID red = world.AddSign(world.AddSignGroup(L"Flags", PLVSIGN_TYPE_ICON), L"Red");
    world.CaretOnItem(world.Topic(L"B"), world.AddIconMarker(world.Topic(L"B"), red));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_COPY), 1);

    world.Caret(world.Topic(L"C"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_PASTE), 1);
    const auto below = ClipboardWorld::ChildTopics(world.Topic(L"C"));
    ASSERT_EQ(below.size(), 1u) << "an icon marker gets a subtopic to sit on";
    EXPECT_EQ(const_cast<CPlvNeuron*>(below[0])->_GetSomaCount(PLVCTRLID_ICONMARKER), 1);
    // The count on C itself must stay 0, which together with the count on the subtopic shows that
    // the marker was not placed twice.
    EXPECT_EQ(world.Topic(L"C")->_GetSomaCount(PLVCTRLID_ICONMARKER), 0);

    // The relationships run from A to B and from B to C, so B is an end of both. That lets the
    // counts below tell which end gets the callout.
    CPlvSomaComponent* first = world.AddRelationship(world.Topic(L"A"), world.Topic(L"B"));
    CPlvSomaComponent* second = world.AddRelationship(world.Topic(L"B"), world.Topic(L"C"));
    world.SelectItem(first);
    world.range->_SelectRelationship(second);
    const PlvSavedForm before = world.Saved();
    ASSERT_EQ(world.Run(PLVAXON_EDIT_PASTE), 1);
    const std::vector<CPlvNeuron*> callouts = CentralCallouts(world);
    ASSERT_EQ(callouts.size(), 2u) << "one callout topic per relationship";
    for (CPlvNeuron* callout : callouts)
        EXPECT_EQ(callout->_GetSomaCount(PLVCTRLID_ICONMARKER), 1);
    // A gets one for the first relationship and B one for the second. If the far end were linked
    // as well, B would count 2.
    EXPECT_EQ(world.Topic(L"A")->_GetSomaCount(PLVCTRLID_CALLOUT), 1) << "each relationship's topic links one";
    EXPECT_EQ(world.Topic(L"B")->_GetSomaCount(PLVCTRLID_CALLOUT), 1);
    // Both callout topics, their markers and the links on A and B must go in a single undo step.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(Clipboard, TextOntoSelectedBoundariesFillsACalloutTopicForEach)
{
    ClipboardWorld world;
    CPlvSomaComponent* first = world.AddBoundary(world.Topic(L"A"));
    CPlvSomaComponent* second = world.AddBoundary(world.Topic(L"C"));
    world.SelectItem(first);
    world.range->_SelectBoundary(second);
    // The text is imported into a scratch source of its own, so this test calls the paste function
    // directly and needs neither the host's pasteboard nor a command.
    CKwzComPtr<IPlvDataSource> text(world.engine->GetClipboard()->CreateScratchSource());
    ASSERT_TRUE(text && CTextImportClipboard().Import(text->GetMarker(), L"look here"));

    // The target is the world's marker with its two selected boundaries, and the scratch marker
    // supplies the text.
    ASSERT_TRUE(
        PlvPasteIntoTopicText(*PlvGetAxonDataStore(), world.marker, text->GetMarker(), PLVPASTE_CLASSIFY, false));
    const std::vector<CPlvNeuron*> callouts = CentralCallouts(world);
    ASSERT_EQ(callouts.size(), 2u);
    for (CPlvNeuron* callout : callouts)
        EXPECT_EQ(CommandWorld::Title(callout), L"look here");
    // The boundaries enclose A and C, so the check guards against the text going into the enclosed
    // topic's title instead of a callout.
    EXPECT_EQ(world.Title(world.Topic(L"A")), L"A") << "the boundaries' topics keep their titles";
    EXPECT_EQ(world.Topic(L"C")->_GetSomaCount(PLVCTRLID_CALLOUT), 1);
}

TEST(OutlinePaste, LinesBecomeTopicsAtTheLevelsTheirTabsGive)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        const wchar_t* outline;
    };
    // In the first case the tabs give levels 0, 1 and 3, so an empty topic fills level 2. In the
    // third, the two empty lines before x become topics, while those after x and after y are
    // dropped. In the last, two tabs alone make an empty topic at level 2, with another filling
    // level 1.
    const Case cases[] = {
        {"levels 0, 1 and 3 with an empty topic between", L"one\n\ttwo\n\t\t\tfour", L"one\n\ttwo\n\t\t\n\t\t\tfour\n"},
        {"trailing blanks and CR LF trimmed", L"one  \r\ntwo\t \r\n", L"one\ntwo\n"},
        {"empty paragraphs before text are topics, after it are not", L"\n\nx\n\n\ny\n\n", L"\n\nx\ny\n"},
        {"an inner tab stays, leading tabs give the level", L"a\tb\n\tc\td", L"a\tb\n\tc\td\n"},
        {"a line of tabs only is an empty topic", L"a\n\t\t", L"a\n\t\n\t\t\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipboardWorld world;
        world.Caret(world.Topic(L"B"));
        const PlvSavedForm before = world.Saved();
        world.board.Offer(c.text, nullptr);
        EXPECT_EQ(world.Run(PLVAXON_EDIT_PASTE), 1);
        // The outline starts below B and so cannot show a change to B's own title, which is why
        // that is checked separately.
        EXPECT_EQ(ClipboardWorld::Outline(world.Topic(L"B")), c.outline);
        EXPECT_EQ(world.Title(world.Topic(L"B")), L"B") << "the caret topic keeps its title";
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    }
}

// An inline object in a copied title keeps its own text in the pasted topic: the text
// before it, the object's caption and the text after it become three paragraphs.
TEST(OutlinePaste, AnInlineObjectsTextIsKeptAsParagraphsOfTheTitle)
{
    ClipboardWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    // The title is built as plain text first. Inserting the object at position 2 then splits abcd
    // into ab and cd, and the title reads ab#cd.
    world.SetTitle(a, L"abcd");
    CPlvRootNerveCtx* ctx = world.marker->_GetRootNerve()->_GetRootNerveCtx();
    auto* object = new CPlvGenShapeObject();
    ASSERT_TRUE(object->_InitCtrl(ctx, nullptr));
    CPlvList* title = a->_GetMainTextList();
    ASSERT_TRUE(title->_InsertCtrlEx(title->_GetHeadPara(), 2, object));
    // The caption list must be created before it can be fetched and filled. It is separate from
    // the title's own text, which shows the object as a single character.
    ASSERT_TRUE(object->_CreateList(false, PLVSO_SUBLIST_CAPTION, true, ctx));
    const std::wstring caption = L"inner";
    ASSERT_TRUE(object->_GetSubList(PLVSO_SUBLIST_CAPTION)
                    ->_GetHeadPara()
                    ->_InsertText(0, static_cast<int64_t>(caption.size()), caption.c_str(), false));
    // The title and caption were edited directly and not through a command, so the links are
    // updated here before the title is read and copied.
    world.marker->_GetRootNerve()->_UpdateLink();
    ASSERT_EQ(CommandWorld::Title(a), L"ab#cd");

    // The count includes the character that closes the paragraph. Leaving that one out selects
    // exactly ab#cd.
    world.SelectTitleText(a, 0, title->_GetHeadPara()->_GetCharCount() - 1);
    ASSERT_EQ(world.Run(PLVAXON_EDIT_COPY), 1);
    world.Caret(world.Topic(L"B"));
    const PlvSavedForm before = world.Saved();
    ASSERT_EQ(world.Run(PLVAXON_EDIT_PASTE), 1);
    EXPECT_EQ(ClipboardWorld::Outline(world.Topic(L"B")), L"ab|inner|cd\n");
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(OutlinePaste, DepthIsCappedSoThatTheSavedMapReadsBack)
{
    // The world has only a central topic, so every topic found below it comes from the paste.
    ClipboardWorld world(L"Central");
    world.Caret(world.Central());
    // The line has 50 tabs more than the limit, so its level must be cut down before topics are
    // made.
    const std::wstring text = std::wstring(PLVOUTLINE_MAX_LEVEL + 50, L'\t') + L"deep";
    world.board.Offer(text.c_str(), nullptr);
    ASSERT_EQ(world.Run(PLVAXON_EDIT_PASTE), 1);
    size_t depth = 0;
    const CPlvNeuron* topic = world.Central();
    // Walks down the first child of each topic and counts the steps. A line without tabs would
    // give depth 1, so a depth of PLVOUTLINE_MAX_LEVEL puts the deepest topic at level
    // PLVOUTLINE_MAX_LEVEL - 1, counted from 0.
    while (!ClipboardWorld::ChildTopics(topic).empty()) {
        topic = ClipboardWorld::ChildTopics(topic).front();
        ++depth;
    }
    EXPECT_EQ(depth, PLVOUTLINE_MAX_LEVEL);
    // The text sits on the deepest topic, so the cap moves the line up and does not drop it.
    EXPECT_EQ(CommandWorld::Title(topic), L"deep");

    world.LayOut();
    const std::wstring path = world.folderPath + L"/deep.plvx";
    ASSERT_TRUE(world.SaveBook(path));
    IPlvBook* read = world.engine->_GetBookContainer()->NewBook();
    CPlvxDocumentLoad loader(dynamic_cast<CPlvBook*>(read));
    // The steps depend on each other and run from left to right: the XML factory, then the
    // package, then the content. The first failure stops the rest.
    EXPECT_TRUE(loader.AttachXMLFactory() && loader._OpenPackage(path.c_str()) && loader.Process(path.c_str(), L""));
    read->Release();
}

}  // namespace
