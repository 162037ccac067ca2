// A topic keeps its drawn face when its neighbour gets a marker, in the built program on
// the test's X server with a window manager: Pilot is set in DejaVu Serif Bold Italic 24
// (a slant and a weight the drawing makes itself) and shown at 75 %; the map is exported
// as PDF by the File menu's keys, which writes Pilot's letters as text, and the side
// panel's Priority box gives the topic next to Pilot the first priority. Shown at 150 %,
// where its letters are drawn anew, Pilot's title is the one shown before, twice as
// large: twice as wide, four times the ink, and inside its box.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/document/RVDocument.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/properties/task/RVTaskInfoProperty.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/sheet/RVZoomPopUpButton.h"
#include "frame/window/RVPanelActions.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

// A map window's size as the program opens it: a resize would move the map on the screen.
constexpr QSize kFkWindowSize(1024, 720);
constexpr auto kFkEndWait = std::chrono::milliseconds(20000);
// Darker than this in every channel is a title's ink.
constexpr int kFkInk = 64;
// A title drawn at twice the size is twice as wide within a few pixels and holds four
// times the ink within a sixth.
constexpr int kFkWidthSlack = 4;
constexpr double kFkInkShare = 1.0 / 6;

// Where the program shows what the test works with, in its window's own coordinates: the
// same map opened in this process in a window of the same size lays it out alike.
struct FkPlaces {
    QRect pilot;
    QRect pilotAfter;
    QPoint neighbour;
    QPoint priority;
    QPoint zoom;
};

// The zooms the map is shown at, and their places from the end of the zoom button's menu.
constexpr double kFkZoom = 0.75;
const QStringList kFkZoomKeys{"Up", "Up", "Up", "Up", "Return"};
constexpr double kFkLargerZoom = 1.5;
const QStringList kFkLargerZoomKeys{"Up", "Up", "Up", "Up", "Up", "Up", "Return"};

// The title's ink in the part of the picture: how many pixels, and the box that holds them.
struct FkInk {
    int pixels = 0;
    QRect box;
};

FkInk FkInkIn(const QImage& picture, const QRect& part)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    FkInk ink;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            if (qRed(pixel) < kFkInk && qGreen(pixel) < kFkInk && qBlue(pixel) < kFkInk) {
                ++ink.pixels;
                ink.box |= QRect(x, y, 1, 1);
            }
        }
    return ink;
}

std::optional<QRect> FkBoxInWindow(RVSheetView* view, CPlvNeuron* topic)
{
    const std::optional<QRect> box = MapOnScreen::ScreenBox(view, topic);
    return box ? std::optional<QRect>(box->translated(-view->window()->mapToGlobal(QPoint(0, 0)))) : std::nullopt;
}

// The map of the test, saved at the path: Crew with four main topics, Pilot set in DejaVu
// Serif Bold Italic 24 as the font window sets it.
bool FkMakeMap(AppWorld& world, const QString& path)
{
    if (!MapOnScreen::MakeMap(world, path, L"Crew",
                              {L"Crew>Pilot", L"Crew>Engineer", L"Crew>Navigator", L"Crew>Purser"}))
        return false;
    RVSheetView* view = MapOnScreen::OpenMap(world, path, kFkWindowSize.width(), kFkWindowSize.height());
    if (view == nullptr || !MapOnScreen::ClickTopic(view, L"Pilot"))
        return false;
    QFont font(QStringLiteral("DejaVu Serif"), 24);
    font.setBold(true);
    font.setItalic(true);
    RVDocument* document = world.controller->currentDocument();
    QString error;
    const bool made = view->frameController()->panelActions().changeFont(font, RVCharFormat::kAllFontParts) &&
                      QTest::qWaitFor([&] { return document->isDocumentEdited(); }) &&
                      document->saveDocumentAsEx(path, error);
    document->close();
    return made;
}

// The main topic on Pilot's side of the map that lies next below or above it.
CPlvNeuron* FkNeighbour(RVSheetView* view)
{
    const std::optional<QPoint> crew = MapOnScreen::ScreenCentre(view, MapOnScreen::Titled(view, L"Crew"));
    const std::optional<QPoint> pilot = MapOnScreen::ScreenCentre(view, MapOnScreen::Titled(view, L"Pilot"));
    CPlvNeuron* nearest = nullptr;
    int distance = 0;
    for (const wchar_t* title : {L"Engineer", L"Navigator", L"Purser"}) {
        CPlvNeuron* topic = MapOnScreen::Titled(view, title);
        const std::optional<QPoint> at = MapOnScreen::ScreenCentre(view, topic);
        if (!crew || !pilot || !at || (at->x() < crew->x()) != (pilot->x() < crew->x()))
            continue;
        if (nearest == nullptr || std::abs(at->y() - pilot->y()) < distance) {
            nearest = topic;
            distance = std::abs(at->y() - pilot->y());
        }
    }
    return nearest;
}

std::optional<FkPlaces> FkPlacesOf(AppWorld& world, const QString& path)
{
    RVSheetView* view = MapOnScreen::OpenAsAtFirstStart(world, path, kFkWindowSize.width(), kFkWindowSize.height());
    if (view == nullptr)
        return std::nullopt;
    QWidget* window = view->window();
    QWidget* zoom = view->zoomPopUpButton();
    view->setZoomScale(kFkZoom);
    if (!MapOnScreen::StillGrab(view))
        return std::nullopt;
    CPlvNeuron* pilot = MapOnScreen::Titled(view, L"Pilot");
    CPlvNeuron* neighbour = FkNeighbour(view);
    const std::optional<QRect> before = FkBoxInWindow(view, pilot);
    const std::optional<QPoint> next = MapOnScreen::ScreenCentre(view, neighbour);
    auto* task = window->findChild<RVTaskInfoProperty*>();
    QComboBox* priority = task != nullptr ? task->priorityPopUpButton() : nullptr;
    if (neighbour == nullptr || !before || !next || priority == nullptr ||
        !MapOnScreen::ClickTopic(view, AppWorld::TopicTitle(neighbour)))
        return std::nullopt;
    const QPoint box = priority->mapTo(window, priority->rect().center());
    // The first priority as the Priority box gives it.
    IKwzAxonManager* commands = PlvGetEngineInline()->GetAxonManager();
    const tagAxonCtx context{PLVAXON_ICON_MARKER_PRIORITY_1, MapOnScreen::MarkerOf(view)};
    if (commands->Execute(&context) <= 0 || !MapOnScreen::StillGrab(view))
        return std::nullopt;
    view->setZoomScale(kFkLargerZoom);
    if (!MapOnScreen::StillGrab(view))
        return std::nullopt;
    const std::optional<QRect> after = FkBoxInWindow(view, pilot);
    view->frameController()->documentX()->close();
    if (window->size() != kFkWindowSize || !after || !window->rect().contains(box))
        return std::nullopt;
    return FkPlaces{*before, *after, window->mapFromGlobal(*next), box, zoom->mapTo(window, zoom->rect().center())};
}

class TopicFaceKept : public PlvProgramTest {
protected:
    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
};

TEST_F(TopicFaceKept, ATopicWhoseNeighbourGetsAMarkerKeepsItsFace)
{
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("crew.qdm"));
    ASSERT_TRUE(FkMakeMap(world, path));
    const std::optional<FkPlaces> places = FkPlacesOf(world, path);
    ASSERT_TRUE(places) << "the map was laid out in this process";

    CPlvBuiltProgram program(home.Path(), runtime.Path(), {path.toStdString()});
    ASSERT_TRUE(program.Started());
    const std::optional<Window> map = Find(program.Pid(), QStringLiteral("^crew$"));
    ASSERT_TRUE(map) << program.Log();
    ASSERT_TRUE(Resize(*map, kFkWindowSize));
    ASSERT_TRUE(Activate(*map, Managed()));
    ASSERT_TRUE(BecomesPainted(*map));
    // A list opened by a click shows over what lies beside the place clicked.
    const auto opens = [&](const QPoint& at, const QRect& over) {
        const QImage closed = Grab(*map).copy(over);
        return Click(*map, at) && QTest::qWaitFor([&] { return Grab(*map).copy(over) != closed; }, kPatienceMillis);
    };
    const std::optional<QImage> shown = StillPicture(*map);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(opens(places->zoom, QRect(places->zoom - QPoint(20, 60), QSize(40, 40)))) << "the zoom menu opened";
    ASSERT_TRUE(Keys(kFkZoomKeys));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Grab(*map).copy(places->pilot) != shown->copy(places->pilot); }, kPatienceMillis))
        << "the map is shown smaller";
    const std::optional<QImage> before = StillPicture(*map);
    ASSERT_TRUE(before);
    const FkInk drawn = FkInkIn(*before, places->pilot);
    ASSERT_GT(drawn.pixels, 100) << "Pilot's title is drawn in its box";

    // File > Export as PDF..., the fifth item from the menu's end; the dialog offers a file
    // named for the central topic beside the map, which Return writes.
    ASSERT_TRUE(Keys({"alt+f", "Up", "Up", "Up", "Up", "Up", "Return"}));
    const std::optional<Window> dialog = Find(program.Pid(), QStringLiteral("^Export as PDF$"));
    ASSERT_TRUE(dialog) << program.Log();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == dialog; }, kPatienceMillis));
    ASSERT_TRUE(BecomesPainted(*dialog));
    ASSERT_TRUE(Keys({"Return"}));
    const QString pdf = world.PathOf(QStringLiteral("Crew.pdf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pdf) && !Shows(program.Pid(), *dialog); }, kPatienceMillis))
        << "the export wrote " << pdf.toStdString();

    // The neighbour clicked, then its first priority chosen in the side panel's box.
    ASSERT_TRUE(Activate(*map, Managed()));
    ASSERT_TRUE(Click(*map, places->neighbour));
    const QRect below(places->priority + QPoint(-20, 15), QSize(40, 40));
    ASSERT_TRUE(opens(places->priority, below)) << "the box's list opened";
    const QImage listed = Grab(*map);
    ASSERT_TRUE(Keys({"Down", "Return"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grab(*map).copy(below) != listed.copy(below); }, kPatienceMillis))
        << "the list closed";
    const std::optional<QImage> marked = StillPicture(*map);
    ASSERT_TRUE(marked);
    ASSERT_TRUE(opens(places->zoom, QRect(places->zoom - QPoint(20, 60), QSize(40, 40)))) << "the zoom menu opened";
    ASSERT_TRUE(Keys(kFkLargerZoomKeys));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Grab(*map).copy(places->pilot) != marked->copy(places->pilot); }, kPatienceMillis))
        << "the map is shown larger";
    const std::optional<QImage> after = StillPicture(*map);
    ASSERT_TRUE(after);

    const FkInk kept = FkInkIn(*after, places->pilotAfter);
    EXPECT_LE(std::abs(kept.box.width() - 2 * drawn.box.width()), kFkWidthSlack)
        << "Pilot's title was " << drawn.box.width() << " px wide, now " << kept.box.width();
    EXPECT_LE(std::abs(kept.pixels - 4 * drawn.pixels), 4 * drawn.pixels * kFkInkShare)
        << "Pilot's title had " << drawn.pixels << " dark pixels, now " << kept.pixels;
    EXPECT_LT(kept.box.right(), places->pilotAfter.right()) << "the title ends inside its box";

    ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
    ASSERT_TRUE(NameBecomes(*map, QStringLiteral("crew"))) << "saved: " << Name(*map).toStdString();
    ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
    EXPECT_EQ(program.WaitForEnd(kFkEndWait), 0) << program.Log();
}

}  // namespace
