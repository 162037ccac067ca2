// The controller's operations on attached items: inserting by kind, the temporary note,
// deleting with undo, and the drawing shapes of topics and items.
#include <gtest/gtest.h>

#include <vector>

#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/sign/CPlvTextMarker.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/support/MarkerViews.h"
#include "tests/engine/support/QuietMapView.h"
#include "tests/engine/support/ViewContainerSlot.h"
#include "tests/engine/text/support/CharShapeFixtures.h"

namespace {

using ItemsTest = MarkerMapTest;

// Gives null when the topic has no note, because dynamic_cast passes a null pointer through. Tests
// use that to tell whether a note is there at all.
CPlvSomaNote* NoteOf(CPlvNeuron* topic)
{
    return dynamic_cast<CPlvSomaNote*>(topic->_GetSoma(PLVCTRLID_NOTE));
}

// Each kind goes through the same three steps: a trial insertion, a real one, then a trial of a
// second. The undo codes at the end count seven insertions for seven kinds, which shows that the
// trial calls record nothing.
TEST_F(ItemsTest, SomeKindsStandOncePerTopic)
{
    struct Case {
        const char* name;
        uint32_t kind;
        // Whether a trial insertion is still accepted once the topic has one item of this kind.
        bool second;
    };
    const Case cases[] = {
        {"hyperlink", PLVCTRLID_HYPERLINK, false},
        {"attachment", PLVCTRLID_ATTACHMENT, false},
        {"comment", PLVCTRLID_COMMENT, false},
        {"label", PLVCTRLID_LABEL, false},
        {"icon marker", PLVCTRLID_ICONMARKER, true},
        {"relationship", PLVCTRLID_RELATIONSHIP, true},
        {"note", PLVCTRLID_NOTE, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Caret(marker, b);
        ASSERT_TRUE(marker->_InsertSoma(1, test.kind, nullptr, 0));
        ASSERT_TRUE(marker->_InsertSoma(0, test.kind, nullptr, 0));
        // The real insertion moved the caret onto the new item, so it is put back on the topic
        // before asking about a second one.
        Caret(marker, b);
        EXPECT_EQ(marker->_InsertSoma(1, test.kind, nullptr, 0), test.second);
    }
    // The cases are not inserted in order of their ids, so a sorted list shows that the place of
    // an item comes from its control id and not from the time of insertion.
    std::vector<uint32_t> ids = Items(b);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "items keep ascending control ids";
    EXPECT_EQ(Codes(), std::vector<uint32_t>(7, kInss));
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), start);
}

// The last argument of _InsertSoma decides about the caret: 1 leaves it where it was, 0 moves it
// to the new item. Index 0 in a nerve position means the topic itself, and attached items count
// from 1.
TEST_F(ItemsTest, AnInsertedItemTakesTheCaretUnlessAskedToKeepIt)
{
    Caret(marker, c);
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_COMMENT, nullptr, 1));
    EXPECT_EQ(marker->_GetRange()->_GetTopicPos()->_GetNervePos()._GetIndex(), 0) << "kept";
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_HYPERLINK, nullptr, 0));
    const CPlvNervePos& caret = marker->_GetRange()->_GetTopicPos()->_GetNervePos();
    // The item is looked up through the caret's own index, so the check holds wherever the
    // hyperlink was sorted in next to the comment.
    ASSERT_NE(c->_GetSomaAt(caret._GetIndex()), nullptr);
    EXPECT_EQ(c->_GetSomaAt(caret._GetIndex())->_GetCtrlID(), PLVCTRLID_HYPERLINK);
}

// Positions name items by index, so an insertion in front shifts them. Here the other controller
// stands on the hyperlink at index 1, the comment sorts in before it, and the stored index has to
// become 2 although that controller made no change itself.
TEST_F(ItemsTest, AnotherControllersCaretFollowsItsItemWhenOneIsInsertedBeforeIt)
{
    Caret(marker, c);
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_HYPERLINK, nullptr, 0));
    CPlvMarker* other = Make(PLV_MARKER_SHEET);
    CPlvTopicPos2 onLink;
    // Nerve, topic and item index: this is the first attached item of c, the hyperlink inserted
    // above.
    onLink._GetNervePos()._Set(root, c, 1);
    other->_GetRange()->_SetTopicPos(&onLink, 1);
    Caret(marker, c);
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_COMMENT, nullptr, 0));
    ASSERT_EQ(Items(c), std::vector<uint32_t>({PLVCTRLID_COMMENT, PLVCTRLID_HYPERLINK}));
    EXPECT_EQ(other->_GetRange()->_GetTopicPos()->_GetNervePos()._GetIndex(), 2) << "still on the hyperlink";
}

TEST_F(ItemsTest, ATemporaryNoteLeavesHistoryAndModifiedStateAlone)
{
    // Cleared first, because otherwise the later check could not tell an old modified state from
    // one set by the temporary note.
    sheet.SetModified(0);
    ASSERT_TRUE(marker->_InsertTemporaryNote(a));
    ASSERT_NE(NoteOf(a), nullptr);
    EXPECT_TRUE(NoteOf(a)->_GetTemporary());
    EXPECT_TRUE(Undo().items.empty());
    EXPECT_EQ(sheet.IsModified(), 0);
    // A repeated call succeeds without adding anything. The caller need not check for an existing
    // note first.
    EXPECT_TRUE(marker->_InsertTemporaryNote(a)) << "one is enough";
    EXPECT_EQ(Items(a), std::vector<uint32_t>{PLVCTRLID_NOTE});

    ASSERT_TRUE(marker->_RemoveTemporaryNote(a));
    EXPECT_TRUE(Items(a).empty());
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kTids}) << "its removal is recorded";
    // With no temporary note left there is nothing to remove, and the call reports that by
    // returning false.
    EXPECT_FALSE(marker->_RemoveTemporaryNote(a));
}

// The real insertion does not replace the temporary note but turns the same object into a lasting
// one, so pointers to it stay valid. The undo step reverses just that change: the note stays on
// the topic and is temporary again.
TEST_F(ItemsTest, InsertingANoteCommitsATemporaryOne)
{
    ASSERT_TRUE(marker->_InsertTemporaryNote(b));
    CPlvSomaNote* pending = NoteOf(b);
    Caret(marker, b);
    ASSERT_TRUE(marker->_InsertSoma(1, PLVCTRLID_NOTE, nullptr, 0)) << "a temporary note does not count";
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 0));
    EXPECT_EQ(Items(b), std::vector<uint32_t>{PLVCTRLID_NOTE}) << "no second note";
    // Compares pointers, not contents: any text already in the note would be lost if a new object
    // took its place.
    EXPECT_EQ(NoteOf(b), pending);
    EXPECT_FALSE(pending->_GetTemporary());
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kInss});
    ASSERT_TRUE(UndoAll());
    EXPECT_TRUE(pending->_GetTemporary()) << "undo makes it temporary again";
}

// The growth is neither a fixed amount nor a fixed minimum width: 20000 gains 8800, 10000 gains
// 8000, and 30000 is wide enough to stay as it is.
TEST_F(ItemsTest, ANoteWidensANarrowTopic)
{
    struct Case {
        int32_t width;
        int32_t widened;
    };
    const Case cases[] = {{20000, 28800}, {10000, 18000}, {30000, 30000}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.width);
        // A new topic for each width, since a topic that already has a note would refuse another.
        // The links are updated before the topic is sized and the caret is set on it.
        CPlvNeuron* topic = Add(head, 2);
        root->_UpdateLink();
        topic->_SetSize(test.width, 900);
        Caret(marker, topic);
        ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 0));
        EXPECT_EQ(topic->_GetWidth(), test.widened);
    }
}

// In the test above a topic of width 10000 grows to 18000. With the option set it stays at 10000,
// yet the insertion must still leave an undo record, so recording may not depend on a change of
// width.
TEST_F(ItemsTest, WithNotesShownApartANoteLeavesTheWidthButIsStillRecorded)
{
    ScopedPresentEngine present;
    present.site.options[PLVSITE_OPTION_NOTES_ROLLED] = 1;
    b->_SetSize(10000, 900);
    Caret(marker, b);
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 0));
    EXPECT_EQ(b->_GetWidth(), 10000);
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kInss});
    ASSERT_TRUE(UndoAll());
    EXPECT_TRUE(Items(b).empty()) << "undo takes the note away";
}

// Two site options choose independently what a new note copies from the topic's title. The title
// gets two unusual face ids and a colour that the note would not have by default, so a match in
// the note can come from the title alone.
TEST_F(ItemsTest, ANewNoteTakesTheTitlesFacesAndColoursAsTheSettingsAsk)
{
    ScopedPresentEngine present;
    CharShapeEnv shapes;
    auto* title = dynamic_cast<CPlvPara*>(b->_GetMainTextList()->_GetLastPara());
    ASSERT_NE(title, nullptr);
    CPlvCharShape look(*title->_GetCharShape(0));
    look._SetFaceID(0, 3);
    look._SetFaceID(1, 4);
    look._SetTextColor(0x00FF0000FF123456ull);
    // The look covers the whole title from character 0 to its count, so it does not matter which
    // character the note's look is taken from.
    ASSERT_TRUE(title->_SetCharShape(0, title->_GetCharCount(), look));
    struct Case {
        int32_t faces, colours;
        bool faceTaken, colourTaken;
    };
    const Case cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}};
    for (const Case& test : cases) {
        // Numbers the four combinations 0 to 3 in failure messages; faces on and colours off is 2.
        SCOPED_TRACE(test.faces * 2 + test.colours);
        present.site.options[PLVSITE_OPTION_NOTE_FACES] = test.faces;
        present.site.options[PLVSITE_OPTION_NOTE_COLORS] = test.colours;
        Caret(marker, b);
        ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 0));
        auto* text = dynamic_cast<CPlvPara*>(NoteOf(b)->_GetFirstList(0)->_GetLastPara());
        ASSERT_NE(text, nullptr);
        const CPlvCharShape* got = text->_GetCharShape(0);
        // Both face ids have to match for the faces to count as taken, and the comparison result
        // is checked against the expected answer in both directions.
        EXPECT_EQ(got->_GetFaceID(0) == 3 && got->_GetFaceID(1) == 4, test.faceTaken);
        EXPECT_EQ(got->_GetTextColor() == 0x00FF0000FF123456ull, test.colourTaken);
        // The note is the topic's sole item, at index 1. It has to go before the next case,
        // because a second note would be refused.
        ASSERT_TRUE(marker->_DeleteSoma(root, b, 1));
    }
}

// The comment sorts before the hyperlink, so index 2 is the hyperlink although it was inserted
// first. The history is cleared after the setup, which leaves the deletion as the one step that
// undo takes back.
TEST_F(ItemsTest, DeletingAnItemIsRecordedAndUndone)
{
    Caret(marker, c);
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_HYPERLINK, nullptr, 0));
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_COMMENT, nullptr, 0));
    ClearHistory();
    const std::string withItems = replay::Shape(root);
    ASSERT_TRUE(marker->_DeleteSoma(root, c, 2));
    EXPECT_EQ(Items(c), std::vector<uint32_t>{PLVCTRLID_COMMENT});
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kDels});
    // An index past the last item fails without a record; the undo below restores exactly the two
    // items.
    EXPECT_FALSE(marker->_DeleteSoma(root, c, 5)) << "no item there";
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), withItems);
}

// A controller whose control-property change refuses every set.
class RefusingPropertiesMarker : public CPlvMarker {
public:
    // _DeleteSoma reaches this override when it takes the signs off a marker item. Answering false
    // stands for signs that could not be removed.
    bool _SetCtrlProperty(bool, CPlvCtrl*, IKwzParameterSet*) override { return false; }
};

// The signs have to come off before the item may go. If that step fails, the deletion fails as a
// whole: the item stays in the topic and the history stays empty, so nothing is left half done.
TEST_F(ItemsTest, AMarkerItemThatKeepsItsSignsStaysAndTheDeletionFails)
{
    // Built by hand because the fixture's Make gives the ordinary controller. The reference taken
    // here is given back at the end of the test.
    auto* refusing = new BaseComObject<RefusingPropertiesMarker>();
    refusing->AddRef();
    ASSERT_TRUE(refusing->_Init(&sheet, nullptr, &engine, PLV_MARKER_SHEET, nullptr));
    auto* textMarker = new CPlvTextMarker;
    // Put straight into the model, past the controller, so the setup adds no undo record and the
    // empty history below is meaningful.
    root->_InsertSubSoma(root->_GetRootNerveCtx(), c, nullptr, textMarker);
    ASSERT_EQ(Items(c), std::vector<uint32_t>{PLVCTRLID_TEXTMARKER});
    EXPECT_FALSE(refusing->_DeleteSoma(root, c, 1));
    EXPECT_EQ(Items(c), std::vector<uint32_t>{PLVCTRLID_TEXTMARKER});
    EXPECT_TRUE(Undo().items.empty());
    EXPECT_TRUE(marker->_DeleteSoma(root, c, 1)) << "a marker that lets go is deleted";
    EXPECT_TRUE(Items(c).empty());
    refusing->Release();
}

// An empty shape set is enough here, since what is tested is which objects are accepted. The title
// is refused for reading and for changing, while the topic itself is accepted. The first argument
// 1 makes the change a trial, hence the empty history.
TEST_F(ItemsTest, ShapesAreReadAndChangedForTopicsAndItemsButNotTitles)
{
    CKwzParameterSet shape;
    shape = KwzCreateParameterSet(PLVSET_SHAPE);
    EXPECT_FALSE(marker->_GetSomaShape(b->_GetMainSoma(), shape.GetInterface(), 0)) << "a title has no shape here";
    EXPECT_FALSE(marker->_ChangeSomaShape(1, b->_GetMainSoma(), shape.GetInterface(), -1));
    EXPECT_TRUE(marker->_ChangeSomaShape(1, b, shape.GetInterface(), -1));
    EXPECT_TRUE(Undo().items.empty());
}

// The sheet has a note view, whose controller is `notes`.
struct NoteViewSlot {
    ViewContainerSlot slot;
};
// Bases are built in the order written, so the slot is in place before MarkerMapTest makes its
// sheet, and it is still there when the sheet goes away. Swapping the two bases would break that.
class NoteViewTest : public NoteViewSlot, public MarkerMapTest {
public:
    // The view gets a controller of its own, separate from `marker`. The slot is pointed at the
    // views last, when the view is ready to be found.
    NoteViewTest()
    {
        views.view.type = 1;
        notes = Make(PLV_MARKER_SHEET);
        views.view.marker = notes;
        slot.target = &views;
    }
    MarkerViews views;
    CPlvMarker* notes = nullptr;
};

// The note view is emptied, which shows as a null topic, when the note it displays may be gone.
// The first half compares a deletion on another topic with one on its own topic, the second half a
// new topic with and without the notes option.
TEST_F(NoteViewTest, TheNoteViewStartsOverWhenItsNoteMayHaveGone)
{
    // Deleting a note of the topic the note view is at.
    Caret(marker, b);
    // The caret stays on b, so the later insertion and deletion need no new caret for `marker`;
    // only the caret of `notes` moves between the steps.
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 1));
    Caret(notes, c);
    ASSERT_TRUE(marker->_DeleteSoma(root, b, 1));
    EXPECT_EQ(notes->_GetRange()->_GetNeuron(), c) << "it shows another topic's note";
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 1));
    Caret(notes, b);
    ASSERT_TRUE(marker->_DeleteSoma(root, b, 1));
    EXPECT_EQ(notes->_GetRange()->_GetNeuron(), nullptr);

    // A new topic, while notes are shown beside the map.
    ScopedPresentEngine present;
    Caret(notes, c);
    ASSERT_TRUE(marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr));
    EXPECT_EQ(notes->_GetRange()->_GetNeuron(), c) << "notes shown in the map";
    // The one difference between the two topic insertions is this option, so it alone explains why
    // the second one empties the note view.
    present.site.options[PLVSITE_OPTION_NOTES_ROLLED] = 1;
    ASSERT_TRUE(marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr));
    EXPECT_EQ(notes->_GetRange()->_GetNeuron(), nullptr);
}

// A view of the sheet's container that is also the controller's view.
class ContainedView : public RecordingView, public QuietMapView {
public:
    // All views of this class answer the same id, the outside one included. A lookup by id could
    // not tell them apart, so the tests below depend on the view object itself.
    int32_t _GetViewID() override { return 7; }
    void _GetWholeMapPixelSize(int32_t* width, int32_t* height) override { *width = *height = 0; }
};

// Lends out views that the test owns: it creates and releases none, and an index outside the list
// gives null.
class ViewsOf : public IPlvViewContainer {
public:
    std::vector<IPlvMapView*> views;
    int32_t GetViewCount() override { return static_cast<int32_t>(views.size()); }
    IPlvMapView* _GetViewAt(int32_t index) override
    {
        return index >= 0 && index < GetViewCount() ? views[static_cast<size_t>(index)] : nullptr;
    }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}
};

// A soma keeps one mapping record per view, found by the place of the view in the sheet's
// container: `first` has record 0, `second` record 1. Without a view, or with a view the container
// does not hold, there is no record to ask and the item counts as not shown.
TEST_F(NoteViewTest, AnItemIsShownAsItsRecordForTheControllersViewSays)
{
    ContainedView first, second, outside;
    ViewsOf container;
    container.views = {&first, &second};
    slot.target = &container;
    Caret(marker, b);
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_PICTURE, nullptr, 1));
    auto* picture = dynamic_cast<CPlvSoma*>(b->_GetSomaAt(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(marker->_IsSomaShown(picture)) << "no view";
    CPlvMarker* onSecond = Make(PLV_MARKER_VIEW, &second);
    CPlvMarker* elsewhere = Make(PLV_MARKER_VIEW, &outside);
    EXPECT_TRUE(onSecond->_IsSomaShown(picture));
    EXPECT_FALSE(elsewhere->_IsSomaShown(picture)) << "a view the sheet does not hold";
    ASSERT_NE(picture->_GetMappingData(1), nullptr);
    // Hidden in record 1 alone, so the controller of `second` now says no while the one of `first`
    // still says yes.
    picture->_GetMappingData(1)->ShowDiagram(false);
    EXPECT_FALSE(onSecond->_IsSomaShown(picture)) << "its record for the second view";
    EXPECT_TRUE(Make(PLV_MARKER_VIEW, &first)->_IsSomaShown(picture));
}

// A map view whose window shows a tenth of the map's units, shifted by (5, -3) pixels.
class PixelView : public ContainedView {
public:
    // Without a window it fails and leaves x and y as they were. Otherwise 2400 across becomes 240
    // + 5 = 245, and 1600 down becomes 160 - 3 = 157.
    bool _MapToViewPixel(int64_t& x, int64_t& y) override
    {
        if (!window)
            return false;
        x = x / 10 + 5;
        y = y / 10 - 3;
        return true;
    }
    bool window = true;
};

// A topic's rectangle is its box moved by the topic's offset; an item's is moved by the topic's
// offset and its own. Both are then turned into pixels by the map view. The second half goes
// through the refusals, which leave the caller's rectangle alone.
TEST_F(NoteViewTest, TopicsAndItemsAreMeasuredInPixelsOfTheMapView)
{
    PixelView map;
    ViewsOf container;
    // The note view stands first: the rectangles are the map view's all the same.
    container.views = {&views.view, &map};
    slot.target = &container;
    Caret(marker, b);
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_PICTURE, nullptr, 1));
    auto* picture = dynamic_cast<CPlvSomaPicture*>(b->_GetSomaAt(1));
    ASSERT_NE(picture, nullptr);
    CPlvMarker* onMap = Make(PLV_MARKER_VIEW, &map);
    ASSERT_NE(b->_GetMappingData(0), nullptr);
    ASSERT_NE(picture->_GetMappingData(0), nullptr);
    // Record 0 is used although the map view is second in the container. The expected pixels
    // contain these offsets, so the note view in front does not take up a record.
    b->_GetMappingData(0)->SetHorzOffset(2000);
    b->_GetMappingData(0)->SetVertOffset(1000);
    // A known size at a zero origin lets the pixel values below be worked out by hand.
    picture->_ResizeTo(CKwzSize(3000, 1500));
    ASSERT_EQ(picture->_GetRect(0), CKwzRect(0, 0, 3000, 1500));
    // The box has to be computed for view 0 before it is read; the expected values below are built
    // from it.
    b->_CalcBoundRects(0);
    const CKwzRect box = b->_GetRect(0);
    ASSERT_GT(box.Width(), 0);

    tagRECT rect{};
    ASSERT_TRUE(marker->_GetTopicRect(b, &rect)) << "any controller measures a topic";
    EXPECT_EQ(rect.left, (box.left + 2000) / 10 + 5);
    EXPECT_EQ(rect.top, (box.top + 1000) / 10 - 3);
    EXPECT_EQ(rect.right, (box.right + 2000) / 10 + 5);
    EXPECT_EQ(rect.bottom, (box.bottom + 1000) / 10 - 3);

    picture->_GetMappingData(0)->SetHorzOffset(400);
    picture->_GetMappingData(0)->SetVertOffset(600);
    ASSERT_TRUE(onMap->_GetSomaRect(picture, &rect));
    // Across, topic 2000 plus item 400 gives 2400, so left is 240 + 5 = 245, and the width of 3000
    // puts right at 540 + 5 = 545. Down, 1000 + 600 gives 1600, so top is 157, and the height of
    // 1500 puts bottom at 310 - 3 = 307.
    EXPECT_EQ(rect.left, 245);
    EXPECT_EQ(rect.top, 157);
    EXPECT_EQ(rect.right, 545);
    EXPECT_EQ(rect.bottom, 307);
    // Left at the topic's origin, the item stands after the topic's box.
    picture->_GetMappingData(0)->SetHorzOffset(0);
    picture->_GetMappingData(0)->SetVertOffset(0);
    ASSERT_TRUE(onMap->_GetSomaRect(picture, &rect));
    // With both item offsets at 0 the width of the topic's box is added across. Nothing is added
    // down: top is 1000 / 10 - 3 = 97 and bottom 2500 / 10 - 3 = 247.
    EXPECT_EQ(rect.left, (2000 + box.Width()) / 10 + 5);
    EXPECT_EQ(rect.top, 97);
    EXPECT_EQ(rect.right, (5000 + box.Width()) / 10 + 5);
    EXPECT_EQ(rect.bottom, 247);

    // Values that no measurement here would give. Every call from here on must fail, and the last
    // two checks see whether one of them wrote to the rectangle.
    const tagRECT untouched{1, 2, 3, 4};
    rect = untouched;
    EXPECT_FALSE(marker->_GetSomaRect(picture, &rect)) << "not the controller of a view";
    EXPECT_FALSE(Make(PLV_MARKER_CHILD, &map)->_GetSomaRect(picture, &rect)) << "a child controller is no view's";
    EXPECT_FALSE(onMap->_GetSomaRect(b, &rect)) << "a topic is no item";
    EXPECT_FALSE(onMap->_GetSomaRect(picture, nullptr));
    EXPECT_FALSE(onMap->_GetTopicRect(nullptr, &rect));
    map.window = false;
    EXPECT_FALSE(onMap->_GetTopicRect(b, &rect)) << "no window to measure against";
    EXPECT_FALSE(onMap->_GetSomaRect(picture, &rect));
    // The window is back, so the next refusal can come only from the container, which now holds
    // just the note view.
    map.window = true;
    container.views = {&views.view};
    EXPECT_FALSE(onMap->_GetTopicRect(b, &rect)) << "no map view";
    EXPECT_EQ(rect.left, untouched.left);
    EXPECT_EQ(rect.bottom, untouched.bottom);
}

}  // namespace

// A topic and a relationship are both found, so the search covers attached items as well as
// topics. Serial 0 finds nothing.
TEST_F(ItemsTest, ControlsAreFoundByTheSerialTheirDiagramsCarry)
{
    CPlvSomaRelationship* relationship = Relate(a, b);
    for (CPlvCtrl* ctrl : {static_cast<CPlvCtrl*>(a2), static_cast<CPlvCtrl*>(relationship)})
        PlvValidateCtrlSerial(ctrl);
    EXPECT_EQ(marker->_FindCtrl(a2->_GetCtrlSerial()), a2);
    EXPECT_EQ(marker->_FindCtrl(relationship->_GetCtrlSerial()), relationship);
    EXPECT_EQ(marker->_FindCtrl(0), nullptr);
    // Cut down to 32 bits this number would equal the serial of a2 and find it. The value has to
    // be checked at its full width first.
    EXPECT_EQ(marker->_FindCtrl((int64_t{1} << 32) + a2->_GetCtrlSerial()), nullptr) << "wider than a serial";
    EXPECT_EQ(marker->_FindCtrl(-1), nullptr);
}
