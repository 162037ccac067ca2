// Where windows open: beside the window they serve, cascaded from the window before, or
// centred, always inside the area the screen leaves to windows where they fit.
#include "frame/window/RVWindowPlacement.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// Spans x from 0 to 1280 and y from 30 to 1024, ends excluded. The top of 30 shows up placements
// that count from the screen's corner and not from the area's.
const QRect kPlacementArea(0, 30, 1280, 994);

// One placement: contentTop is a screen coordinate like the rectangles, not an offset into the
// served window. An empty keepClear, the default, means there is nothing to avoid.
struct PlacementBesideCase {
    const char* name;
    QSize frame;
    QRect served;
    int contentTop;
    QPoint expected;
    QRect keepClear = {};
};

// In the first row the served window ends at 700, and 700 + 400 fits in 1280. In the second, 1200
// + 400 does not, so the corner is 700 - 400 = 300. In the third, 100 is free on the left and 80
// on the right, so it goes to the left edge at the content top. The tall frame rises to 1024 - 900
// = 124. A topic across both sides ends at 200 + 30 = 230, where the window then starts.
const PlacementBesideCase kPlacementBesideCases[] = {
    {"room on the right", {400, 300}, {100, 100, 600, 500}, 170, {700, 100}},
    {"room on the left only", {400, 300}, {700, 100, 500, 500}, 170, {300, 100}},
    // Neither side has room: the left has more, and the window covers the served one
    // below its menus and toolbar, not over them.
    {"no room on either side", {400, 300}, {100, 50, 1100, 900}, 120, {0, 120}},
    {"no room, the right roomier", {400, 300}, {30, 50, 1200, 900}, 120, {880, 120}},
    {"taller than the room below", {400, 900}, {100, 500, 600, 400}, 570, {700, 124}},
    {"larger than the area", {1400, 1100}, {100, 100, 600, 500}, 170, {0, 30}},
    // Pushed in over the selected topic: elsewhere on the screen where that is clear.
    {"over the topic, the other side clear", {400, 300}, {100, 50, 1100, 900}, 120, {880, 120}, {200, 200, 100, 30}},
    {"over the topic on both sides, below it clear",
     {400, 300},
     {100, 50, 1100, 900},
     120,
     {0, 230},
     {300, 200, 700, 30}},
    {"over a topic nothing keeps clear", {1280, 994}, {100, 50, 1100, 900}, 120, {0, 30}, {300, 200, 700, 30}},
    {"beside the window, the topic no matter", {400, 300}, {100, 100, 600, 500}, 170, {700, 100}, {650, 120, 100, 30}},
};

TEST(RVWindowPlacementTest, BesideTheServedWindowInsideTheArea)
{
    for (const PlacementBesideCase& c : kPlacementBesideCases) {
        SCOPED_TRACE(c.name);
        const QPoint corner = RVWindowPlacement::beside(c.frame, c.served, c.contentTop, kPlacementArea, c.keepClear);
        EXPECT_EQ(corner, c.expected);
        // A frame larger than the area cannot lie inside it, so containment is asked only where
        // both sides fit.
        if (c.frame.width() <= kPlacementArea.width() && c.frame.height() <= kPlacementArea.height()) {
            EXPECT_TRUE(kPlacementArea.contains(QRect(corner, c.frame)));
        }
    }
}

TEST(RVWindowPlacementTest, CascadedAStepOnAndANewRunWhereTheAreaEnds)
{
    // A frame of this size can start no further than x 280 and y 324 in the area. A step is 24
    // each way: from (100, 330) the y would be 354 and returns to 30, and from (270, 130) the x
    // would be 294 and returns to 0.
    const QSize frame(1000, 700);
    EXPECT_EQ(RVWindowPlacement::cascaded(frame, QRect(QPoint(100, 130), frame), kPlacementArea), QPoint(124, 154));
    EXPECT_EQ(RVWindowPlacement::cascaded(frame, QRect(QPoint(100, 330), frame), kPlacementArea), QPoint(124, 30))
        << "a step past the area's bottom starts a run at its top, still a step to the right";
    EXPECT_EQ(RVWindowPlacement::cascaded(frame, QRect(QPoint(270, 130), frame), kPlacementArea), QPoint(0, 154))
        << "and past its right edge one at its left";
    EXPECT_EQ(RVWindowPlacement::cascaded(frame, QRect(QPoint(270, 330), frame), kPlacementArea), QPoint(0, 30));
    EXPECT_EQ(RVWindowPlacement::cascaded(frame, QRect(QPoint(100, 130), frame), kPlacementArea,
                                          {QPoint(124, 154), QPoint(148, 178)}),
              QPoint(172, 202))
        << "a corner another window takes is stepped over";
    EXPECT_EQ(RVWindowPlacement::cascaded(frame, QRect(QPoint(100, 330), frame), kPlacementArea, {QPoint(124, 30)}),
              QPoint(148, 54))
        << "also at the top of a new run";
}

TEST(RVWindowPlacementTest, CentredOnTheArea)
{
    // The area's top counts: 30 + (994 - 300) / 2 = 377. A frame larger than the area would centre
    // at a negative x, and takes the area's corner instead.
    EXPECT_EQ(RVWindowPlacement::centred({400, 300}, kPlacementArea), QPoint(440, 377));
    EXPECT_EQ(RVWindowPlacement::centred({1400, 1100}, kPlacementArea), QPoint(0, 30));
}

TEST(RVWindowPlacementTest, AWindowFitsTheAreaWithItsFrameNoSmallerThanItMayBe)
{
    QWidget window;
    window.setMinimumSize(700, 400);
    // The margins are left, top, right and bottom, and the frame needs room beside the content:
    // 1024 - 2 = 1022 and 740 - 25 = 715. In the last case 638 by 355 is left, below the minimum,
    // and the minimum wins.
    const QMargins frame(1, 20, 1, 5);
    EXPECT_EQ(RVWindowPlacement::fitted(window, {1024, 720}, frame, kPlacementArea), QSize(1024, 720));
    EXPECT_EQ(RVWindowPlacement::fitted(window, {1024, 720}, frame, {0, 0, 1024, 740}), QSize(1022, 715));
    EXPECT_EQ(RVWindowPlacement::fitted(window, {1024, 720}, frame, {0, 0, 640, 380}), QSize(700, 400));
}

}  // namespace
