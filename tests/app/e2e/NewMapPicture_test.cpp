// A new map's window on a real X server looks as it did when a person looked at it: the
// screen's picture of the window is compared with the reference picture beside this
// test, with a tolerance for antialiasing, never pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <optional>

#include "app/document/RVDocument.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

using MapOnScreen::Alike;
using MapOnScreen::Compare;
using MapOnScreen::Difference;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Where the reference shows the map, with a margin: over the whole window, the blank
// page would hide a topic that moved.
QRect MapArea(const QImage& picture)
{
    constexpr int kMargin = 20;
    QRect area;
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) != qRgb(255, 255, 255))
                area |= QRect(x, y, 1, 1);
    return area.adjusted(-kMargin, -kMargin, kMargin, kMargin) & pixels.rect();
}

// The two pictures alike in size, and alike where the reference shows the map.
bool AlikeAsAMap(const QImage& shown, const QImage& expected, Difference& difference)
{
    if (shown.size() != expected.size()) {
        difference = Difference{};
        return false;
    }
    const QRect area = MapArea(expected);
    difference = Compare(shown.copy(area), expected.copy(area));
    return Alike(difference);
}

class NewMapPicture : public PlvXServerTest {};

TEST_F(NewMapPicture, ANewMapsWindowLooksAsItsReference)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    RVSheetView* view = document->frameController()->activeSheetView();
    ASSERT_NE(view, nullptr);
    view->window()->resize(kWidth, kHeight);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // The sheet's formatting runs a moment after the window shows.
    const std::optional<QImage> still = MapOnScreen::StillGrab(view);
    ASSERT_TRUE(still) << "the new map keeps still";
    const QImage& shown = *still;
    const QString reference = QString::fromStdString((PlvSourceTree() / "tests/app/e2e/NewMap.png").string());
    const QImage expected(reference);
    if (expected.isNull()) {
        shown.save("NewMap.png");
        FAIL() << "no reference picture: the picture taken is NewMap.png in the test's folder; look at it and "
                  "copy it to "
               << reference.toStdString();
    }
    Difference difference;
    EXPECT_TRUE(AlikeAsAMap(shown, expected, difference))
        << "same size " << difference.sameSize << ", " << difference.farShare * 100 << " % far, mean "
        << difference.mean;
    // The comparison sees the map moved by a few points.
    QImage moved(expected.size(), QImage::Format_RGB32);
    moved.fill(Qt::white);
    QPainter(&moved).drawImage(QPoint(4, 0), expected);
    EXPECT_FALSE(AlikeAsAMap(moved, expected, difference));
}

}  // namespace
