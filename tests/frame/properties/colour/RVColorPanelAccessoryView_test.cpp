// The colour panel's accessory: the shade of each theme colour by its brightness band,
// the grid's layout, and what its buttons and swatches hand to the shared panel.
#include "frame/properties/colour/RVColorPanelAccessoryView.h"

#include <gtest/gtest.h>

#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/bridge/FrameColorUtil.h"
#include "app/document/RVDocument.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorPanelColorButton.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

// Moves the pressed pointer over the swatch and answers the colour of the drag that
// move started, read while the drag runs (a platform that runs one ends it) or just
// after (the ended drag object waits for the event loop to go); none without a drag.
QColor DragColourAfterMove(QWidget* swatch, QPoint to)
{
    // Stays invalid when no drag starts, which the caller compares with a default QColor.
    QColor dragged;
    const auto read = [&dragged, swatch] {
        // The first valid colour is kept, so a later read cannot replace it. The drag is found as
        // a child of the swatch.
        if (const QDrag* drag = swatch->findChild<QDrag*>(); drag != nullptr && !dragged.isValid())
            dragged = qvariant_cast<QColor>(drag->mimeData()->colorData());
    };
    // On a platform where the drag runs its own event loop, sendEvent does not return until the
    // drag ends. The timer fires inside that loop, reads the colour and cancels the drag, or the
    // test would hang.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&read] {
        read();
        QDrag::cancel();
    });
    watch.start(20);
    // A move has no button that caused it, so the left button appears only among the buttons held
    // down.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), swatch->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(swatch, &move);
    // Covers a drag that ended before the timer fired even once.
    read();
    return dragged;
}

TEST(RVColorPanelAccessoryViewTest, EachBrightnessBandGivesItsOwnShades)
{
    struct Case {
        int grey;  // the mean of the base colour's components
        std::array<int32_t, 5> steps;
    };
    // The greys stand at both ends of each band: 0 alone, 1 to 50, 51 to 174, 175 to 254, and 255
    // alone. Black gets only positive steps and white only negative ones, while the middle band
    // has both.
    const Case cases[] = {
        {0, {50, 35, 25, 15, 5}},         {255, {-5, -15, -25, -35, -50}},  {51, {80, 60, 40, -25, -50}},
        {174, {80, 60, 40, -25, -50}},    {1, {90, 75, 50, 25, 10}},        {50, {90, 75, 50, 25, 10}},
        {175, {-10, -25, -50, -75, -90}}, {254, {-10, -25, -50, -75, -90}},
    };
    // In a grey all components are equal, so the mean is the grey itself. Grey 51 in row 3, for
    // example, must give scheme colour 3 with step -25.
    for (const Case& c : cases)
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(RVColorPanelAccessoryView::rawcolorWithThemeColor(QColor(c.grey, c.grey, c.grey), 3, row),
                      FrameColorUtil::FromScheme(3, c.steps[static_cast<size_t>(row)]))
                << "grey " << c.grey << " row " << row;
    // The mean is of the truncated components: (255 + 0 + 0) / 3 = 85 is a middle colour.
    EXPECT_EQ(RVColorPanelAccessoryView::rawcolorWithThemeColor(QColor(Qt::red), 7, 0),
              FrameColorUtil::FromScheme(7, 80));
}

TEST(RVColorPanelAccessoryViewTest, TheGridHasABaseSwatchAndFiveShadesPerColour)
{
    RVColorPanelAccessoryView view;
    EXPECT_EQ(view.size(), QSize(175, 145));
    view.setColorCells({Qt::black, Qt::white, Qt::red});
    const QList<RVColorPanelColorButton*> cells = view.colorCells();
    // Three colours, each with one base swatch and five shades, make 3 * 6 = 18 cells.
    ASSERT_EQ(cells.size(), 18);
    QList<QRect> frames;
    for (const RVColorPanelColorButton* cell : cells)
        frames.append(cell->geometry());
    // Columns are 16 apart, at x = 8, 24 and 40. The base row is at y = 25, and the shades start
    // at 45 and go down by 13, so the fifth is at 45 + 4 * 13 = 97.
    for (const QRect& expected : {QRect(8, 25, 14, 14), QRect(8, 45, 14, 14), QRect(8, 97, 14, 14),
                                  QRect(40, 25, 14, 14), QRect(40, 58, 14, 14)})
        EXPECT_TRUE(frames.contains(expected)) << expected.x() << "," << expected.y();
    // x = 24 in the base row is the second column, so its swatch must stand for scheme index 1.
    // The search runs on the local list, which keeps the iterator valid.
    const auto base =
        std::ranges::find_if(cells, [](const auto* cell) { return cell->geometry().topLeft() == QPoint(24, 25); });
    ASSERT_NE(base, cells.end());
    EXPECT_EQ((*base)->rcolor(), FrameColorUtil::FromScheme(1)) << "a base swatch stands for its scheme colour";

    view.removeAllColorCells();
    EXPECT_TRUE(view.colorCells().isEmpty());
    EXPECT_NE(view.findChild<QLabel*>(), nullptr) << "the title stays";
    EXPECT_EQ(view.findChildren<QPushButton*>().size(), 2) << "and both buttons";
}

TEST(RVColorPanelAccessoryViewTest, ASwatchIsItsColourInAGreyFrameAndShowsItsPress)
{
    // A difference of up to 6 in each component is accepted, so slight blending or rounding in the
    // drawing does not fail the test.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
               std::abs(a.blue() - b.blue()) <= 6;
    };
    RVColorPanelColorButton swatch;
    swatch.resize(14, 14);
    swatch.setColor(QColor(Qt::darkGreen));
    QImage shown = swatch.grab().toImage();
    // The pixels are read along the middle row from the left edge: column 0 is the frame, column 1
    // the margin, and the colour starts at column 2.
    EXPECT_TRUE(near(shown.pixelColor(0, 7), QColor(184, 184, 184))) << "the frame";
    EXPECT_TRUE(near(shown.pixelColor(1, 7), Qt::white)) << "the margin";
    EXPECT_TRUE(near(shown.pixelColor(7, 7), Qt::darkGreen));
    EXPECT_TRUE(near(shown.pixelColor(2, 7), Qt::darkGreen));

    // The press shows only in the margin. It is grabbed before the release, which must bring the
    // white back.
    QTest::mousePress(&swatch, Qt::LeftButton);
    shown = swatch.grab().toImage();
    EXPECT_TRUE(near(shown.pixelColor(1, 7), QColor(181, 212, 255))) << "pressed";
    QTest::mouseRelease(&swatch, Qt::LeftButton);
    EXPECT_TRUE(near(swatch.grab().toImage().pixelColor(1, 7), Qt::white));
}

TEST(RVColorPanelAccessoryViewTest, ChoicesReachTheSharedPanel)
{
    RVColorPanel* panel = RVColorPanel::loadCustomizedColorPanel();
    RVColorPanelAccessoryView* view = panel->accessoryView();
    panel->showAutoButton(true, true);
    // The spy starts after the panel has been prepared, so it counts just the two button clicks
    // that follow.
    QSignalSpy sent(panel, &RVColorPanel::changeRvcolor);
    QTest::mouseClick(view->autoColorButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->rvcolor().isAuto());
    QTest::mouseClick(view->noneColorButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->rvcolor().isNone());
    EXPECT_EQ(sent.size(), 2);

    view->setColorCells({QColor(Qt::darkBlue)});
    // value(0) gives a null pointer for an empty grid instead of reading past its end, and the
    // assertion then stops the test.
    RVColorPanelColorButton* swatch = view->colorCells().value(0);
    ASSERT_NE(swatch, nullptr);
    QTest::mouseClick(swatch, Qt::LeftButton);
    // The panel must hold the swatch's scheme reference. Comparing the visible colour would not
    // tell it from a fixed value that looks the same.
    EXPECT_EQ(panel->rvcolor().rawcolor(), swatch->rcolor()) << "a theme colour, not a fixed value";
    EXPECT_EQ(panel->rvcolor().colortype(), RVColor::kSolid);
    EXPECT_FALSE(swatch->isPressed());
    // The panel is shared, so the cells put in here are taken out again rather than left for
    // whoever uses it next.
    view->removeAllColorCells();
}

// On a swatch of its own: a drag runs the event loop, where the shared panel's grid may
// be rebuilt for a window.
TEST(RVColorPanelAccessoryViewTest, APressMovedFourPointsDragsTheColourAndChoosesNothing)
{
    RVColorPanelColorButton swatch;
    swatch.resize(14, 14);
    swatch.setColor(QColor(Qt::darkBlue));
    QSignalSpy chosen(&swatch, &RVColorPanelColorButton::selected);
    QTest::mousePress(&swatch, Qt::LeftButton, {}, QPoint(2, 2));
    // From the press at (2, 2) to (5, 2) is 3 points, and to (2, 6) it is 4, which is the first
    // distance that starts a drag.
    EXPECT_EQ(DragColourAfterMove(&swatch, QPoint(5, 2)), QColor()) << "3 points: no drag yet";
    EXPECT_TRUE(swatch.isPressed());
    EXPECT_EQ(DragColourAfterMove(&swatch, QPoint(2, 6)), QColor(Qt::darkBlue));
    QTest::mouseRelease(&swatch, Qt::LeftButton, {}, QPoint(2, 6));
    // The release after a drag must not count as a click, or dragging a colour away would also
    // choose it.
    EXPECT_EQ(chosen.size(), 0);
}

TEST(RVColorPanelAccessoryViewTest, WithoutAWindowTheGridWaitsForOne)
{
    RVColorPanelAccessoryView view;
    view.setColorCells({QColor(Qt::gray)});
    // With no window there is no palette to read. The cells already there stay, one base and five
    // shades, and the view notes that it still has to build the real grid.
    view.mainWindowChanged();
    EXPECT_TRUE(view.isWaitingForPalette());
    EXPECT_EQ(view.colorCells().size(), 6) << "nothing to show instead yet";
}

// The grid of a real window's palette, rebuilt when the window shows another sheet; a
// palette the engine cannot read yet leaves the grid empty and is tried again.
TEST(RVColorPanelAccessoryViewWindowTest, TheGridShowsTheCurrentWindowsPalette)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    document->frameController()->showWindow();
    // The result is dropped on purpose: a window not exposed in time does not fail the test by
    // itself.
    static_cast<void>(QTest::qWaitForWindowExposed(document->frameController()->window()));
    const uint64_t windowID = document->frameController()->activeSheetView()->windowID();
    RecordingPortal portal;
    // Set before the view exists, so that its very first attempt to read the palette already
    // fails.
    portal.fastAnswers[PLVFAST_PACKED_COLOR] = 0x80004004;

    RVColorPanelAccessoryView view;
    // The view must exist before this is posted, since it rebuilds its grid in answer to the
    // notification.
    CNotificationCenter::Default().Post(QStringLiteral("keyRVSheetChanged"));
    EXPECT_TRUE(view.colorCells().isEmpty());
    EXPECT_TRUE(view.isWaitingForPalette());

    // From here on the palette can be read. Nothing more is posted, so a grid that appears now
    // comes from the view's own retry, which runs while qWaitFor lets events through.
    portal.fastAnswers.clear();
    portal.filling = [](uint64_t id, uint64_t, void* record) {
        if (id == PLVFAST_PACKED_COLOR)
            static_cast<PLVPACKEDCOLOR*>(record)->color = 0x00402010;
    };
    ASSERT_TRUE(QTest::qWaitFor([&view] { return !view.colorCells().isEmpty(); }, 2000)) << "the retry builds it";
    // Ten palette colours with six cells each make 60.
    EXPECT_EQ(view.colorCells().size(), 60);
    EXPECT_EQ(view.windowID(), windowID);
    EXPECT_FALSE(view.isWaitingForPalette());
    // The packed colour has red in its lowest byte, so 0x00402010 is red 0x10, green 0x20 and blue
    // 0x40. The portal gives the same answer to every colour query, so all cells, shades included,
    // must show it.
    EXPECT_TRUE(std::ranges::all_of(view.colorCells(),
                                    [](const auto* cell) { return cell->color() == QColor(0x10, 0x20, 0x40); }));
}

}  // namespace
