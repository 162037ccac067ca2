// The sheet view over the real engine: a change that refits the map's page leaves the map
// where it was on the screen, so the selected topic stays in view and the next click
// lands on the topic under the pointer; the wheel, the scroll bar and a pan move the map's
// picture, and a scroll sketches again only the topics near the window.
#include <QApplication>
#include <QFont>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "frame/RVSheetCanvas.h"
#include "frame/panels/STOverlayWindow.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/window/RVPanelActions.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

using RVSheetViewEngine = MapWindowTest;

TEST_F(RVSheetViewEngine, AFontThatGrowsTheMapLeavesItWhereItWasOnTheScreen)
{
    // The new topics are laid out and drawn over a few rounds of the formatting timer.
    ASSERT_TRUE(KeepsStill([&] { return std::pair(TopicCentre(alder), view->canvas()->drawnArea()); }));
    Click(TopicCentre(alder));
    ASSERT_EQ(marker->_GetRange()->_GetNeuron(), alder);
    const QPointF origin = view->visibleOrigin();
    const QPoint birchBefore = TopicCentre(birch);

    QFont large(QStringLiteral("DejaVu Sans"));
    large.setPointSize(23);
    large.setBold(true);
    ASSERT_TRUE(view->frameController()->panelActions().changeFont(
        large, RVCharFormat::changedParts(large, QFont(QStringLiteral("DejaVu Sans"), 10))));
    // The grown map is laid out and drawn over a few rounds of the formatting timer,
    // which a loaded machine runs late.
    ASSERT_TRUE(KeepsStill([&] { return std::pair(TopicCentre(birch), view->canvas()->drawnArea()); }));

    EXPECT_EQ(view->visibleOrigin(), origin);
    EXPECT_TRUE(view->viewport()->rect().contains(TopicCentre(alder)));
    EXPECT_LE((TopicCentre(birch) - birchBefore).manhattanLength(), 2) << "the engine's origin is the view's";
    Click(TopicCentre(birch));
    EXPECT_EQ(marker->_GetRange()->_GetNeuron(), birch);
}

// The map grown taller than the window by subtopics under Alder, for the scrolls.
class RVSheetViewScroll : public MapWindowTest {
protected:
    static constexpr int kSubtopics = 40;
    // A notch of the wheel scrolls by lines of titles, not by a few pixels.
    static constexpr int kLeastWheelPixels = 20;
    static constexpr int kPanPixels = 40;
    // A branch at the top of the map, and how far above the window it lies once the
    // window shows the map's bottom.
    static constexpr int kFarSubtopics = 4;
    static constexpr int kFarPixels = 100;

    void SetUp() override
    {
        MapWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int i = 0; i < kSubtopics; ++i)
            ASSERT_NE(AddChild(alder), nullptr);
        // The growth's formatting and paints take a few rounds of the formatting timer,
        // which a loaded machine runs late: wait until the map leaves room for a notch and
        // a page below what the window shows, and the engine has stopped drawing.
        QScrollBar* bar = view->verticalScrollBar();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return bar->maximum() - bar->value() > kLeastWheelPixels + view->viewport()->height(); },
            kPatienceMillis));
        // A formatting still due would lay the growth out after the test's scroll and
        // scroll the view to the selected topic again, taking the scroll back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !marker->_GetRootNerve()->_UpdateRequired(); }, kPatienceMillis));
        ASSERT_TRUE(KeepsStill([&] { return view->canvas()->drawnArea(); }));
    }

    // The canvas as the window shows it, without painting it anew.
    QImage Picture() const
    {
        QWidget* canvas = view->viewport();
        const QPoint at = canvas->mapTo(canvas->window(), QPoint(0, 0));
        return view->screen()
            ->grabWindow(canvas->window()->winId(), at.x(), at.y(), canvas->width(), canvas->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The share of the pixels both pictures show in which the later one differs from the
    // earlier one moved up by dy pixels.
    static double ShiftedDifference(const QImage& before, const QImage& after, int dy)
    {
        int64_t far = 0;
        int64_t compared = 0;
        for (int y = 0; y + dy < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x, ++compared) {
                const QRgb p = before.pixel(x, y + dy);
                const QRgb q = after.pixel(x, y);
                const bool differs = std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
                                     std::abs(qBlue(p) - qBlue(q)) > 24;
                far += differs ? 1 : 0;
            }
        return compared > 0 ? static_cast<double>(far) / static_cast<double>(compared) : 1;
    }

    // Runs the scroll and checks that the picture moved with the visible origin, that
    // only what the scroll exposed was painted and that the result is the map's picture.
    void ExpectPictureFollows(const std::function<void()>& scroll, int leastPixels) const
    {
        const QImage before = Picture();
        const QPointF origin = view->visibleOrigin();
        const int64_t drawn = view->canvas()->drawnArea();
        scroll();
        const auto scrolled = [&] {
            return static_cast<int>(std::lround((view->visibleOrigin().y() - origin.y()) * view->zoomScale()));
        };
        // A loaded machine applies the scroll and paints late; the checks below say what is
        // off if it never comes.
        static_cast<void>(QTest::qWaitFor([&] { return scrolled() >= leastPixels; }, kPatienceMillis));
        static_cast<void>(KeepsStill([&] { return view->canvas()->drawnArea(); }));
        const int dy = scrolled();
        EXPECT_GE(dy, leastPixels) << "the view scrolled down";
        EXPECT_EQ(view->visibleOrigin().x(), origin.x());
        const QImage after = Picture();
        EXPECT_GT(ShiftedDifference(before, after, 0), 0.001) << "the picture changed";
        if (dy < before.height()) {
            EXPECT_LT(ShiftedDifference(before, after, dy), 0.002) << "the picture moved up with the map";
        }
        EXPECT_LE(view->canvas()->drawnArea() - drawn, int64_t{view->viewport()->width()} * (dy + 2))
            << "the engine drew only the exposed strip";
        view->canvas()->invalidate();
        view->viewport()->repaint();
        EXPECT_LT(ShiftedDifference(Picture(), after, 0), 0.002) << "the strip joins the moved picture";
        // The whole sketch's paint is asked for on a later turn, which the next scroll
        // must not count.
        map->_InvalidateSketch();
        static_cast<void>(KeepsStill([&] { return view->canvas()->drawnArea(); }));
        view->canvas()->invalidate();
        view->viewport()->repaint();
        EXPECT_LT(ShiftedDifference(Picture(), after, 0), 0.002) << "a sketch of the whole map draws the same";
    }

    // The bottom edge of the topic's box on the canvas.
    int BottomOnCanvas(CPlvNeuron* topic) const
    {
        CKwzRect box;
        topic->_GetNeuronBoundRect(&box, 0);
        const CKwzPoint at = topic->_GetOffset(0);
        return ToCanvas(at.x + box.right, at.y + box.bottom).y();
    }
};

TEST_F(RVSheetViewScroll, TheWheelAndTheScrollBarMoveTheMapsPicture)
{
    const QPoint pointer(view->viewport()->width() / 2, view->viewport()->height() / 2);
    ExpectPictureFollows(
        [&] {
            QWheelEvent notch(pointer, view->canvas()->mapToGlobal(pointer), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view->canvas(), &notch);
        },
        kLeastWheelPixels);
    // A click in the bar's trough below the handle scrolls by a page.
    QScrollBar* bar = view->verticalScrollBar();
    ExpectPictureFollows(
        [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 30)); },
        view->viewport()->height() / 2);
}

// A zoom keeps the centre of the window where it was, which may leave the visible origin
// between two whole canvas points, where the engine never draws from: the next scroll
// still moves the picture by what moves the engine's drawing, so that the strip it paints
// joins the moved picture, and nothing drawn before the scroll stays a pixel off.
TEST_F(RVSheetViewScroll, AScrollAfterAZoomMovesThePictureAsTheEngineDraws)
{
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    ASSERT_TRUE(KeepsStill([&] { return view->canvas()->drawnArea(); }));
    view->setZoomScale(1.5);
    // The zoom's percentage shows over the map for a moment, then fades out.
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const QList<QWidget*> widgets = QApplication::allWidgets();
            return std::none_of(widgets.begin(), widgets.end(), [](QWidget* widget) {
                const auto* overlay = qobject_cast<STOverlayWindow*>(widget);
                return overlay != nullptr && overlay->isVisible() && overlay->alphaValue() > 0;
            });
        },
        kPatienceMillis));
    ASSERT_TRUE(KeepsStill([&] { return view->canvas()->drawnArea(); }));
    ASSERT_NE(view->visibleOrigin().y(), std::floor(view->visibleOrigin().y())) << "between whole canvas points";
    const QPoint pointer(view->viewport()->width() / 2, view->viewport()->height() / 2);
    ExpectPictureFollows(
        [&] {
            QWheelEvent notch(pointer, view->canvas()->mapToGlobal(pointer), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view->canvas(), &notch);
        },
        kLeastWheelPixels);
}

// A right-button drag pans the map's picture as the wheel scrolls it.
TEST_F(RVSheetViewScroll, APanMovesTheMapsPicture)
{
    QWidget* canvas = view->canvas();
    const QPoint from(canvas->width() / 2, canvas->height() / 2);
    const QPoint to = from - QPoint(0, kPanPixels);
    ExpectPictureFollows(
        [&] {
            QTest::mousePress(canvas, Qt::RightButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::RightButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(canvas, &move);
            QTest::mouseRelease(canvas, Qt::RightButton, {}, to);
        },
        kPanPixels);
}

// A scroll sketches again only the topics near what the window showed and shows: those of
// a branch far above it are left as the last sketch left them, and the map is not asked
// for a sketch of the whole.
TEST_F(RVSheetViewScroll, AScrollSketchesOnlyTheTopicsNearTheWindow)
{
    CPlvRootNerve* root = marker->_GetRootNerve();
    CPlvNeuron* first = root->_GetNextNeuron(alder, 0, true);
    ASSERT_NE(first, nullptr);
    std::vector<CPlvNeuron*> far;
    for (int i = 0; i < kFarSubtopics; ++i) {
        far.push_back(AddChild(first));
        ASSERT_NE(far.back(), nullptr);
    }
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_TRUE(KeepsStill([&] { return std::pair(bar->maximum(), view->canvas()->drawnArea()); }));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(KeepsStill([&] { return view->canvas()->drawnArea(); }));
    int lowest = BottomOnCanvas(first);
    for (CPlvNeuron* topic : far)
        lowest = std::max(lowest, BottomOnCanvas(topic));
    ASSERT_LT(lowest, -kFarPixels) << "the branch lies well above the window";

    // A sketch that took these topics would mark them as left out of it.
    for (CPlvNeuron* topic : far)
        topic->_GetMappingData(0)->ModifyFlag(PLVMAPPING_SKETCH);
    const uint32_t stamp = root->_GetSketchStamp();
    const int64_t drawn = view->canvas()->drawnArea();
    bar->setValue(bar->value() - kLeastWheelPixels);
    // The scroll's strip painted, and nothing more after it.
    PlvWaitUntil([&] { return view->canvas()->drawnArea() != drawn; });
    static_cast<void>(KeepsStill([&] { return view->canvas()->drawnArea(); }));
    for (CPlvNeuron* topic : far)
        EXPECT_TRUE(topic->_GetMappingData(0)->IsFlag(PLVMAPPING_SKETCH)) << "a topic far off was sketched";
    EXPECT_EQ(root->_GetSketchStamp(), stamp) << "the scroll asked for the whole map's sketch";
}

// Fit Map on a map taller than the window zooms out until every topic's box is in view.
TEST_F(RVSheetViewScroll, FitMapShowsEveryTopic)
{
    view->performAxonCommand(PLVAXON_ZOOM_FIT_MAP, QStringLiteral("ID_AXON_ZOOM_ZOOM_FIT_MAP"), 0);
    PlvWaitUntil([&] { return view->zoomScale() < 1.0; });
    static_cast<void>(KeepsStill([&] { return std::make_pair(view->zoomScale(), view->visibleOrigin()); }));
    EXPECT_LT(view->zoomScale(), 1.0);
    const QRect shown = view->viewport()->rect();
    CPlvRootNerve* root = marker->_GetRootNerve();
    int topics = 0;
    for (CPlvNeuron* topic = root->_GetHeadNeuron(); topic != nullptr; topic = root->_GetNextNeuron(topic, 0, true)) {
        CKwzRect box;
        topic->_GetNeuronBoundRect(&box, 0);
        const CKwzPoint at = topic->_GetOffset(0);
        EXPECT_TRUE(shown.contains(ToCanvas(at.x + box.left, at.y + box.top)) &&
                    shown.contains(ToCanvas(at.x + box.right, at.y + box.bottom)))
            << "topic " << topics;
        ++topics;
    }
    EXPECT_EQ(topics, kSubtopics + 3);
}

}  // namespace
