// The engine's timers as the application keeps them: per window and uid, each firing
// handing the uid to the engine for its window, and gone with their window; and the one
// the engine asks for itself while a topic is dragged.
#include "app/core/RVHostTimers.h"

#include <gtest/gtest.h>

#include <QTest>
#include <climits>

#include "app/core/App.h"
#include "app/document/RVDocument.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

using Kind = RecordingPortal::Kind;

constexpr int kInterval = 10;
// How long a test waits for a timer that should fire; a loaded machine may delay it far
// past its interval.
constexpr int kPatience = 5000;

// The windows whose timer of the uid fired, in order.
std::vector<uint64_t> Fired(const RecordingPortal& portal, uint32_t uid)
{
    std::vector<uint64_t> windows;
    for (const auto& call : portal.CallsOf(Kind::FastCall))
        if (call.id == PLVFAST_TIMER && call.x == uid)
            windows.push_back(call.windowID);
    return windows;
}

bool Contains(const std::vector<uint64_t>& windows, uint64_t windowID)
{
    return std::find(windows.begin(), windows.end(), windowID) != windows.end();
}

TEST(RVHostTimersTest, TwoWindowsWithOneUidKeepTheirOwnTimers)
{
    RecordingPortal portal;
    RVHostTimers timers;
    timers.createTimer(3, PLVTIMERRECORD{1, 1, kInterval});
    timers.createTimer(4, PLVTIMERRECORD{1, 1, kInterval});
    EXPECT_EQ(timers.count(), 2u);
    // The checks below say which window missed its firing.
    (void)QTest::qWaitFor([&] { return Contains(Fired(portal, 1), 3) && Contains(Fired(portal, 1), 4); }, kPatience);
    const auto fired = Fired(portal, 1);
    EXPECT_TRUE(Contains(fired, 3));
    EXPECT_TRUE(Contains(fired, 4)) << "the second window's request did not cancel the first's";

    // A request again for the same window and uid replaces its timer.
    timers.createTimer(3, PLVTIMERRECORD{1, 1, kInterval * 2});
    EXPECT_EQ(timers.count(), 2u);
}

TEST(RVHostTimersTest, ARemovalTakesTheWindowsTimerOrFromWindowZeroEveryWindowsTimerOfTheUid)
{
    RecordingPortal portal;
    RVHostTimers timers;
    timers.createTimer(3, PLVTIMERRECORD{1, 1, kInterval});
    timers.createTimer(4, PLVTIMERRECORD{1, 1, kInterval});
    timers.createTimer(4, PLVTIMERRECORD{2, 1, kInterval});
    timers.createTimer(3, PLVTIMERRECORD{1, 0, 0});
    EXPECT_FALSE(timers.hasTimer(3, 1));
    EXPECT_TRUE(timers.hasTimer(4, 1));
    timers.createTimer(0, PLVTIMERRECORD{1, 0, 0});
    EXPECT_FALSE(timers.hasTimer(4, 1));
    EXPECT_TRUE(timers.hasTimer(4, 2)) << "another uid stays";
    // Once the timer that stays has fired, the removed ones, of the same interval, would
    // have fired too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Fired(portal, 2).empty(); }, kPatience));
    EXPECT_TRUE(Fired(portal, 1).empty());
}

TEST(RVHostTimersTest, IntervalsStayBetweenAMillisecondAndThePlatformTimersLongest)
{
    RecordingPortal portal;
    RVHostTimers timers;
    const struct {
        const char* name;
        uint32_t interval;
        int expected;
    } rows[] = {
        {"zero would fire on every pass of the event loop", 0, 1},
        {"an ordinary one", 250, 250},
        {"the longest would wrap round to 204 ms", UINT32_MAX, INT_MAX},
    };
    for (const auto& row : rows) {
        timers.createTimer(3, PLVTIMERRECORD{1, 1, row.interval});
        EXPECT_EQ(timers.interval(3, 1), row.expected) << row.name;
    }
}

TEST(RVHostTimersTest, AClosedWindowsTimersStop)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    const uint64_t windowID = document->frameController()->activeSheetView()->windowID();
    App* app = world.controller->app();
    PLVTIMERRECORD record{7, 1, 1000};
    EXPECT_EQ(app->callback(PLV_FRAMEAPI_TIMER, &record, windowID), 1);
    EXPECT_TRUE(app->hostTimers().hasTimer(windowID, 7));
    document->frameController()->closeWindow();
    EXPECT_FALSE(app->hostTimers().hasTimer(windowID, 7));
}

// The engine asks for a timer itself while it holds the pointer (it scrolls the map while
// a dragged topic is held past the window's edge): a press on a topic and a drag start the
// window's timer through the application, and the release stops it.
using EngineTimerTest = MapWindowTest;

TEST_F(EngineTimerTest, ADraggedTopicHoldsTheEnginesTimerUntilTheRelease)
{
    const RVHostTimers& timers = world.controller->app()->hostTimers();
    const uint64_t windowID = view->windowID();
    QWidget* canvas = view->canvas();
    const QPoint from = TopicCentre(alder);
    ASSERT_FALSE(timers.hasTimer(windowID, PLVVIEW_CAPTURE_TIMER));
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, from + QPoint(0, 30));
    EXPECT_TRUE(timers.hasTimer(windowID, PLVVIEW_CAPTURE_TIMER));
    EXPECT_EQ(timers.interval(windowID, PLVVIEW_CAPTURE_TIMER), static_cast<int>(PLVVIEW_CAPTURE_INTERVAL));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(0, 30));
    EXPECT_FALSE(timers.hasTimer(windowID, PLVVIEW_CAPTURE_TIMER));
}

}  // namespace
