// The sheet view against the recording portal: window ids, the engine's scroll, repaint
// and size requests done on a later turn, the paint's transform, the buttons' events, and
// the right button resting while the sheet's book prints.
#include "frame/RVSheetView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include "app/application/RVDocumentController.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "frame/RVSheetCanvas.h"
#include "platform/graphics/CGraphicsContext.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

using Kind = RecordingPortal::Kind;

// A press and release, then the second press as the platform reports it, and its release.
void DoubleClick(QWidget* widget, QPoint at)
{
    // The sequence the widget sees is press, release, double-click press, release.
    // QTest::mouseClick supplies the first pair, and only the third event is built by hand,
    // because it must arrive with the type MouseButtonDblClick and not as a second plain press.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// A press, one move and the release there.
void Drag(QWidget* widget, Qt::MouseButton button, QPoint from, QPoint to)
{
    // The move carries no button or modifier of its own, so the view has to remember the press to
    // treat it as a drag. One move is enough: the rows that use this helper expect a begin, two
    // drag steps and an end.
    QTest::mousePress(widget, button, {}, from);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, button, {}, to);
}

// These two add nothing to MapWindowTest; they only give the tests suite names of their own. Their
// view is a pointer supplied by the base and has a sheet with a book behind it, which the printing
// test depends on.
class RVSheetViewPrintingTest : public MapWindowTest {};
class RVSheetViewContextMenuTest : public MapWindowTest {};

// Holds a view on its own, built with a null argument, beside a portal that records what the view
// sends. The tests act on the view directly and then read the record.
class RVSheetViewTest : public testing::Test {
protected:
    // Shows the view and lets its first paints and queued requests run before the record is
    // cleared, so a test counts only the calls it caused itself.
    RVSheetViewTest() : view(nullptr)
    {
        view.resize(400, 300);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        Settle();
        portal.calls.clear();
    }
    // Runs the events that are pending now, which is the later turn on which the view carries out
    // the engine's size and scroll requests. Until it is called, those requests are only noted.
    static void Settle() { QCoreApplication::processEvents(); }
    // The events the engine heard, by code, with their points.
    std::vector<RecordingPortal::Call> Events() const { return portal.CallsOf(Kind::Event); }

    // The order of these members matters: the controller and the portal are built before the view
    // and destroyed after it, so both are there for the view's whole life.
    RVDocumentController controller;
    RecordingPortal portal;
    RVSheetView view;
};

TEST(RVSheetViewIdsTest, WindowIdsCountFromOneAndAreNeverReused)
{
    RVDocumentController controller;
    RVSheetView first(nullptr);
    EXPECT_EQ(first.windowID(), 1u);
    {
        // This view dies at the end of the block. Its number 2 is then free, so the next view
        // getting 3 shows that ids are not handed out again.
        RVSheetView second(nullptr);
        EXPECT_EQ(second.windowID(), 2u);
    }
    RVSheetView third(nullptr);
    EXPECT_EQ(third.windowID(), 3u);
}

TEST_F(RVSheetViewTest, TheEnginesScrollIsRelativeToTheVisibleOriginOrAbsoluteAndDoneLater)
{
    // The content must be larger than the 400 by 300 view, or there would be no room to scroll.
    // The new size applies on the next turn, so the origin can be set only after Settle.
    view.setContentSize(QSizeF(3000, 2000));
    Settle();
    view.setVisibleOrigin(QPointF(100.7, 40));
    // The last argument picks the mode, false for a distance. From 100.7 a step of -10 gives 90.7,
    // and the fraction is dropped, so the target is 90.
    view.scrollWindowXY(-10, 0, false);
    EXPECT_EQ(view.mapScrollPoint(), QPointF(90, 40));
    EXPECT_EQ(view.visibleOrigin(), QPointF(100.7, 40)) << "nothing moves during the engine's call";
    Settle();
    EXPECT_EQ(view.visibleOrigin(), QPointF(90, 40));

    view.scrollWindowXY(-10, 0, true);
    // The pending target is kept as the engine asked for it, even outside the area. It is held to
    // the scrollable range only when the scroll is done, which turns (-10, 0) into (0, 0).
    EXPECT_EQ(view.mapScrollPoint(), QPointF(-10, 0));
    Settle();
    EXPECT_EQ(view.visibleOrigin(), QPointF(0, 0)) << "kept within the scrollable area";
    EXPECT_EQ(view.getEngineScrollPoint(), QPointF(0, 0));
}

// A picture of the whole map scrolls the engine's view to the corner and back within one
// turn; each scroll by a distance counts from the one before, so the map comes back to
// where it was and stays on the screen.
TEST_F(RVSheetViewTest, ScrollsByADistanceWithinOneTurnAddUp)
{
    view.setContentSize(QSizeF(3000, 2000));
    Settle();
    view.setVisibleOrigin(QPointF(400, 300));
    view.scrollWindowXY(-400, -300, false);
    // The first call makes the target (0, 0) and this one adds (400, 300) to that target. Counted
    // from the visible origin, which has not moved yet, it would end at (800, 600).
    view.scrollWindowXY(400, 300, false);
    Settle();
    EXPECT_EQ(view.visibleOrigin(), QPointF(400, 300));
    // The zoom variant adds up by the same rule: 400 - 400 + 100 is 100, and 300 - 300 + 50 is 50.
    view.scrollZoomWindowXY(-400, -300, false);
    view.scrollZoomWindowXY(100, 50, false);
    Settle();
    EXPECT_EQ(view.visibleOrigin(), QPointF(100, 50));
}

// The engine moves or resets its own origin before it asks for a scroll, so it hears where
// the view ended up after each one, also when the scrollable area held the view in place.
TEST_F(RVSheetViewTest, AfterAnEnginesScrollTheEngineHearsWhereTheViewIs)
{
    view.setContentSize(QSizeF(3000, 2000));
    Settle();
    // Strips the record down to the fast calls with the invalidate id and returns how many are
    // left. It changes portal.calls, so the record has to be cleared before the next row.
    const auto followed = [this] {
        std::erase_if(portal.calls, [](const RecordingPortal::Call& call) {
            return call.kind != Kind::FastCall || call.id != PLV_VIEWPORTAL_INVALIDATE;
        });
        return portal.calls.size();
    };
    const struct {
        const char* name;
        QPointF wanted;
        QPointF shown;
    } rows[] = {
        {"a scroll that moves the view", QPointF(200, 100), QPointF(200, 100)},
        {"a scroll that leaves the view where it is", QPointF(200, 100), QPointF(200, 100)},
        {"a scroll held at the area's top left", QPointF(-50, -50), QPointF(0, 0)},
        {"a scroll held there again", QPointF(-70, -10), QPointF(0, 0)},
    };
    // The rows run in order on one view, and each starts where the last one ended. That is what
    // makes the second and fourth rows scrolls without movement, for which one call is still
    // expected.
    for (const auto& row : rows) {
        portal.calls.clear();
        view.scrollWindowXY(static_cast<int64_t>(row.wanted.x()), static_cast<int64_t>(row.wanted.y()), true);
        Settle();
        EXPECT_EQ(view.visibleOrigin(), row.shown) << row.name;
        EXPECT_EQ(followed(), 1u) << row.name;
    }
}

TEST_F(RVSheetViewTest, TheLatestContentSizeWinsOnTheNextTurn)
{
    EXPECT_EQ(view.canvasSize(), QSizeF(1000, 1000));
    view.setContentSize(QSizeF(500, 400));
    view.setContentSize(QSizeF(2000, 1500));
    // Neither request has been applied yet, so the starting size of 1000 by 1000 still shows. On
    // the next turn the size goes straight to the second request.
    EXPECT_EQ(view.canvasSize(), QSizeF(1000, 1000));
    Settle();
    EXPECT_EQ(view.canvasSize(), QSizeF(2000, 1500));
}

TEST_F(RVSheetViewTest, ABurstOfRepaintRequestsCostsOnePaint)
{
    for (int i = 0; i < 5; ++i)
        view.invalidateRect(QRect(10 * i, 10, 5, 5));
    // A request without a rectangle joins the five small ones. All six must be merged, and none
    // may paint during the call.
    view.invalidateRect(std::nullopt);
    EXPECT_TRUE(portal.CallsOf(Kind::Paint).empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !portal.CallsOf(Kind::Paint).empty(); }));
    // Waiting for the first paint alone would miss a second one still in the queue. Draining the
    // queued calls first makes the count of one meaningful.
    PlvWaitQueuedCalls();
    const auto paints = portal.CallsOf(Kind::Paint);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].windowID, view.windowID());
}

// A unit square the engine draws at a point of the window lands where the zoom puts it on
// screen, upright. The engine draws from its view's origin, which follows the visible one.
TEST_F(RVSheetViewTest, ThePaintDrawsInCanvasPointsAtTheZoom)
{
    view.setContentSize(QSizeF(5000, 5000));
    Settle();
    view.setZoomScale(2.0);
    // The origin is set after the zoom because a zoom keeps the centre of the visible area and so
    // moves the origin itself.
    view.setVisibleOrigin(QPointF(100, 50));
    portal.painting = [](CGraphicsContext* context) {
        // An ASSERT in a lambda leaves only the lambda, so a null context skips the drawing and
        // the test goes on to the pixel checks.
        ASSERT_NE(context, nullptr);
        context->SetRGBFillColor(0, 0, 0, 1);
        context->BeginPath();
        context->AddRect(GRect{10, 20, 1, 1});
        context->FillPath();
    };
    // Grabbing renders the canvas at once, without waiting for a paint event, so the painting
    // callback has run by the time the image is read.
    const QImage shown = view.canvas()->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    // Takes a point in widget coordinates and scales it to image pixels, so the checks hold on
    // high-density screens too. The samples lie at half points to stay clear of the square's
    // edges.
    const auto at = [&](double x, double y) { return shown.pixelColor(QPoint(int(x * ratio), int(y * ratio))); };
    // (10, 20) is (20, 40) on screen at twice the size.
    EXPECT_EQ(at(20.5, 40.5), QColor(Qt::black));
    // At twice the size the square covers 20 to 22 across and 40 to 42 down, so this is the far
    // corner inside it. The next three samples lie just beyond its right, bottom and top left. The
    // origin of (100, 50) must not shift the square.
    EXPECT_EQ(at(21.5, 41.5), QColor(Qt::black));
    EXPECT_EQ(at(22.5, 40.5), QColor(Qt::white));
    EXPECT_EQ(at(20.5, 42.5), QColor(Qt::white));
    EXPECT_EQ(at(19.5, 39.5), QColor(Qt::white));
}

TEST_F(RVSheetViewTest, TheLeftButtonClicksDoubleClicksAndDrags)
{
    QWidget* canvas = view.canvas();
    int gestures = 0;
    // The observer is keyed by the canvas, and the lambda counts into a local across all the rows,
    // so the total is checked once after the loop.
    CNotificationCenter::Default().AddObserver(canvas, "kN_TEMP_CheckDragGesture", nullptr,
                                               [&](const PlvNotification&) { ++gestures; });
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<uint64_t> codes;
    };
    const Case cases[] = {
        {"a click", [&] { QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(30, 40)); }, {0x10110}},
        {"a double click", [&] { DoubleClick(canvas, QPoint(30, 40)); }, {0x10110, 0x10111}},
        {"a held press",
         [&] {
             QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(30, 40));
             // Waiting 100 ms past the hold time lets the view take the still press for a drag.
             // The row then expects the same begin, steps and end as a real drag, though the
             // pointer never moved.
             QTest::qWait(RVSheetView::kHoldMillis + 100);
             QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(30, 40));
         },
         {0x10120, 0x10121, 0x10121, 0x10122}},
        {"a Shift drag",
         [&] {
             QTest::mousePress(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
             QTest::mouseMove(canvas, QPoint(60, 40));
             // Shift is down at the press and the release, but only the end code is expected to
             // carry its bit: 0x10122 | 0x2000 is 0x12122.
             QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(60, 40));
         },
         {0x10120, 0x10121, 0x10121, 0x10122 | 0x2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with an empty record. After the loop the record still holds the last
        // row's events, and the check of the press point reads those.
        portal.calls.clear();
        c.act();
        std::vector<uint64_t> codes;
        // Events with the id 0x10100 are left out, so the expected lists name only the button
        // codes. The window id check below does include them.
        for (const auto& event : Events())
            if (event.id != 0x10100)
                codes.push_back(event.id);
        EXPECT_EQ(codes, c.codes);

        for (const auto& event : Events())
            EXPECT_EQ(event.windowID, view.windowID());
    }
    // Only the held press and the Shift drag count, each with a beginning and an end, so 2 times 2
    // is 4; the two kinds of click add nothing.
    EXPECT_EQ(gestures, 4) << "a drag's beginning and end, twice";
    EXPECT_EQ(Events().front().x, 30) << "a drag begins at the press point";
}

TEST_F(RVSheetViewTest, TheRightButtonClicksAndItsDragPansTheMap)
{
    view.setContentSize(QSizeF(3000, 2000));
    Settle();
    view.setVisibleOrigin(QPointF(200, 100));
    QWidget* canvas = view.canvas();
    int closings = 0;
    CNotificationCenter::Default().AddObserver(canvas, "kRVPopoverClosingMenuNotifier", nullptr,
                                               [&](const PlvNotification&) { ++closings; });
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<uint64_t> codes;
    };
    const Case cases[] = {
        {"a click", [&] { QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(30, 40)); }, {0x10130}},
        {"a double click",
         [&] {
             // The DoubleClick helper works with the left button only, so the same four events are
             // spelled out here for the right one. Both releases count as closings.
             QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(30, 40));
             QMouseEvent second(QEvent::MouseButtonDblClick, QPoint(30, 40), canvas->mapToGlobal(QPoint(30, 40)),
                                Qt::RightButton, Qt::RightButton, Qt::NoModifier);
             QCoreApplication::sendEvent(canvas, &second);
             QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(30, 40));
         },
         {0x10130, 0x10131}},
        {"a held press",
         [&] {
             QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(30, 40));
             QTest::qWait(RVSheetView::kHoldMillis + 100);
             QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(30, 40));
         },
         {0x10140, 0x10141, 0x10141, 0x10142}},
        {"an Alt drag",
         [&] {
             QTest::mousePress(canvas, Qt::RightButton, Qt::AltModifier, QPoint(100, 100));
             // The pointer moves by (30, -10). The map goes with it, so the origin moves the
             // opposite way: 200 - 30 is 170 and 100 + 10 is 110.
             QTest::mouseMove(canvas, QPoint(130, 90));
             QTest::mouseRelease(canvas, Qt::RightButton, Qt::AltModifier, QPoint(130, 90));
         },
         {0x10140, 0x10141, 0x10141, 0x10142 | 0x8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        portal.calls.clear();
        c.act();
        std::vector<uint64_t> codes;
        for (const auto& event : Events())
            if (event.id != 0x10100)
                codes.push_back(event.id);
        EXPECT_EQ(codes, c.codes);
    }
    // One release for the click, two for the double click and one for each of the two drags make
    // 5.
    EXPECT_EQ(closings, 5) << "every right release closes the item pop-ups";
    // The visible origin was x = 200 at the press, so a position measured on the canvas would read
    // 300 here and not 100.
    EXPECT_EQ(Events().front().x, 100) << "the drag begins at the press point, measured from the visible corner";
    EXPECT_EQ(view.visibleOrigin(), QPointF(170, 110)) << "the map follows the pointer";
}

TEST_F(RVSheetViewTest, TheWheelScrollsAndWithCtrlZoomsAboutThePointer)
{
    view.setContentSize(QSizeF(3000, 2000));
    Settle();
    view.setVisibleOrigin(QPointF(200, 100));
    const QPointF pointer(50, 70);
    // The canvas point below the pointer is the origin plus the pointer's offset divided by the
    // zoom. At zoom 1 that is (250, 170); at 1.1 the origin must become about (204.5, 106.4) to
    // keep it there.
    const auto under = [&] { return view.visibleOrigin() + pointer / view.zoomScale(); };
    const QPointF before = under();
    const auto wheel = [&](int notches, Qt::KeyboardModifiers modifiers) {
        // Qt reports an ordinary wheel notch as an angle of 120, positive when turned away from
        // the user. The pixel delta stays empty, as with a plain mouse wheel.
        QWheelEvent event(pointer, view.canvas()->mapToGlobal(pointer), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.canvas(), &event);
    };
    wheel(1, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(view.zoomScale(), 1.1) << "a notch is ten hundredths";
    EXPECT_NEAR(under().x(), before.x(), 0.5) << "the canvas point under the pointer stays";
    EXPECT_NEAR(under().y(), before.y(), 0.5);
    // Forty notches back from 1.1 would take the zoom below zero, so it must stop at the lower
    // limit.
    wheel(-40, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(view.zoomScale(), view.minZoomScale());

    const QPointF origin = view.visibleOrigin();
    // Even at the smallest zoom the content is larger than the visible area, so there is still
    // room to scroll down, and a backward notch raises the origin's y.
    wheel(-1, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(view.zoomScale(), view.minZoomScale()) << "without Ctrl the wheel only scrolls";
    EXPECT_GT(view.visibleOrigin().y(), origin.y());
}

// A zoom without a pointer (a step, the engine's) keeps the centre of the visible area.
TEST_F(RVSheetViewTest, AZoomWithoutAPointerKeepsTheCentre)
{
    view.setContentSize(QSizeF(3000, 2000));
    Settle();
    view.setVisibleOrigin(QPointF(200, 100));
    // The viewport's own size is used and not the 400 by 300 of the view, since scroll bars can
    // take part of that.
    const QSizeF shown(view.viewport()->size());
    const auto centre = [&] {
        // Half the viewport covers less canvas as the zoom grows, hence the division by twice the
        // zoom.
        return view.visibleOrigin() + QPointF(shown.width(), shown.height()) / (2 * view.zoomScale());
    };
    const QPointF before = centre();
    view.setZoomScale(1.5);
    EXPECT_NEAR(centre().x(), before.x(), 0.5);
    EXPECT_NEAR(centre().y(), before.y(), 0.5);
}

// A two-finger double tap zooms in by 0.3 and the next one out again, within the limits.
TEST_F(RVSheetViewTest, SmartZoomStepsInAndOutWithinTheLimits)
{
    const auto tap = [&] {
        QNativeGestureEvent gesture(Qt::SmartZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                                    QPointF(30, 40), QPointF(30, 40), view.canvas()->mapToGlobal(QPointF(30, 40)), 0,
                                    QPointF());
        QCoreApplication::sendEvent(view.canvas(), &gesture);
        return view.zoomScale();
    };
    // The step is a float widened to double, which is not the same number as the double 0.3. The
    // comparison below is strict enough to tell them apart.
    const auto step = static_cast<double>(0.3F);
    EXPECT_DOUBLE_EQ(tap(), 1.0 + step);
    EXPECT_DOUBLE_EQ(tap(), 1.0);
    // Two taps have come before, so the next one goes in again: 3.9 + 0.3 is 4.2, held at 4.0. The
    // step out is then a full 0.3, down to 3.7 and not back to 3.9.
    view.setZoomScale(3.9);
    EXPECT_DOUBLE_EQ(tap(), 4.0) << "in, up to the limit";
    EXPECT_DOUBLE_EQ(tap(), 4.0 - step) << "then out by a whole step";
}

TEST_F(RVSheetViewTest, TheZoomShowsAsAPercentageRoundedHalfUp)
{
    // 33.5 rounds up to 34, while 33.49 goes down to 33. The last two rows ask for zooms outside
    // the limits and show the limit: 5.0 becomes 4.0, and 0.1 becomes 0.25.
    const std::pair<double, const char*> cases[] = {
        {0.335, "34%"}, {0.3349, "33%"}, {1.0, "100%"}, {5.0, "400%"}, {0.1, "25%"}};
    for (const auto& [zoom, text] : cases) {
        view.setZoomScale(zoom);
        EXPECT_EQ(view.zoomScaleString(), text) << zoom;
    }
}

TEST_F(RVSheetViewTest, ARotationCrossesInHundredthsOfADegreeCutTowardZero)
{
    // 12.345 degrees is 1234.5 hundredths, cut to 1234. The last angle is 0.4 hundredths and
    // becomes 0, yet its event must still be sent.
    const std::pair<double, int64_t> cases[] = {{12.345, 1234}, {-0.5, -50}, {0.004, 0}};
    for (const auto& [degrees, extra] : cases) {
        SCOPED_TRACE(degrees);
        portal.calls.clear();
        QNativeGestureEvent rotation(Qt::RotateNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                                     QPointF(30, 40), QPointF(30, 40), view.canvas()->mapToGlobal(QPointF(30, 40)),
                                     degrees, QPointF());
        QCoreApplication::sendEvent(view.canvas(), &rotation);
        const auto events = Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, RVSheetView::kRotate);
        EXPECT_EQ(events[0].x, 30);
        EXPECT_EQ(events[0].extra, extra);
    }
}

// The right button rests while the sheet's book prints; the left button does not, and a
// right double click that rested leaves no double click behind for the left button.
TEST_F(RVSheetViewPrintingTest, TheRightButtonRestsWhileTheBookPrintsAndTheLeftDoesNot)
{
    RVDocument* book = view->sheet()->book();
    ASSERT_NE(book, nullptr);
    RecordingPortal portal;
    QWidget* canvas = view->canvas();
    int closings = 0;
    CNotificationCenter::Default().AddObserver(canvas, "kRVPopoverClosingMenuNotifier", nullptr,
                                               [&](const PlvNotification&) { ++closings; });
    const QPoint at(40, 50);
    struct Case {
        const char* name;
        bool printing;
        std::function<void()> act;
        std::vector<uint64_t> codes;
        int closings;
    };
    const Case cases[] = {
        {"a right click", true, [&] { QTest::mouseClick(canvas, Qt::RightButton, {}, at); }, {}, 0},
        {"a held right press",
         true,
         [&] {
             QTest::mousePress(canvas, Qt::RightButton, {}, at);
             QTest::qWait(RVSheetView::kHoldMillis + 100);
             QTest::mouseRelease(canvas, Qt::RightButton, {}, at);
         },
         {},
         0},
        {"a right drag", true, [&] { Drag(canvas, Qt::RightButton, at, at + QPoint(30, 20)); }, {}, 0},
        {"a right double click, then a left click",
         true,
         [&] {
             QTest::mouseClick(canvas, Qt::RightButton, {}, at);
             QMouseEvent second(QEvent::MouseButtonDblClick, at, canvas->mapToGlobal(at), Qt::RightButton,
                                Qt::RightButton, Qt::NoModifier);
             QCoreApplication::sendEvent(canvas, &second);
             QTest::mouseRelease(canvas, Qt::RightButton, {}, at);
             // Every right-button event before this rested, so this click must come out as the
             // single-click code 0x10110. The row's one closing is the left click's, since right
             // releases count none while printing.
             QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
         },
         {0x10110},
         1},
        {"a left drag",
         true,
         [&] { Drag(canvas, Qt::LeftButton, at, at + QPoint(30, 20)); },
         {0x10120, 0x10121, 0x10121, 0x10122},
         0},
        {"a right click once the print ended",
         false,
         [&] { QTest::mouseClick(canvas, Qt::RightButton, {}, at); },
         {0x10130},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The print state lives on the book, not on the view, and is set before the record and the
        // counter are reset. The last row turns it off, so the book is not left printing.
        book->setNowPrinting(c.printing);
        portal.calls.clear();
        closings = 0;
        c.act();
        std::vector<uint64_t> codes;
        for (const auto& event : portal.CallsOf(Kind::Event))
            if (event.id != 0x10100)
                codes.push_back(event.id);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(closings, c.closings) << "a resting right release closes no item pop-up";
    }
    // The observer writes to a local of this test, while the canvas belongs to the fixture's
    // window and outlives the test body. It is removed here so that no later notice reaches the
    // dead counter.
    CNotificationCenter::Default().RemoveObservers(canvas);
}

// A right click opens the context menu on a later turn. A window closed before that turn
// opens none: the menu would stand over whatever window is shown by then.
TEST_F(RVSheetViewContextMenuTest, ARightClickOpensTheMenuUnlessTheWindowClosedFirst)
{
    const QPoint at(40, 50);
    QTest::mouseClick(view->canvas(), Qt::RightButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kPatienceMillis));
    QApplication::activePopupWidget()->close();
    // The first menu must be gone before the second half, or the final check would find it and not
    // the one under test.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, kPatienceMillis));

    QTest::mouseClick(view->canvas(), Qt::RightButton, {}, at);
    // The window is hidden straight after the click, before the queued opening gets its turn.
    // Draining the queue then gives the menu its chance to open; without that the last check would
    // pass too early.
    view->window()->hide();
    PlvWaitQueuedCalls();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(RVSheetViewModifiersTest, CtrlIsCommandMetaIsControlAltIsOption)
{
    EXPECT_EQ(RVSheetView::modifierMaskWithEvent(Qt::ControlModifier), 0x4000u);
    EXPECT_EQ(RVSheetView::modifierMaskWithEvent(Qt::MetaModifier), 0x1000u);
    EXPECT_EQ(RVSheetView::modifierMaskWithEvent(Qt::AltModifier), 0x8000u);
    // Modifiers held together are combined bit by bit: Shift's 0x2000 with 0x4000 gives 0x6000. A
    // modifier without a bit of its own, like the keypad's below, adds nothing.
    EXPECT_EQ(RVSheetView::modifierMaskWithEvent(Qt::ShiftModifier | Qt::ControlModifier), 0x6000u);
    EXPECT_EQ(RVSheetView::modifierMaskWithEvent(Qt::KeypadModifier), 0u);
}

}  // namespace
