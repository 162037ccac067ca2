// A topic drawn out of another in the built program, on the test's X server with a window
// manager: Cedar pressed inside its box (not on its move zone) and dragged onto the middle
// of Alder's title, then "Hazel" typed into the new topic's title and the map saved. The
// press draws a new topic and Cedar stays where it was; the new topic is Alder's child,
// laid out beside it, and nothing lies over Alder.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/document/RVDocument.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "foundation/CKwzRect.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr QSize kDrawnWindowSize(1000, 700);
constexpr auto kDrawnEndWait = std::chrono::milliseconds(20000);
// How far below Cedar's centre the drag first goes: out of its box, into open map.
constexpr int kDrawnStepDown = 60;

// Where the topics stand in a window of the program's size, in the window's own
// coordinates, as this process lays the map out; and the middle of the map's coloured
// pixels there, within the canvas's area. The program may show the map a few pixels off
// (its canvas scrolled otherwise): the middle of the same pixels in its window tells by
// how much.
struct DrawnPlaces {
    QPoint cedar;
    QPoint alder;
    QPointF middle;
    QRect canvas;
};

// The middle of the strongly coloured pixels (topics and branch lines) within the area;
// none when there are none.
std::optional<QPointF> DrawnMiddle(const QImage& picture, const QRect& area)
{
    constexpr int kStrongColour = 120;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    double x = 0;
    double y = 0;
    int count = 0;
    const QRect within = area.intersected(rgb.rect());
    for (int row = within.top(); row <= within.bottom(); ++row)
        for (int column = within.left(); column <= within.right(); ++column)
            if (QColor(rgb.pixel(column, row)).hsvSaturation() > kStrongColour) {
                x += column;
                y += row;
                ++count;
            }
    if (count == 0)
        return std::nullopt;
    return QPointF(x / count, y / count);
}

std::optional<DrawnPlaces> DrawnPlacesOf(AppWorld& world, const QString& path)
{
    RVSheetView* view =
        MapOnScreen::OpenAsAtFirstStart(world, path, kDrawnWindowSize.width(), kDrawnWindowSize.height());
    if (view == nullptr)
        return std::nullopt;
    QWidget* window = view->window();
    const std::optional<QPoint> cedar = MapOnScreen::CentreInWindow(view, L"Cedar");
    const std::optional<QPoint> alder = MapOnScreen::CentreInWindow(view, L"Alder");
    const QRect canvas(view->mapTo(window, QPoint(0, 0)), view->size());
    const std::optional<QImage> shown = MapOnScreen::StillGrab(view);
    const std::optional<QPointF> middle =
        shown ? DrawnMiddle(QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage(), canvas)
              : std::nullopt;
    if (window->size() != kDrawnWindowSize || !cedar || !alder || !middle)
        return std::nullopt;
    const DrawnPlaces places{*cedar, *alder, *middle, canvas};
    view->frameController()->documentX()->close();
    return places;
}

// The topic's box where the map is laid out.
CKwzRect DrawnBoxOf(CPlvNeuron* topic)
{
    CKwzRect box;
    topic->_GetNeuronBoundRect(&box, 0);
    box.OffsetRect(topic->_GetOffset(0));
    return box;
}

bool DrawnOverlap(const CKwzRect& a, const CKwzRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class TopicDrawnOut : public PlvProgramTest {
protected:
    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
};

TEST_F(TopicDrawnOut, ATopicDrawnOntoAnotherIsItsChildBesideItAndSaved)
{
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("wood.qdm"));
    ASSERT_TRUE(MapOnScreen::MakeMap(world, path, L"Wood", {L"Wood>Alder", L"Wood>Birch", L"Wood>Cedar"}));
    const std::optional<DrawnPlaces> places = DrawnPlacesOf(world, path);
    ASSERT_TRUE(places) << "the map was laid out in this process";
    {
        CPlvBuiltProgram program(home.Path(), runtime.Path(), {path.toStdString()});
        ASSERT_TRUE(program.Started());
        const std::optional<Window> map = Find(program.Pid(), QStringLiteral("^wood$"));
        ASSERT_TRUE(map) << program.Log();
        ASSERT_TRUE(Resize(*map, kDrawnWindowSize));
        ASSERT_TRUE(Activate(*map, Managed()));
        ASSERT_TRUE(BecomesPainted(*map));
        // The first layout runs a moment after the window shows; the picture keeps still
        // once it has.
        ASSERT_TRUE(Settles(*map));

        const std::optional<QPointF> middle = DrawnMiddle(Grab(*map), places->canvas);
        ASSERT_TRUE(middle) << "the program shows the map";
        const QPoint shift = (*middle - places->middle).toPoint();
        const QPoint cedar = places->cedar + shift;
        const QPoint alder = places->alder + shift;

        // Pressed inside Cedar's box, the drag first goes into open map below Cedar, then
        // onto the middle of Alder's title; each move shows the new topic's place.
        ASSERT_TRUE(Drag(*map, {cedar, cedar + QPoint(0, kDrawnStepDown), alder}));
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("wood*"))) << Name(*map).toStdString();
        // Typed at once after the drop, before the title's editor may have opened: every
        // key is the editor's, which shows them and keeps still but for its caret's blink.
        ASSERT_TRUE(Type(QStringLiteral("Hazel")));
        ASSERT_TRUE(Settles(*map)) << "the editor shows the typed title";
        // Return closes the editor for good (a key that had asked for an editor again
        // opened a second one after it).
        ASSERT_TRUE(Keys({"Return"}));
        ASSERT_TRUE(SettlesWithoutCaret(*map)) << "no editor is open";
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("wood"))) << "saved: " << Name(*map).toStdString();
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kDrawnEndWait), 0) << program.Log();
    }

    RVSheetView* view = MapOnScreen::OpenMap(world, path, kDrawnWindowSize.width(), kDrawnWindowSize.height());
    ASSERT_NE(view, nullptr);
    const std::vector<std::wstring> tree = MapOnScreen::Tree(view);
    const auto holds = [&](const wchar_t* pair) { return std::find(tree.begin(), tree.end(), pair) != tree.end(); };
    EXPECT_TRUE(holds(L"Alder>Hazel")) << "the new topic is Alder's child: " << MapOnScreen::Shown(view);
    EXPECT_TRUE(holds(L"Wood>Cedar")) << "the pressed topic stays: " << MapOnScreen::Shown(view);
    EXPECT_EQ(tree.size(), 4u) << MapOnScreen::Shown(view);

    CPlvNeuron* alder = MapOnScreen::Titled(view, L"Alder");
    CPlvNeuron* hazel = MapOnScreen::Titled(view, L"Hazel");
    ASSERT_TRUE(alder != nullptr && hazel != nullptr);
    const CKwzRect target = DrawnBoxOf(alder);
    const CKwzRect made = DrawnBoxOf(hazel);
    EXPECT_TRUE(made.left >= target.right || made.right <= target.left) << "Hazel stands beside Alder";
    for (const wchar_t* title : {L"Wood", L"Birch", L"Cedar", L"Hazel"}) {
        CPlvNeuron* other = MapOnScreen::Titled(view, title);
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(DrawnOverlap(DrawnBoxOf(other), target)) << "over Alder: " << testing::PrintToString(title);
        if (other != hazel) {
            EXPECT_FALSE(DrawnOverlap(DrawnBoxOf(other), made)) << "under Hazel: " << testing::PrintToString(title);
        }
    }
    view->frameController()->documentX()->close();
}

}  // namespace
