// The motion base and its registry with the drawing library's gesture: binding once, the
// events of the engine's entry, the modifier keys, falling back to the default motion and
// releasing every binding at teardown.
#include "engine/view/motion/CPlvMotion.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/PlvPresentFacade.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"
#include "tests/engine/view/support/ViewWorld.h"

namespace {

constexpr PRESULT kNotHandled = static_cast<PRESULT>(0x80004004);
constexpr uint32_t kRotate = 0x10150;

// A motion that records the events it sees and marks the ones it is told to handle.
class RecordingMotion : public CPlvMotion {
public:
    // Sees the event before the click operations do. Answering true makes the event count as
    // handled without a call to _SetHandled, which the rotate test relies on.
    bool PreviewEvent(uint32_t code, const tagPOINT*, int32_t) override
    {
        log += "raw" + std::to_string(code) + " ";
        return consumeRaw;
    }
    void OnCancel() override { log += "cancel "; }
    void OnScroll(int64_t dx, int64_t dy) override
    {
        log += "scroll" + std::to_string(dx) + "," + std::to_string(dy) + " ";
    }
    void OnAfterMouseMove(const tagPOINT& point) override
    {
        log += "move" + std::to_string(point.x) + "," + std::to_string(point.y) + " ";
    }
    void OnBeforeClick(const tagPOINT&) override { log += Keys("before"); }
    void OnAfterClick(const tagPOINT&) override
    {
        log += Keys("after");
        if (handleClicks)
            _SetHandled(true);
    }

    // Reads the shift state while the event is running, so the log shows whether the modifier held
    // for that very operation.
    std::string Keys(const char* what) const { return std::string(what) + (_IsShiftKey() ? "+shift " : " "); }

    std::string log;
    bool consumeRaw = false;
    bool handleClicks = false;
};

class MotionTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.initialised && world.drawing.started);
        ASSERT_NE(view, nullptr);
        // The registry is one shared object, so whatever an earlier test left in it goes first.
        CPlvMotionHelper::_Get()._Clear();
        world.engine.sheetContainer = &sheets;
        // The motion needs a binding to the drawing library and a view before events reach it. The
        // true below then makes it the default, the one the registry falls back to.
        ASSERT_NE(PlvBoundMotion(motion, PLVMOTION_HANDLER_GENERAL), nullptr);
        motion._SetPresentView(view);
        CPlvMotionHelper::_Get().SetGestureMotion(&motion, true);
    }
    void TearDown() override
    {
        // The motion is a member of the fixture, so the registry must forget it before the fixture
        // goes; the bindings are released after that.
        CPlvMotionHelper::_Get()._Clear();
        PlvReleasePresentMotions();
    }

    // Sends an event at point 10,10 through the engine's entry. Window 1 is the fixture's view; a
    // test passes another number to name a window without one.
    PRESULT Send(uint32_t code, int32_t window = 1)
    {
        const int32_t point[2] = {10, 10};
        return PlvEventPortal(code, static_cast<uint64_t>(static_cast<uint32_t>(window)), point, 1);
    }

    // The order matters: view and sheets are initialised from world, so it has to be declared
    // before them.
    ViewWorld world;
    CPlvView* view = world.NewView(1);
    OneSheet sheets{world.sheet};
    RecordingMotion motion;
};

TEST_F(MotionTest, BindingIsMadeOnceAndReleasedAtTeardown)
{
    IPresentMotion* bound = motion.GetPresentMotion();
    EXPECT_EQ(PlvBoundMotion(motion, PLVMOTION_HANDLER_GENERAL), &motion);
    EXPECT_EQ(motion.GetPresentMotion(), bound);
    EXPECT_EQ(bound->GetHostMotion(), &motion);

    RecordingMotion other;
    ASSERT_NE(PlvBoundMotion(other, PLVMOTION_HANDLER_EDITOR), nullptr);
    // The release covers both handler kinds, general and editor, and leaves each motion without a
    // present motion.
    CPlvMotionHelper::_Get()._Clear();
    PlvReleasePresentMotions();
    EXPECT_EQ(motion.GetPresentMotion(), nullptr);
    EXPECT_EQ(other.GetPresentMotion(), nullptr);
    // A later use binds a new one.
    EXPECT_NE(PlvBoundMotion(motion, PLVMOTION_HANDLER_GENERAL), nullptr);

    // Without a drawing library nothing can be bound, and the accessor answers none.
    world.engine.presentEngine = nullptr;
    RecordingMotion unbound;
    EXPECT_EQ(PlvBoundMotion(unbound, PLVMOTION_HANDLER_GENERAL), nullptr);
    EXPECT_FALSE(unbound._IsHit());
    EXPECT_EQ(unbound._GetKnobIndex(), -1);
    world.engine.presentEngine = world.drawing.engine;
}

TEST_F(MotionTest, EntryAnswersWhetherTheCurrentMotionHandledTheEvent)
{
    EXPECT_EQ(Send(0x10110), kNotHandled);
    // 65808 is 0x10110: the raw event comes first, then the two click operations.
    EXPECT_EQ(motion.log, "raw65808 before after ");
    motion.handleClicks = true;
    EXPECT_EQ(Send(0x10110), KWZ_S_OK);
    EXPECT_EQ(Send(0x10110, 2), KWZ_E_ABORT) << "no view of that window";
}

TEST_F(MotionTest, RotateReachesOnlyTheRawEvent)
{
    // With clicks set to be handled, an answer of not handled shows that no click operation ran.
    motion.handleClicks = true;
    EXPECT_EQ(Send(kRotate), kNotHandled);
    EXPECT_EQ(motion.log, "raw65872 ");
    motion.consumeRaw = true;
    EXPECT_EQ(Send(kRotate), KWZ_S_OK);
}

TEST_F(MotionTest, ShiftHoldsForBothOperationsOfItsEventOnly)
{
    // 0x2000 is the shift bit: 0x10110 with it is 0x12110, logged as 74000. The second event lacks
    // the bit, and its log shows no shift left over.
    Send(0x10110 | 0x2000);
    Send(0x10110);
    EXPECT_EQ(motion.log, "raw74000 before+shift after+shift raw65808 before after ");
}

TEST_F(MotionTest, RegistryFallsBackToTheDefaultAndCancelsTheCurrent)
{
    RecordingMotion painter;
    ASSERT_NE(PlvBoundMotion(painter, PLVMOTION_HANDLER_GENERAL), nullptr);
    CPlvMotionHelper& helper = CPlvMotionHelper::_Get();
    helper.SetGestureMotion(&painter, false);
    EXPECT_EQ(helper.GetGestureMotion(), &painter);
    IPresentGesture* gesture = PlvGetPresentGesture();
    EXPECT_EQ(gesture->GetCurrentMotion(), painter.GetPresentMotion());
    // Bound to no view: the view's motion is the default one.
    EXPECT_EQ(PlvGetMotionOfView(view), &motion);

    // The cancel reaches the painter once, and the default is then current in the registry and in
    // the gesture alike.
    helper._CancelMode();
    EXPECT_EQ(painter.log, "cancel ");
    EXPECT_EQ(helper.GetGestureMotion(), &motion);
    EXPECT_EQ(gesture->GetCurrentMotion(), motion.GetPresentMotion());
    EXPECT_EQ(PlvGetMotionOfView(view), &motion);

    // Clearing forgets the default too, so restoring afterwards has nothing to go back to.
    helper._Clear();
    helper.Restore();
    EXPECT_EQ(helper.GetGestureMotion(), nullptr);
    // The local painter is destroyed before TearDown runs, so it gives up its binding here.
    painter._ReleasePresentMotion();
}

TEST_F(MotionTest, CaptureTimerScrollsNearTheEdgeAndReplaysThePointer)
{
    CPlvViewiOS* platform = view->_GetPlvViewHandle();
    EXPECT_EQ(platform->GetGestureView(), view);
    // A scroll area much larger than the view's position leaves room to move either way, so its
    // limits do not stop the scroll.
    platform->_SetScrollWidth(2000000);
    platform->_SetScrollHeight(2000000);
    view->_SetViewPos(500000, 500000);
    // The x of 995 sets off the scroll; the y of 300 causes none, which is why the logged dy is 0.
    world.host.mouseX = 995;
    world.host.mouseY = 300;

    // Without capture a tick scrolls nothing and replays nothing.
    platform->_OnTimer(PLVVIEW_CAPTURE_TIMER);
    EXPECT_EQ(motion.log, "");
    ASSERT_TRUE(platform->_SetCapture());
    platform->_OnTimer(PLVVIEW_CAPTURE_TIMER + 1);
    EXPECT_EQ(motion.log, "") << "only the capture timer scrolls";
    platform->_OnTimer(PLVVIEW_CAPTURE_TIMER);
    EXPECT_GT(view->_GetViewPos().x, 500000);
    // The motion hears the scroll (pixels, as the window moves left) and the pointer again.
    EXPECT_EQ(motion.log, "scroll-67,0 move995,300 ");
    platform->_ReleaseCapture();
}

TEST_F(MotionTest, CursorGoesToTheWindowOfTheView)
{
    motion._UpdateCursor(3, nullptr);
    // This motion was given no view, so its cursor request names window 0, while the fixture's
    // motion names window 1, that of its view.
    RecordingMotion unbound;
    unbound._UpdateCursor(2, nullptr);
    const auto cursors = world.host.Of(PLV_FRAMEAPI_CURSOR);
    ASSERT_EQ(cursors.size(), 2u);
    EXPECT_EQ(cursors[0].window, 1);
    EXPECT_EQ(cursors[0].value, 3u);
    EXPECT_EQ(cursors[1].window, 0);
    EXPECT_EQ(cursors[1].value, 2u);
}

// The engine's entries with the real drawing library and the real default motion.
class DefaultMotionEntryTest : public testing::Test {
protected:
    void SetUp() override
    {
        world.engine.madeMarker = &marker;
        marker.root = world.Root();
        view = world.NewView(1);
        world.engine.sheetContainer = &sheets;
        CPlvMotionHelper::_Get()._Clear();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        CPlvMotionHelper::_Get()._Clear();
        PlvReleasePresentMotions();
    }

    // Declared before world and so destroyed after it, because the engine in world is given a
    // pointer to this marker.
    MotionMarker marker;
    ViewWorld world;
    CPlvView* view = nullptr;
    OneSheet sheets{world.sheet};
};

TEST_F(DefaultMotionEntryTest, TheInstalledDefaultMotionTakesEventsOnceActivationBindsIt)
{
    // What the engine does once the drawing library started.
    PlvInstallDefaultMotion();
    const int32_t point[2] = {10, 10};
    EXPECT_EQ(PlvEventPortal(0x10130, 1, point, 1), kNotHandled) << "bound to no view yet";
    CPlvDefaultMotion* motion = PlvGetDefaultMotion();
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), motion);
    EXPECT_EQ(CPlvMotionHelper::_Get()._GetDefaultMotion(), motion);
    EXPECT_EQ(PlvGetPresentGesture()->GetCurrentMotion(), motion->GetPresentMotion());

    // The reset answers a failure code here, yet it has given the motion the view, as the next
    // check shows.
    EXPECT_EQ(PlvViewPortal(PLV_VIEWPORTAL_MOTION_RESET, 1, nullptr, nullptr), KWZ_E_FAIL);
    EXPECT_EQ(motion->_GetView(), view);

    // A right click on empty map now reaches it and drops the focus.
    marker.realRange._SetEditMode(1);
    // The answer is the same as before the reset, so only the cleared edit mode and the focus
    // notice show that the click arrived.
    EXPECT_EQ(PlvEventPortal(0x10130, 1, point, 1), kNotHandled);
    EXPECT_EQ(marker.realRange._GetEditMode(), 0u);
    EXPECT_EQ(world.host.rangeNotices, std::vector<int32_t>{PLVRANGENOTIFY_FOCUS_LOST});
}

}  // namespace
