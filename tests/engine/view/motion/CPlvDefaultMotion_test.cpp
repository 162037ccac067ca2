// The default motion's clicks, presses, releases and double clicks on a small laid-out
// map: what they select through the range, the commands they run and what they ask of
// the host.
#include "engine/view/motion/CPlvDefaultMotion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/book/IPlvBook.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/soma/CPlvSomaHyperlink.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"

namespace {

// Clicks, presses, releases and double clicks go straight to the default motion, and the results
// are read from the range's caret and selection, the commands in axons.ran, the host's records and
// the marker's insertions. The target of an event is the scripted hit, not the point, so Hit is
// called whenever the target changes. Records collect through a test, which is why counts rise
// from step to step unless a test clears them. A press leaves open what a drag may still need, and
// the release or click settles it.
class DefaultMotionClickTest : public DefaultMotionTest {
protected:
    CPlvIconMarker* AddIconMarker(CPlvNeuron* topic)
    {
        auto* icon = new CPlvIconMarker;
        CPlvRootNerve* root = world.Root();
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, icon);
        EXPECT_TRUE(icon->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
        // The hit names its control by serial, so the icon needs one before a test can point at
        // it.
        PlvValidateCtrlSerial(icon);
        return icon;
    }
    // The reference leads into the range's current position, so it is read afresh after each event
    // instead of being kept.
    const CPlvNervePos& CaretPos() { return Range()._GetTopicPos()->_GetNervePos(); }
};

TEST_F(DefaultMotionClickTest, ClickOnSelectedBoxEditsItsTextAndOnItsButtonCollapses)
{
    Caret(a);
    Range()._SetEditMode(1);
    // The box has to be selected on the canvas beforehand, because it is the click on an already
    // selected box that opens its text.
    Canvas()->SetSelected(a->_GetDiagrams()->_GetDiagram(0), true);

    Hit(a, 0, 6);
    motion.OnAfterClick(Centre(a));
    ASSERT_EQ(world.host.textBoxes.size(), 1u);
    EXPECT_EQ(world.host.textBoxes[0][0], 1);
    // Slots 1, 2 and 3 of a text box entry are its x, y and width, as the next test compares them.
    EXPECT_GT(world.host.textBoxes[0][3], 0) << "the box has the topic's width";
    EXPECT_TRUE(axons.ran.empty());

    // On its collapse button the command runs instead and the topic keeps the caret.
    Hit(a, 0, 8);
    motion.OnAfterClick(Centre(a));
    EXPECT_EQ(world.host.textBoxes.size(), 1u);
    EXPECT_EQ(axons.ran, std::vector<uint32_t>{PLVAXON_COLLAPSE_EXPAND_TOPIC});
    EXPECT_EQ(CaretPos()._GetNeuron(), a);
    // A click that found its control is marked as handled. One whose control id is stale leaves
    // the mark unset.
    EXPECT_TRUE(hit->handled);
}

// A topic placed by hand (a new topic dragged out of another, or one dragged by its move
// zone to a place of its own) lies its local offsets away from where the layout put it:
// its text box goes where the map draws it.
TEST_F(DefaultMotionClickTest, TheTextBoxOfATopicPlacedByHandLiesOverIt)
{
    Caret(a);
    Range()._SetEditMode(1);
    Canvas()->SetSelected(a->_GetDiagrams()->_GetDiagram(0), true);
    Hit(a, 0, 6);
    motion.OnAfterClick(Centre(a));
    constexpr int32_t kAcross = 7200;
    constexpr int32_t kDown = 14400;
    a->_SetHorzLocalOffset(kAcross);
    a->_SetVertLocalOffset(kDown);
    // The first click opened the text, so the caret and the canvas selection are set again to give
    // the second click the same start.
    Caret(a);
    Canvas()->SetSelected(a->_GetDiagrams()->_GetDiagram(0), true);
    motion.OnAfterClick(Centre(a));
    ASSERT_EQ(world.host.textBoxes.size(), 2u);
    // The map's origin and the offset are both converted to pixels. Their difference is the shift
    // alone, without the view's own position on the map.
    int64_t fromX = 0, fromY = 0, toX = kAcross, toY = kDown;
    ASSERT_TRUE(view->_ToPixel(&fromX, &fromY) && view->_ToPixel(&toX, &toY));
    // With a shift of two pixels or less, the tolerance of 1 below could hide a box that hardly
    // moved.
    ASSERT_GT(toY - fromY, 2);
    // Positions are whole pixels, each rounded on its own, so the two differences may be one
    // apart.
    EXPECT_NEAR(world.host.textBoxes[1][1] - world.host.textBoxes[0][1], toX - fromX, 1) << "x";
    EXPECT_NEAR(world.host.textBoxes[1][2] - world.host.textBoxes[0][2], toY - fromY, 1) << "y";
    EXPECT_EQ(world.host.textBoxes[1][3], world.host.textBoxes[0][3]) << "width";
}

TEST_F(DefaultMotionClickTest, PressKeepsAMultiSelectionAndTheReleaseCollapsesIt)
{
    Range()._SetEditMode(1);
    Range()._SelectNeuron(false, a);
    Range()._SelectNeuron(false, b);
    ASSERT_THAT(Selected(), testing::UnorderedElementsAre(a, b));

    Hit(b);
    motion.OnAfterPressDown(Centre(b));
    EXPECT_THAT(Selected(), testing::UnorderedElementsAre(a, b)) << "kept for a drag";
    // The flag carries the undecided click from the press to the release: set while the selection
    // is kept, cleared once the release has reduced it to one topic.
    EXPECT_TRUE(motion.isAfterClickObject());

    Hit(b);
    motion.OnAfterPressUp(Centre(b));
    // A single clicked topic is held by the caret alone, so the list of selected topics becomes
    // empty and does not shrink to b.
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(CaretPos()._GetNeuron(), b);
    EXPECT_FALSE(motion.isAfterClickObject());
}

TEST_F(DefaultMotionClickTest, ModifierClicksBuildAndToggleTheSelection)
{
    Range()._SetEditMode(1);
    // Only the caret is on a, and nothing is selected yet. The first modifier click therefore has
    // to add two topics, a and then c.
    Caret(a);
    hit->command = true;
    Hit(c);
    motion.OnAfterClick(Centre(c));
    EXPECT_THAT(Selected(), testing::UnorderedElementsAre(a, c)) << "the caret topic joins first";
    Hit(a);
    motion.OnAfterClick(Centre(a));
    EXPECT_EQ(Selected(), std::vector<CPlvNeuron*>{c}) << "a selected topic leaves";
    // The command key is released before the shift part, so the two modifiers are never held
    // together.
    hit->command = false;

    // Shift selects the block from the anchor.
    Range()._CancelSelection(true);
    Caret(a);
    hit->shift = true;
    Hit(c);
    motion.OnAfterPressDown(Centre(c));
    // The anchor is a, and b stands between a and c in the column, so the block holds all three.
    EXPECT_EQ(Selected().size(), 3u);
}

TEST_F(DefaultMotionClickTest, IconMarkerClickRunsItsCommandAndAPressOnlySelectsIt)
{
    CPlvIconMarker* icon = AddIconMarker(b);
    // A caret position is a topic plus an index among its items. This is the index the caret
    // should have after the press.
    const int32_t index = b->_FindSomaComponentPos(icon);
    Range()._SetEditMode(1);

    Hit(icon, -1);
    // The press may still become a drag of the icon, so it only puts the caret on the item. The
    // command waits for the click.
    motion.OnAfterPressDown(Centre(b));
    EXPECT_TRUE(axons.ran.empty());
    EXPECT_EQ(CaretPos()._GetNeuron(), b);
    EXPECT_EQ(CaretPos()._GetIndex(), index);
    EXPECT_TRUE(motion.isAfterClickObject());

    Hit(icon, -1);
    motion.OnAfterClick(Centre(b));
    EXPECT_EQ(axons.ran, std::vector<uint32_t>{PLVAXON_NEXT_ICON_MARKER});
    EXPECT_EQ(CaretPos()._GetNeuron(), b) << "the caret returns to where the item put it";
}

TEST_F(DefaultMotionClickTest, HyperlinkClickOpensTheItemPaneAndAPressDoesNot)
{
    CPlvRootNerve* root = world.Root();
    auto* hyperlink = new CPlvSomaHyperlink;
    ASSERT_TRUE(hyperlink->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
    root->_InsertSubSoma(root->_GetRootNerveCtx(), c, nullptr, hyperlink);
    PlvValidateCtrlSerial(hyperlink);
    Range()._SetEditMode(1);

    Hit(hyperlink, -1);
    motion.OnAfterPressDown(Centre(c));
    EXPECT_TRUE(world.host.Of(PLV_FRAMEAPI_ITEM_PANE).empty());
    EXPECT_FALSE(motion.isAfterClickObject()) << "only icon markers wait for a drag";

    Hit(hyperlink, -1);
    motion.OnAfterClick(Centre(c));
    // The pane is a request to the host that carries the kind of the item, so no command runs for
    // it.
    const auto panes = world.host.Of(PLV_FRAMEAPI_ITEM_PANE);
    ASSERT_EQ(panes.size(), 1u);
    EXPECT_EQ(panes[0].value, PLVCTRLID_HYPERLINK);
    EXPECT_EQ(panes[0].window, 1);
    EXPECT_TRUE(axons.ran.empty());
}

TEST_F(DefaultMotionClickTest, DoubleClickOnTheCaretTopicEditsItsText)
{
    Range()._SetEditMode(1);
    Caret(b);
    Hit(b);
    // Not drawn selected yet, the first click of the two only selects.
    motion.OnAfterDoubleClick(Centre(b));
    EXPECT_TRUE(world.host.textBoxes.empty());
    // This flag is all that changes between the two double clicks, so it decides between selecting
    // the topic and opening its text.
    marker.realRange.shown = true;
    motion.OnAfterDoubleClick(Centre(b));
    ASSERT_EQ(world.host.textBoxes.size(), 1u);

    // On the collapse button, or on another topic, the caret only moves.
    Hit(b, 0, 8);
    // The count of text boxes stays at 1 through both of the following double clicks, the one on
    // the button and the one on c.
    motion.OnAfterDoubleClick(Centre(b));
    Hit(c);
    motion.OnAfterDoubleClick(Centre(c));
    EXPECT_EQ(world.host.textBoxes.size(), 1u);
    EXPECT_EQ(CaretPos()._GetNeuron(), c);
}

TEST_F(DefaultMotionClickTest, ReplayedPlainPressIgnoresTheModifiers)
{
    Range()._SetEditMode(1);
    Caret(a);
    hit->shift = true;
    Hit(c);
    // The second argument makes the press ignore the modifiers for the length of this call,
    // although shift is still held. The flag that does so is put back before the call returns.
    motion._DirectOnAfterPressDown(Centre(c), true);
    EXPECT_TRUE(Selected().empty()) << "no block from the anchor";
    EXPECT_EQ(CaretPos()._GetNeuron(), c);
    EXPECT_FALSE(motion.isIgnoreKeySelected()) << "the previous value is back";
    // The caret goes back to a as the anchor. With the argument false, the same shift press takes
    // the block from a to c.
    Caret(a);
    motion._DirectOnAfterPressDown(Centre(c), false);
    EXPECT_EQ(Selected().size(), 3u);
}

TEST_F(DefaultMotionClickTest, DoubleClickOnEmptyMapInsertsAFloatingTopicUnlessHeld)
{
    // The first click of the double click dropped the focus.
    Range()._SetEditMode(0);
    const tagPOINT point = Pixel(3000, 9000);
    // The conversion writes into the point it is given, so it works on a copy and the pixel point
    // stays as it is for the event.
    tagPOINT expected = point;
    ASSERT_TRUE(view->PixelToPagePos(expected));
    Hit(nullptr);
    motion.OnAfterDoubleClick(point);
    // The insertion is asked twice: first with test 1, which only finds out whether it is allowed,
    // then with test 0, which does it.
    ASSERT_EQ(marker.inserts.size(), 2u);
    EXPECT_EQ(marker.inserts[0].test, 1);
    EXPECT_EQ(marker.inserts[1].test, 0);
    EXPECT_EQ(marker.inserts[1].kind, PLV_INSERTTOPIC_FLOATING);
    // The topic stays where the click was: a cell that begins at y 9000 lies below C, whose box
    // ends at 7400.
    EXPECT_EQ(marker.inserts[1].x, expected.x);
    EXPECT_EQ(marker.inserts[1].y, expected.y);
    EXPECT_TRUE(view->_GetPlvViewHandle()->_IsTopicTextEditMode());
    EXPECT_EQ(world.host.rangeNotices, std::vector<int32_t>{PLVRANGENOTIFY_TEXT_EDIT});

    // A book opened to be kept as it is gets none, nor does a refused insertion edit.
    marker.inserts.clear();
    book.flags = PLV_BOOK_EDITHOLD;
    motion.OnAfterDoubleClick(point);
    // A held book is not even asked, so there is no test record either. A refusal by the marker
    // below leaves exactly one.
    EXPECT_TRUE(marker.inserts.empty());
    book.flags = 0;
    marker.insertAnswer = false;
    // The notice of the successful insertion is still in the list and would make the check below
    // fail.
    world.host.rangeNotices.clear();
    motion.OnAfterDoubleClick(point);
    EXPECT_EQ(marker.inserts.size(), 1u) << "only the test";
    EXPECT_TRUE(world.host.rangeNotices.empty());
}

TEST_F(DefaultMotionClickTest, RightClickOnEmptyMapOnlyDropsTheFocus)
{
    Range()._SetEditMode(1);
    Range()._SelectNeuron(false, a);
    Range()._SelectNeuron(false, b);
    Hit(nullptr);
    motion.OnAfterRightClick(Pixel(3000, 9000));
    EXPECT_TRUE(Selected().empty());
    // Mode 0 is the range without focus, the state in which the double click test above starts.
    EXPECT_EQ(Range()._GetEditMode(), 0u);
    EXPECT_EQ(world.host.rangeNotices, std::vector<int32_t>{PLVRANGENOTIFY_FOCUS_LOST});
    EXPECT_FALSE(view->_GetPlvViewHandle()->_IsFocusedTopic());
    EXPECT_EQ(CaretPos()._GetNeuron(), head) << "the caret waits on the central topic";
    EXPECT_TRUE(world.host.contextMenus.empty());
    EXPECT_TRUE(marker.inserts.empty());

    // The next click on a topic activates the range again.
    Hit(a);
    motion.OnAfterClick(Centre(a));
    EXPECT_EQ(Range()._GetEditMode(), 1u);
    // Only the last notice is compared, because the list still holds the lost focus from the right
    // click.
    EXPECT_EQ(world.host.rangeNotices.back(), PLVRANGENOTIFY_CARET_TOPIC);
    EXPECT_EQ(CaretPos()._GetNeuron(), a);
}

TEST_F(DefaultMotionClickTest, RelationshipClickSelectsItAndOffersRetouch)
{
    CPlvRootNerve* root = world.Root();
    auto* relationship = new CPlvSomaRelationship;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), a, nullptr, relationship);
    relationship->_SetEndNeuronUUID(b->_GetInstUUID());
    PlvValidateCtrlSerial(relationship);
    // The diagram covers a's box, where the clicks of this test land.
    IPresentObject* diagram = NewDiagram(relationship, -1, Box(a));
    relationship->_GetDiagrams()->_SetDiagram(diagram, 0);
    Range()._SetEditMode(1);

    Hit(relationship, -1);
    motion.OnAfterClick(Centre(a));
    ASSERT_EQ(retouch.begins.size(), 1u);
    EXPECT_EQ(retouch.begins[0].object, relationship);
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &retouch);
    // The range answers with the interface pointer, so the relationship is cast to that interface
    // before the two are compared.
    EXPECT_EQ(Range()._GetSelectedSoma(-1), static_cast<IPlvSoma*>(relationship));

    // Selected, it stays so and is offered again; its menu is the right button's, which
    // the host opens, so that a double click's second click reaches the map.
    CPlvMotionHelper::_Get().Restore();
    // The second click needs the relationship drawn selected, and the gesture handed back from the
    // retouch motion just before.
    Canvas()->SetSelected(diagram, true);
    motion.OnAfterClick(Centre(a));
    EXPECT_TRUE(world.host.contextMenus.empty());
    EXPECT_EQ(Range()._GetSelectedSoma(-1), static_cast<IPlvSoma*>(relationship));
    EXPECT_EQ(retouch.begins.size(), 2u);

    // A read-only map leaves it to the selection it has.
    CPlvMotionHelper::_Get().Restore();
    marker.readOnly = true;
    motion.OnAfterClick(Centre(a));
    // The count stays at 2: the read-only map offers no third retouch.
    EXPECT_EQ(retouch.begins.size(), 2u);
    EXPECT_TRUE(world.host.contextMenus.empty());
}

TEST_F(DefaultMotionClickTest, StaleControlIdsAndUnboundMotionsDoNothing)
{
    Range()._SetEditMode(1);
    Caret(a);
    // The id belongs to no control here, while state 2 still reports a hit. The motion must look
    // the control up, find none, and leave the caret and the event alone.
    hit->owner = 0x7FFFFFF0;
    hit->state = 2;
    motion.OnAfterClick(Centre(b));
    motion.OnAfterPressDown(Centre(b));
    EXPECT_EQ(CaretPos()._GetNeuron(), a);
    EXPECT_FALSE(hit->handled);

    // This motion is bound to no view, so its handlers have to return before they use one.
    CPlvDefaultMotion unbound;
    Hit(b);
    unbound.OnAfterClick(Centre(b));
    unbound.OnAfterMouseMove(Centre(b));
    unbound.OnAfterPressDown(Centre(b));
    EXPECT_EQ(CaretPos()._GetNeuron(), a);
}

}  // namespace
