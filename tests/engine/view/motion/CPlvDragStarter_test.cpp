// A press on a topic that turns into a drag: which dragger takes it and what the topic
// dragger holds when it starts.
#include "engine/view/motion/CPlvDragStarter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"

namespace {

using testing::Each;

// A press that turns into a drag ends with one motion holding the gesture: the topic dragger, the
// item dragger or, when nothing starts, the default motion. Tests get there by PressAndDrag, which
// goes through the default motion, or by calling CPlvDragStarter themselves, and then read the
// dragger's state. Gesture and topic dragger are shared between cases, so a drag that started must
// be finished before the next one begins. Through s_refused the validator decides which topic the
// map turns down.
class DragStartTest : public DefaultMotionTest {
protected:
    DragStartTest()
    {
        // Drawn topics, so that the scans see them, with their move zones out of the way.
        for (CPlvNeuron* topic : {head, a, b, c}) {
            topic->_GetMappingData(0)->m_flags |= PLVMAPPING_SKETCH;
            topic->_GetMappingData(0)->SetMoveZonePt(CKwzPoint(-50000, -50000));
        }
        Range()._SetEditMode(1);
        topicDragger = PlvGetTopicDraggerMotion();
    }
    ~DragStartTest() override
    {
        // The dragger outlives the map: a drag a test leaves open ends here.
        if (topicDragger != nullptr && CPlvMotionHelper::_Get().GetGestureMotion() == topicDragger)
            topicDragger->OnFinish();
    }
    // Every topic but the refused one lies on a map.
    static CPlvNerve* Validate(const CPlvNervePos& position, IPlvMarkerCore*, int32_t*, int32_t*)
    {
        // Null means refused. While s_refused is null, a position on any topic passes, and a
        // position without a topic is refused.
        return position._GetNeuron() != s_refused ? position._GetNerve() : nullptr;
    }
    // A press on the topic with the hit kind, then a move of a few pixels.
    void PressAndDrag(CPlvNeuron* topic, uint8_t kind)
    {
        Hit(topic, 0, kind);
        motion.OnAfterPressDown(Centre(topic));
        tagPOINT to = Centre(topic);
        // Three pixels are enough for the move to start a drag.
        to.x += 3;
        // The move gets a hit of its own with state 1, the state of a hovering pointer, on the
        // same topic and kind as the press.
        Hit(topic, 0, kind, 1);
        motion.OnAfterPressMove(to);
    }
    // An item of the topic at its top-left corner, 1000 units square.
    template <class Item>
    Item* AddItem(CPlvNeuron* topic)
    {
        CPlvRootNerve* root = world.Root();
        auto* item = new Item;
        EXPECT_TRUE(item->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
        PlvValidateCtrlSerial(item);
        item->_InitSize(1000, 1000);
        item->_GetMappingData(0)->m_horzOffset = 0;
        item->_GetMappingData(0)->m_vertOffset = 0;
        return item;
    }
    // 300 units in from the corner is well inside the 1000-unit item that AddItem places there.
    tagPOINT OnItem(CPlvNeuron* topic) { return Pixel(Box(topic).left + 300, Box(topic).top + 300); }
    CPlvMotion* Current() { return CPlvMotionHelper::_Get().GetGestureMotion(); }

    inline static CPlvNeuron* s_refused = nullptr;
    // The comma expression resets s_refused before the validator is installed. The static outlives
    // each test's fixture, so a topic refused in one test would otherwise still be set in the
    // next.
    PlvNervePosValidator::Scoped validator{(s_refused = nullptr, &Validate)};
    CPlvTopicDraggerMotion* topicDragger = nullptr;
};

TEST_F(DragStartTest, DragOnATopicPreparesTheTopicDraggerInTheModeOfThePress)
{
    ASSERT_NE(topicDragger, nullptr);
    struct Case {
        const char* name;
        uint8_t hitKind;
        std::vector<CPlvNeuron*> selected;
        uint8_t moveMode;
        std::vector<CPlvNeuron*> dragged;
        uint32_t cursor;
    };
    // The hit kind does not decide alone. Kind 6 inside a single topic gives mode 0 and the cursor
    // for a new topic, but inside one of two selected topics it gives mode 1 and drags both, just
    // as the move handle moves its topic.
    const Case cases[] = {
        {"move handle", 9, {}, 1, {a}, PLVCURSOR_DRAG_INVALID},
        {"inside the topic", 6, {}, 0, {a}, PLVCURSOR_NEW_TOPIC},
        {"inside one of two selected", 6, {a, b}, 1, {a, b}, PLVCURSOR_DRAG_INVALID},
    };
    for (const Case& test : cases) {
        Caret(a);
        for (CPlvNeuron* topic : test.selected)
            Range()._SelectNeuron(false, topic);
        // Requests from the case before, or from setting up the selection, would spoil the counts
        // of one cursor and one timer.
        world.host.requests.clear();
        PressAndDrag(a, test.hitKind);
        ASSERT_EQ(Current(), topicDragger) << test.name;
        EXPECT_EQ(topicDragger->_GetMoveMode(), test.moveMode) << test.name;
        EXPECT_EQ(topicDragger->_GetStartTarget(), a) << test.name;
        EXPECT_EQ(topicDragger->_GetTarget(), a) << test.name;
        EXPECT_THAT(topicDragger->_GetDragTopics(), testing::UnorderedElementsAreArray(test.dragged)) << test.name;
        EXPECT_EQ(topicDragger->_GetFirstDraw(), 1) << test.name;
        EXPECT_EQ(topicDragger->_GetDragSide(), PLVDRAGSIDE_SELF) << test.name;
        EXPECT_EQ(topicDragger->_GetPreviewDuplicateTarget(), 1) << test.name;
        // Every topic starts at the press point, in the view's logical units.
        tagPOINT press = Centre(a);
        // The point the dragger keeps is that of the move which started the drag, 3 pixels to the
        // right of the centre where the button went down.
        press.x += 3;
        ASSERT_TRUE(view->PixelToPagePos(press));
        EXPECT_EQ(topicDragger->_GetPressPoint(), CKwzPoint(press.x, press.y)) << test.name;
        // One point per dragged topic, so two for the last case. The size is checked first because
        // Each also passes on an empty list.
        EXPECT_EQ(topicDragger->_GetTopicPoints().size(), test.dragged.size()) << test.name;
        EXPECT_THAT(topicDragger->_GetTopicPoints(), Each(topicDragger->_GetPressPoint())) << test.name;
        const auto cursors = world.host.Of(PLV_FRAMEAPI_CURSOR);
        ASSERT_EQ(cursors.size(), 1u) << test.name;
        EXPECT_EQ(cursors[0].value, test.cursor) << test.name;
        const auto timers = world.host.Of(PLV_FRAMEAPI_TIMER);
        ASSERT_EQ(timers.size(), 1u) << test.name << ": the pointer is captured";
        EXPECT_EQ(timers[0].timer.enable, 1) << test.name;
        // Ending the drag hands the events back.
        topicDragger->OnFinish();
        EXPECT_EQ(Current(), &motion) << test.name;
        Range()._CancelSelection(false);
    }
}

TEST_F(DragStartTest, SelectedPicturesAndIconMarkersGoToTheItemDragger)
{
    auto* picture = AddItem<CPlvSomaPicture>(b);
    auto* icon = AddItem<CPlvIconMarker>(c);
    IPresentObject* pictureDiagram = NewDiagram(picture, -1, CKwzRect(0, 0, 1000, 1000));
    picture->_GetDiagrams()->_SetDiagram(pictureDiagram, 0);
    struct Case {
        const char* name;
        CPlvNeuron* topic;
        bool shown;
        bool selected;
        bool accepts;
        CPlvCtrl* itemDragged;
        bool started;
    };
    // A picture goes to the item dragger only when the range is shown and its diagram is selected.
    // If either is missing, its topic is dragged. An icon marker needs neither. When the item
    // dragger refuses, the start fails and the topic dragger is not tried instead.
    const Case cases[] = {
        {"selected picture", b, true, true, true, picture, true},
        {"picture not drawn selected", b, true, false, true, nullptr, true},
        {"picture selected in another view", b, false, true, true, nullptr, true},
        {"icon marker", c, false, false, true, icon, true},
        {"icon marker refused", c, false, false, false, icon, false},
    };
    for (const Case& test : cases) {
        Caret(test.topic);
        marker.realRange.shown = test.shown;
        Canvas()->SetSelected(pictureDiagram, test.selected);
        dragger.accepts = test.accepts;
        dragger.begins.clear();
        CPlvDragStarter starter(view);
        ASSERT_TRUE(starter._CanDrag()) << test.name;
        EXPECT_EQ(starter._StartDrag(view, OnItem(test.topic), 6), test.started) << test.name;
        if (test.itemDragged != nullptr) {
            ASSERT_EQ(dragger.begins.size(), 1u) << test.name;
            EXPECT_EQ(dragger.begins[0].object, test.itemDragged) << test.name;
            // The cast gives both branches of the conditional the same pointer type.
            EXPECT_EQ(Current(), test.accepts ? &dragger : static_cast<CPlvMotion*>(&motion)) << test.name;
        } else {
            EXPECT_TRUE(dragger.begins.empty()) << test.name;
            EXPECT_EQ(Current(), topicDragger) << test.name;
            EXPECT_EQ(topicDragger->_GetStartTarget(), test.topic) << test.name;
            topicDragger->OnFinish();
        }
        // In the accepted cases the item dragger still holds the gesture here, so the default
        // motion is put back by hand for the next case.
        CPlvMotionHelper::_Get().SetGestureMotion(&motion, true);
    }
}

TEST_F(DragStartTest, NoDragOutsideTopicEditingOrWhenATopicRefuses)
{
    // Text editing, or a selection of another kind, keeps the default motion's events.
    Caret(a);
    Range()._SetEditMode(2);
    PressAndDrag(a, 9);
    EXPECT_EQ(Current(), &motion);
    Range()._SetEditMode(1);
    // Back in mode 1 a new starter agrees to drag, so it was the edit mode that held back the
    // press above.
    EXPECT_TRUE(CPlvDragStarter(view)._CanDrag());

    // A dragged topic the map refuses refuses the drag: nothing is captured and the
    // dragger keeps no topic.
    Range()._SelectNeuron(false, a);
    Range()._SelectNeuron(false, b);
    // The press is on a, which the map would accept. The refusal of b, selected with it, is enough
    // to stop the whole drag.
    s_refused = b;
    world.host.requests.clear();
    PressAndDrag(a, 9);
    EXPECT_EQ(Current(), &motion);
    EXPECT_TRUE(world.host.Of(PLV_FRAMEAPI_TIMER).empty());
    // The dragger lives on after the map, so a refused drag must not leave pointers to topics in
    // it.
    EXPECT_EQ(topicDragger->_GetTarget(), nullptr);
    EXPECT_EQ(topicDragger->_GetStartTarget(), nullptr);
}

TEST_F(DragStartTest, TheHitTestFindsTheTopicAndTheItemUnderThePoint)
{
    auto* icon = AddItem<CPlvIconMarker>(c);
    CPlvTopicPos2 position;
    int32_t part = -1;
    ASSERT_TRUE(CPlvDragStarter::_HitTestItem(view, OnItem(c), &position, &part));
    EXPECT_EQ(position._GetNervePos()._GetNeuron(), c);
    // The hit test reports an item as an index in the topic, and _GetSomaAt leads from there back
    // to the icon.
    EXPECT_EQ(c->_GetSomaAt(position._GetNervePos()._GetIndex()), icon);
    // The same position and part are filled again, so whatever the first call left has to be
    // overwritten. Near b's lower right corner there is no item, and the index is 0.
    ASSERT_TRUE(CPlvDragStarter::_HitTestItem(view, Pixel(Box(b).right - 100, Box(b).bottom - 100), &position, &part));
    EXPECT_EQ(position._GetNervePos()._GetNeuron(), b);
    EXPECT_EQ(position._GetNervePos()._GetIndex(), 0);
}

}  // namespace
