// The map's cursors by the engine's ids: the platform's four, the picture cursors with
// their sizes and hot spots, each made once, the arrow for the rest, and a cursor
// request of the engine reaching the canvas of its window's sheet view.

#include "frame/panels/RVCursorManager.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include "app/document/RVDocument.h"
#include "app/services/PlvCursorService.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "tests/app/support/AppWorld.h"

namespace {

// Checks which cursor each id yields and that an engine request sets it on the right canvas. The
// first three tests ask the cursor manager directly for shape, size, hot spot and caching. The
// last goes through the cursor service with a window id and reads the result back from the sheet
// view's canvas. Each test gets its own started application world.
class RVCursorManagerTest : public testing::Test {
protected:
    // A fatal failure here makes the test body be skipped, so no test runs without a started
    // world.
    void SetUp() override { ASSERT_TRUE(world.started); }

    AppWorld world;
};

TEST_F(RVCursorManagerTest, StandardCursorsByTheirIds)
{
    struct Case {
        int32_t id;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {0, Qt::ArrowCursor}, {1, Qt::OpenHandCursor}, {2, Qt::ClosedHandCursor}, {3, Qt::PointingHandCursor}};
    for (const Case& c : cases)
        EXPECT_EQ(RVCursorManager::cursorWithID(c.id).shape(), c.shape) << c.id;
}

TEST_F(RVCursorManagerTest, PictureCursorsAtTheirSizesAndHotSpots)
{
    struct Case {
        const char* name;
        int32_t id;
        QSize size;
        QPoint hotSpot;
    };
    const Case cases[] = {
        {"resize east-west, set to 20 points", 12, {20, 20}, {10, 10}},
        {"magnify", 16, {20, 20}, {7, 7}},
        {"floating, at the picture's own size", 4, {24, 24}, {14, 12}},
        {"format painter", 30, {24, 24}, {3, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QCursor cursor = RVCursorManager::cursorWithID(c.id);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        // Measured without the pixel ratio: a 40 by 40 pixmap at ratio 2 counts as 20 by 20.
        EXPECT_EQ(cursor.pixmap().deviceIndependentSize().toSize(), c.size);
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        EXPECT_TRUE(RVCursorManager::isCached(c.id));
        // Equal cache keys mean both cursors share one pixmap's contents; a picture built again
        // would carry a new key.
        EXPECT_EQ(RVCursorManager::cursorWithID(c.id).pixmap().cacheKey(), cursor.pixmap().cacheKey()) << "made once";
    }
}

TEST_F(RVCursorManagerTest, IdsWithoutAPictureGiveTheArrowAndKeepNothing)
{
    for (const int32_t id : {19, 20, 29, 31, -1, 1000}) {
        EXPECT_EQ(RVCursorManager::cursorWithID(id).shape(), Qt::ArrowCursor) << id;
        // Asked after the lookup, so it shows that falling back to the arrow stores no entry for
        // the id.
        EXPECT_FALSE(RVCursorManager::isCached(id)) << id;
    }
}

TEST_F(RVCursorManagerTest, TheEnginesRequestSetsTheCursorOnItsWindowsCanvas)
{
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    RVSheetView* view = document->frameController()->activeSheetView();
    ASSERT_NE(view, nullptr);
    PlvCursorService::updateCursor(static_cast<uint32_t>(view->windowID()), 13);
    EXPECT_EQ(view->canvas()->cursor().hotSpot(), QPoint(10, 10));
    PlvCursorService::updateCursor(static_cast<uint32_t>(view->windowID()), 2);
    EXPECT_EQ(view->canvas()->cursor().shape(), Qt::ClosedHandCursor);
    // Id 1 would give the open hand, so the closed hand left from the request before shows that
    // this one did not land here.
    PlvCursorService::updateCursor(static_cast<uint32_t>(view->windowID()) + 1000, 1);
    EXPECT_EQ(view->canvas()->cursor().shape(), Qt::ClosedHandCursor) << "another window's request";
}

}  // namespace
