// A new map's window on a real X server looks as it did when a person looked at it: the
// screen's picture of the window is compared with the reference picture beside this
// test, with a tolerance for antialiasing, never pixel for pixel.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "app/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Difference {
    bool sameSize = false;
    double farShare = 1;  // of the pixels beyond 24 in a channel
    double mean = 255;    // over every channel of every pixel
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference difference;
    if (a.size() != b.size())
        return difference;
    difference.sameSize = true;
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int64_t far = 0;
    double sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            const int channels[3] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                     std::abs(qBlue(p) - qBlue(q))};
            far += (channels[0] > 24 || channels[1] > 24 || channels[2] > 24) ? 1 : 0;
            sum += channels[0] + channels[1] + channels[2];
        }
    }
    const double pixels = static_cast<double>(left.width()) * left.height();
    difference.farShare = static_cast<double>(far) / pixels;
    difference.mean = sum / (pixels * 3);
    return difference;
}

bool Alike(const Difference& difference)
{
    return difference.sameSize && difference.farShare <= 0.01 && difference.mean < 2;
}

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
    QTest::qWait(RVFrameController::kFormattingMillis * 5);
    const QImage shown = view->screen()->grabWindow(view->viewport()->winId()).toImage();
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
