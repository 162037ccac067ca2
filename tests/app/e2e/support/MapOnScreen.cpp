/*
 * Finds the topics of an open map through the engine, turns their boxes into screen points and
 * drives them with xdotool. A view's window id leads to its engine view, that to its marker and
 * the marker to the tree, which Topics() walks for the helpers that read titles. Boxes go through
 * OnScreen() to global pixels, which ClickAt() takes. Pictures are grabbed from the screen, waited
 * on until still, then compared or counted by pixel. MakeMap() saves a map and closes it;
 * OpenMap() shows a saved one and waits for its layout.
 */
#include "tests/app/e2e/support/MapOnScreen.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/view/IPlvMapView.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/properties/panel/RVPropertyViewController.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/SetTopicTitle.h"
#include "tests/support/qt/PlvKeepsStill.h"

namespace MapOnScreen {

namespace {

IPlvMapView* MapView(RVSheetView* view)
{
    // Looked up afresh at each call, so no engine pointer is kept between steps. MarkerOf() treats
    // a null answer as a view without an engine map.
    return PlvFindViewByWindowID(static_cast<int32_t>(view->windowID()));
}

// Every topic of the map in the tree's order.
std::vector<CPlvNeuron*> Topics(RVSheetView* view)
{
    std::vector<CPlvNeuron*> topics;
    IPlvMarker* marker = MarkerOf(view);
    // The empty list carries on to the callers: Tree() is then empty and Titled() answers null.
    if (marker == nullptr)
        return topics;
    CPlvRootNerve* map = marker->_GetRootNerve();
    for (CPlvNeuron* topic = map->_GetHeadNeuron(); topic != nullptr; topic = map->_GetNextNeuron(topic, 0, true))
        topics.push_back(topic);
    return topics;
}

// Where a point of the map lies on the screen.
std::optional<QPoint> OnScreen(RVSheetView* view, int64_t x, int64_t y)
{
    // The conversion works on this function's own copies of x and y, so the caller's numbers stay
    // in map units.
    if (!MapView(view)->_MapToViewPixel(x, y))
        return std::nullopt;
    // The engine measures from the visible area's top left corner, in canvas points.
    const QPointF onViewport = QPointF(static_cast<double>(x), static_cast<double>(y)) * view->zoomScale();
    // toPoint() rounds to whole pixels: at a zoom scale of 1.25 the canvas point (101, 40) becomes
    // (126.25, 50), hence (126, 50) in the viewport.
    return view->viewport()->mapToGlobal(onViewport.toPoint());
}

std::optional<CKwzRect> BoxOf(RVSheetView* view, CPlvNeuron* topic)
{
    CKwzRect box;
    // A null topic is turned away before the engine is asked, so the answer of a Titled() that
    // found nothing can be passed straight in.
    if (topic == nullptr || !topic->_GetPlacedRect(MapView(view)->_GetMarker(), &box, false, true))
        return std::nullopt;
    return box;
}

}  // namespace

IPlvMarker* MarkerOf(RVSheetView* view)
{
    IPlvMapView* map = MapView(view);
    return map != nullptr ? PlvAsMarker(map->_GetMarker()) : nullptr;
}

// Gives "parent>child" pairs; the central topic has no parent and so appears just on the left.
// With A under Central and B under A the list is "Central>A", "A>B". An empty list means a lone
// central topic or no marker.
std::vector<std::wstring> Tree(RVSheetView* view)
{
    std::vector<std::wstring> pairs;
    for (CPlvNeuron* topic : Topics(view))
        if (topic->_GetParentNeuron() != nullptr)
            pairs.push_back(AppWorld::TopicTitle(topic->_GetParentNeuron()) + L">" + AppWorld::TopicTitle(topic));
    return pairs;
}

std::string Shown(RVSheetView* view)
{
    std::string shown;
    for (const std::wstring& pair : Tree(view))
        shown += QString::fromStdWString(pair).toStdString() + " ";
    return shown;
}

// The first match in the tree's order wins, so topics that a test looks up by title need titles of
// their own.
CPlvNeuron* Titled(RVSheetView* view, const std::wstring& title)
{
    for (CPlvNeuron* topic : Topics(view))
        if (AppWorld::TopicTitle(topic) == title)
            return topic;
    return nullptr;
}

std::vector<std::wstring> Selected(RVSheetView* view)
{
    IPlvMarker* marker = MarkerOf(view);
    CPlvNeuron* caret = marker != nullptr ? marker->_GetRange()->_GetNeuron() : nullptr;
    uint32_t count = 0;
    if (caret == nullptr || PlvFailed(PortalManager::onFastCall(PLVFAST_SEL_COUNT, view->windowID(), 0, &count)))
        return {};
    std::vector<std::wstring> titles{AppWorld::TopicTitle(caret)};
    // The caret's topic gives its title and each further selected topic a "+": three selected with
    // the caret on A give A, +, +. A count of 0 still leaves the caret's title.
    titles.resize(std::max<size_t>(count, 1), L"+");
    return titles;
}

bool Becomes(RVSheetView* view, const std::vector<std::wstring>& tree)
{
    // The order of the pairs counts as well as their titles. The wait runs this process's events
    // between looks, so input sent before it can still change the tree.
    return QTest::qWaitFor([&] { return Tree(view) == tree; }, kPatienceMillis);
}

std::optional<QPoint> ScreenCentre(RVSheetView* view, CPlvNeuron* topic)
{
    const std::optional<CKwzRect> box = BoxOf(view, topic);
    // The middle is taken in map units and mapped as one point. A null topic, a missing box or a
    // failed mapping gives none.
    return box ? OnScreen(view, (box->left + box->right) / 2, (box->top + box->bottom) / 2) : std::nullopt;
}

std::optional<QRect> ScreenBox(RVSheetView* view, CPlvNeuron* topic)
{
    const std::optional<CKwzRect> box = BoxOf(view, topic);
    const std::optional<QPoint> from = box ? OnScreen(view, box->left, box->top) : std::nullopt;
    const std::optional<QPoint> to = box ? OnScreen(view, box->right, box->bottom) : std::nullopt;
    // QRect counts both corner points as inside: corners at x 100 and 180 give a width of 81.
    return from && to ? std::optional<QRect>(QRect(*from, *to)) : std::nullopt;
}

std::optional<QPoint> ScreenMoveZone(RVSheetView* view, CPlvNeuron* topic)
{
    const std::optional<CKwzRect> box = BoxOf(view, topic);
    const PLVMAPPINGDATANEURON* layout = topic != nullptr ? topic->_GetMappingData(0) : nullptr;
    if (!box || layout == nullptr)
        return std::nullopt;
    // The zone point is measured from the box's top left corner, so it is added to that corner
    // before the mapping to the screen.
    const CKwzPoint& zone = layout->GetMoveZonePt();
    const std::optional<QPoint> point = OnScreen(view, box->left + zone.x, box->top + zone.y);
    if (!point)
        return std::nullopt;
    // The zone's 26-pixel square stands beside its point, towards the parent: a press
    // goes to its middle.
    constexpr int kHalfZone = 13;
    // Sides up to 2 shift the press along x, higher ones along y, in screen pixels that do not
    // scale with the zoom. From (200, 90), side 1 gives (213, 90), side 2 (187, 90), side 4 (200,
    // 103) and side 3 (200, 77).
    const uint32_t side = topic->_GetEffectiveGrowthSide();
    if (side <= 2)
        return *point + QPoint(side == 1 ? kHalfZone : -kHalfZone, 0);
    return *point + QPoint(0, side == 4 ? kHalfZone : -kHalfZone);
}

bool XDo(const QStringList& words, int settleMillis)
{
    // execute() blocks the event loop until the tool ends, so the views take the input during the
    // wait below. An empty list sends nothing, still waits and counts as done.
    const bool done = words.isEmpty() || QProcess::execute(QStringLiteral("xdotool"), words) == 0;
    QTest::qWait(settleMillis);
    return done;
}

QStringList MoveTo(const QPoint& point)
{
    // With the pointer there already, a synchronous move would wait for motion that does not come.
    // The empty list leaves ClickAt() with the click alone.
    if (QCursor::pos() == point)
        return {};
    return {"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())};
}

bool ClickAt(const QPoint& point)
{
    // Move and click go in one xdotool run, in that order, so the click follows once the pointer
    // has arrived.
    return XDo(MoveTo(point) + QStringList{"click", "1"}, RVFrameController::kFormattingMillis * 2);
}

bool ClickTopic(RVSheetView* view, const std::wstring& title)
{
    const std::optional<QPoint> centre = ScreenCentre(view, Titled(view, title));
    // Comparing with the one title also rejects a click that left further topics selected, as
    // Selected() then adds "+" entries.
    return centre && ClickAt(*centre) && QTest::qWaitFor([&] { return Selected(view) == std::vector{title}; });
}

QString XKeys(QKeySequence::StandardKey key)
{
    // Portable text keeps the key names free of translation, and lower case suits xdotool's
    // modifiers: "Ctrl+S" becomes "ctrl+s".
    return QKeySequence(key).toString(QKeySequence::PortableText).toLower();
}

QImage Grab(RVSheetView* view)
{
    // Through the top-level window: asking the viewport for a window id would make it a
    // native window of its own, which changes how it takes the pointer.
    QWidget* viewport = view->viewport();
    // The viewport's offset in its window, which cuts the toolbars and panels around it out of the
    // picture.
    const QPoint at = viewport->mapTo(viewport->window(), QPoint(0, 0));
    return view->screen()
        ->grabWindow(viewport->window()->winId(), at.x(), at.y(), viewport->width(), viewport->height())
        .toImage();
}

std::optional<QImage> StillGrab(RVSheetView* view)
{
    QImage last;
    const bool still = PlvKeepsStill(
        [&] {
            // Kept outside the lambda, so the answer is the very picture the wait last looked at,
            // not a later grab.
            last = Grab(view);
            return last;
        },
        kSettleMillis, kPatienceMillis * 2);
    return still ? std::optional<QImage>(last) : std::nullopt;
}

Difference Compare(const QImage& a, const QImage& b)
{
    Difference difference;
    if (a.size() != b.size())
        return difference;
    // Set once the sizes agree; pictures of different sizes return above without a look at their
    // pixels.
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
            // A pixel counts once however many channels are off, and a difference of exactly 24 is
            // not yet far.
            far += (channels[0] > 24 || channels[1] > 24 || channels[2] > 24) ? 1 : 0;
            sum += channels[0] + channels[1] + channels[2];
        }
    }
    // Two empty pictures pass the size test and give 0/0 here; Alike() answers false for the
    // resulting NaN.
    const double pixels = static_cast<double>(left.width()) * left.height();
    difference.farShare = static_cast<double>(far) / pixels;
    difference.mean = sum / (pixels * 3);
    return difference;
}

bool Alike(const Difference& difference)
{
    // Both limits must hold. In a 100 by 100 picture, 50 pixels turned from white to black give a
    // share of 0.005 and a mean of 50 * 765 / 30000 = 1.275, which is alike; 100 such pixels give
    // 0.01 and 2.55, which is not.
    return difference.sameSize && difference.farShare <= 0.01 && difference.mean < 2;
}

// Whatever is not pure white counts, smoothed edges included, so a coloured background would count
// as drawn.
int DrawnPixels(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    int drawn = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            drawn += pixels.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return drawn;
}

int TitlePixels(const QImage& picture)
{
    constexpr int kDark = 64;
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            // All three channels must be dark: (63, 63, 63) counts, while (64, 0, 0) and a pure
            // blue line do not.
            dark += qRed(pixel) < kDark && qGreen(pixel) < kDark && qBlue(pixel) < kDark ? 1 : 0;
        }
    return dark;
}

bool MakeMap(AppWorld& world, const QString& path, const std::wstring& central, const std::vector<std::wstring>& pairs)
{
    RVDocument* document = world.controller->newDocument();
    RVSheetView* view = document != nullptr ? document->frameController()->activeSheetView() : nullptr;
    IPlvMarker* marker = view != nullptr ? MarkerOf(view) : nullptr;
    if (marker == nullptr) {
        ADD_FAILURE() << "no new map";
        return false;
    }
    SetTopicTitle(marker->_GetRootNerve()->_GetHeadNeuron(), central);
    // A parent is looked up in the map built so far, so its own pair must come before its
    // children's: "Central>A", then "A>B".
    for (const std::wstring& pair : pairs) {
        // The cut is at the first ">", so a parent's title cannot contain one, though a child's
        // can.
        const size_t cut = pair.find(L'>');
        CPlvNeuron* parent = Titled(view, pair.substr(0, cut));
        if (parent == nullptr || !marker->_GetRange()->_SelectNeuron(false, parent) ||
            !marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr)) {
            ADD_FAILURE() << "the engine did not insert " << QString::fromStdWString(pair).toStdString();
            return false;
        }
        // The insertion moves the selection to the new topic, which is how it is reached here for
        // its title.
        SetTopicTitle(marker->_GetRange()->_GetNeuron(), pair.substr(cut + 1));
    }
    QString error;
    const bool saved = document->saveDocumentAsEx(path, error);
    EXPECT_TRUE(saved) << error.toStdString();
    // Closed whether or not the save worked; the result was kept above for the caller.
    document->close();
    return saved;
}

// Builds a chain in which each step is the child of the one before, parents first as MakeMap()
// needs. Two steps give "Left branch>Step number 1" and "Step number 1>Step number 2" after the
// two main pairs; zero steps give those two alone.
std::vector<std::wstring> WideLeftBranch(const std::wstring& central, int steps)
{
    std::vector<std::wstring> pairs{central + L">Right side", central + L">Left branch"};
    std::wstring parent = L"Left branch";
    for (int i = 1; i <= steps; ++i) {
        const std::wstring child = L"Step number " + std::to_wstring(i);
        pairs.push_back(parent + L">" + child);
        parent = child;
    }
    return pairs;
}

RVSheetView* OpenMap(AppWorld& world, const QString& path, int width, int height)
{
    QString error;
    RVDocument* document = world.controller->openDocumentURL(path, error);
    if (document == nullptr) {
        ADD_FAILURE() << error.toStdString();
        return nullptr;
    }
    RVSheetView* view = document->frameController()->activeSheetView();
    view->window()->resize(width, height);
    view->window()->activateWindow();
    // A window that does not become active fails the test without ending it: the wait for the
    // layout still runs and the view is returned.
    EXPECT_TRUE(QTest::qWaitForWindowActive(view->window()));
    // The first layout runs a moment after the window shows: the view keeps still once it
    // is drawn.
    static_cast<void>(PlvKeepsStill([view] { return view->canvas()->drawnArea(); },
                                    RVFrameController::kFormattingMillis * 3, kPatienceMillis));
    return view;
}

RVSheetView* OpenAsAtFirstStart(AppWorld& world, const QString& path, int width, int height)
{
    // Written before the map opens, and left set afterwards, so later maps in the same
    // configuration meet it too.
    Config::getConfig()->setValue(1, QString::fromLatin1(RVPropertyViewController::kVisibleKey));
    return OpenMap(world, path, width, height);
}

std::optional<QPoint> CentreInWindow(RVSheetView* view, const std::wstring& title)
{
    const std::optional<QPoint> centre = ScreenCentre(view, Titled(view, title));
    // Measured from the top-level window's corner, the point stays right when the window is moved.
    return centre ? std::optional<QPoint>(view->window()->mapFromGlobal(*centre)) : std::nullopt;
}

}  // namespace MapOnScreen
