// The tool windows as a user meets them under a window manager, with more than one map
// window open: the built program on the test's X server with openbox, driven by keys and
// the pointer through the server. The find window is itself the active window while it
// is used, yet Next, Replace and Replace All go to the map window the user worked in, not
// to the one opened last; each tool window opens on the screen beside the map window it
// serves (the preferences centred), leaves that window's menus free, stays above it when
// the map is clicked, and closes by Escape; new and imported map windows open on the
// screen.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "frame/panels/RVFindPanel.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr auto kTwEndWait = std::chrono::milliseconds(20000);
const QString kTwFindName = QStringLiteral("^Find and Replace$");

QRect TwScreen()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Where the program shows what the test reaches: the same windows laid out in this
// process, with the same style and fonts, put it in the same places.
struct TwPlaces {
    // How far a map window's content (below its menus and toolbar) lies from its top.
    int contentTop = 0;
    // In the find window.
    QPoint replaceField;
    QPoint next;
    QPoint replace;
    QPoint replaceAll;
};

std::optional<TwPlaces> TwPlacesOf(AppWorld& world)
{
    RVDocument* document = world.controller->newDocument();
    if (document == nullptr)
        return std::nullopt;
    QMainWindow* map = document->frameController()->window();
    if (!QTest::qWaitForWindowExposed(map, kPatienceMillis))
        return std::nullopt;
    TwPlaces places;
    places.contentTop = map->centralWidget()->mapTo(map, QPoint(0, 0)).y();
    document->close();
    RVFindPanel panel;
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel, kPatienceMillis))
        return std::nullopt;
    const auto centre = [&](const QWidget* control) { return control->mapTo(&panel, control->rect().center()); };
    const auto* field = panel.findChild<QLineEdit*>(QStringLiteral("ID_AXON_EDIT_REPLACE_STRING"));
    const auto* next = panel.findChild<QPushButton*>(QStringLiteral("RVFIND_NEXT"));
    const auto* replace = panel.findChild<QPushButton*>(QStringLiteral("RVFIND_REPLACE_BUTTON"));
    const auto* all = panel.findChild<QPushButton*>(QStringLiteral("RVFIND_REPLACE_ALL"));
    if (field == nullptr || next == nullptr || replace == nullptr || all == nullptr)
        return std::nullopt;
    places.replaceField = centre(field);
    places.next = centre(next);
    places.replace = centre(replace);
    places.replaceAll = centre(all);
    return places;
}

class ToolWindows : public PlvProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        if (!Managed())
            GTEST_SKIP() << "tool windows are placed and kept above by a window manager";
        places = TwPlacesOf(world);
        ASSERT_TRUE(places) << "the windows were laid out";
    }

    // The tool window shows on the screen beside the map window, as a window of it, its
    // menus free, and stays above it when the map is clicked.
    void ExpectBesideAndAbove(Window tool, Window map) const
    {
        const QRect toolFrame = PlaceOf(tool).frame;
        const Place mapPlace = PlaceOf(map);
        EXPECT_TRUE(TwScreen().contains(toolFrame)) << "on the screen";
        EXPECT_TRUE(toolFrame.intersects(mapPlace.frame.adjusted(-1, -1, 1, 1))) << "beside the map window or over it";
        EXPECT_TRUE(!toolFrame.intersects(mapPlace.frame) ||
                    toolFrame.top() >= mapPlace.inner.top() + places->contentTop)
            << "the map's menus stay free";
        EXPECT_EQ(Owner(tool), map) << "a window of the map window";
        ASSERT_TRUE(ClickButton(map, EmptyCanvas(map, toolFrame)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == map; }, kPatienceMillis))
            << "the keys are with " << FocusedName() << ", not the map window " << map;
        EXPECT_TRUE(Above(tool, map)) << "it stays above the map window clicked";
    }

    // A point of a map window's canvas that a new or small map leaves empty, in the
    // window's own coordinates, outside the frame of a window over it.
    QPoint EmptyCanvas(Window map, const QRect& over = {}) const
    {
        const QRect inner = PlaceOf(map).inner;
        const QRect covered = over.translated(-inner.topLeft());
        constexpr int kMargin = 20;
        const QPoint candidates[] = {{kMargin, places->contentTop + kMargin},
                                     {covered.right() + kMargin, places->contentTop + kMargin},
                                     {kMargin, covered.bottom() + kMargin}};
        // The left half of the window, above its tab bar, holds only canvas.
        const QRect canvas(0, places->contentTop, inner.width() / 2, inner.height() - places->contentTop - 2 * kMargin);
        for (const QPoint& point : candidates)
            if (canvas.contains(point) && !covered.contains(point))
                return point;
        ADD_FAILURE() << "no canvas left in view";
        return candidates[0];
    }

    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
    PlvTempFolder files;
    std::optional<TwPlaces> places;
};

TEST_F(ToolWindows, FindNextReplaceAndReplaceAllGoToTheMapWindowWorkedIn)
{
    const QString crew = QString::fromStdString((files.Path() / "crew.qdm").string());
    const QString fleet = QString::fromStdString((files.Path() / "fleet.qdm").string());
    ASSERT_TRUE(
        MapOnScreen::MakeMap(world, crew, L"Crew", {L"Crew>Pilot one", L"Crew>Pilot two", L"Crew>Pilot three"}));
    ASSERT_TRUE(MapOnScreen::MakeMap(world, fleet, L"Fleet", {L"Fleet>Pilot one", L"Fleet>Pilot two"}));
    {
        CPlvBuiltProgram program(home.Path(), runtime.Path(), {crew.toStdString(), fleet.toStdString()});
        ASSERT_TRUE(program.Started());
        const std::optional<Window> first = Find(program.Pid(), QStringLiteral("^crew$"));
        const std::optional<Window> last = Find(program.Pid(), QStringLiteral("^fleet$"));
        ASSERT_TRUE(first && last) << program.Log();
        ASSERT_TRUE(BecomesPainted(*last));
        ASSERT_TRUE(TurnTo(*first));
        ASSERT_TRUE(BecomesPainted(*first));

        // Ctrl+F shows the find window with the keys, beside the map worked in; Escape
        // closes it.
        const auto openFind = [&] {
            if (!Keys({MapOnScreen::XKeys(QKeySequence::Find)}))
                return std::optional<Window>();
            const std::optional<Window> find = Find(program.Pid(), kTwFindName);
            if (!find || !QTest::qWaitFor([&] { return Focused() == find; }, kPatienceMillis) || !BecomesPainted(*find))
                return std::optional<Window>();
            return find;
        };
        const auto closeFind = [&](Window find) {
            if (!Keys({"Escape"}) || !QTest::qWaitFor([&] { return !Shows(program.Pid(), find); }, kPatienceMillis)) {
                ADD_FAILURE() << "the find window stayed; the keys are with " << FocusedName();
                return false;
            }
            if (!QTest::qWaitFor([&] { return Focused() == first; }, kPatienceMillis)) {
                ADD_FAILURE() << "the keys went to " << FocusedName() << ", not the map window " << *first;
                return false;
            }
            return Settles(*first);
        };
        std::optional<Window> find = openFind();
        ASSERT_TRUE(find);
        ExpectBesideAndAbove(*find, *first);
        ASSERT_TRUE(Activate(*find, true));
        ASSERT_TRUE(Type(QStringLiteral("Pilot")));
        ASSERT_TRUE(closeFind(*find)) << "Escape closed the find window";

        // Return in the find field finds the next match in the map worked in.
        const QImage before = Grab(*first);
        find = openFind();
        ASSERT_TRUE(find);
        ASSERT_TRUE(Keys({"Return"}));
        ASSERT_TRUE(closeFind(*find));
        EXPECT_NE(Grab(*first), before) << "the match shows in the map worked in";

        // Next, Replace and Replace All by the pointer, with a replacement typed.
        find = openFind();
        ASSERT_TRUE(find);
        ASSERT_TRUE(ClickButton(*find, places->replaceField));
        ASSERT_TRUE(Type(QStringLiteral("Captain")));
        for (const QPoint& button : {places->next, places->replace, places->replaceAll})
            ASSERT_TRUE(ClickButton(*find, button));

        // Undo pressed twice in the find window, its button holding the keys, takes Replace
        // All and Replace back in the map it served, to the saved map; Redo twice makes them
        // again (the saved titles below show it).
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == find; }, kPatienceMillis)) << FocusedName();
        ASSERT_TRUE(NameBecomes(*first, QStringLiteral("crew*"))) << Name(*first).toStdString();
        const QString undo = MapOnScreen::XKeys(QKeySequence::Undo);
        ASSERT_TRUE(Keys({undo, undo}));
        EXPECT_TRUE(NameBecomes(*first, QStringLiteral("crew"))) << Name(*first).toStdString();
        const QString redo = MapOnScreen::XKeys(QKeySequence::Redo);
        ASSERT_TRUE(Keys({redo, redo}));
        EXPECT_TRUE(NameBecomes(*first, QStringLiteral("crew*"))) << Name(*first).toStdString();

        ASSERT_TRUE(Activate(*first, true));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
        ASSERT_TRUE(NameBecomes(*first, QStringLiteral("crew"))) << Name(*first).toStdString();
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kTwEndWait), 0) << "the other maps are unchanged: " << program.Log();
    }

    RVSheetView* crewView = MapOnScreen::OpenMap(world, crew, 1000, 700);
    ASSERT_NE(crewView, nullptr);
    std::vector<std::wstring> titles = MapOnScreen::Tree(crewView);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"Crew>Captain one", L"Crew>Captain three", L"Crew>Captain two"}))
        << MapOnScreen::Shown(crewView);
    RVSheetView* fleetView = MapOnScreen::OpenMap(world, fleet, 1000, 700);
    ASSERT_NE(fleetView, nullptr);
    EXPECT_EQ(MapOnScreen::Tree(fleetView), (std::vector<std::wstring>{L"Fleet>Pilot one", L"Fleet>Pilot two"}));
}

TEST_F(ToolWindows, EachOpensOnTheScreenBesideItsMapWindowAndClosesByEscape)
{
    const QString plan = QString::fromStdString((files.Path() / "plan.qdm").string());
    ASSERT_TRUE(MapOnScreen::MakeMap(world, plan, L"Plan", {L"Plan>Alpha"}));
    const QString trip = QString::fromStdString((files.Path() / "trip.mm").string());
    {
        QFile mindMap(trip);
        ASSERT_TRUE(mindMap.open(QIODevice::WriteOnly));
        mindMap.write(R"(<map version="1.0.1"><node TEXT="Trip"><node TEXT="Tickets"/></node></map>)");
    }
    CPlvBuiltProgram program(home.Path(), runtime.Path(), {plan.toStdString(), trip.toStdString()});
    ASSERT_TRUE(program.Started());
    const std::optional<Window> planWindow = Find(program.Pid(), QStringLiteral("^plan$"));
    const std::optional<Window> imported = Find(program.Pid(), QStringLiteral("^Untitled"));
    ASSERT_TRUE(planWindow && imported) << program.Log();
    ASSERT_TRUE(TurnTo(*planWindow));
    // Two new maps, each a step on from the window before.
    std::vector<Window> maps{*planWindow, *imported};
    if (const std::optional<Window> introduction = Find(program.Pid(), QStringLiteral("^Introduction$")))
        maps.push_back(*introduction);
    std::optional<Window> map;
    for (const char* name : {"^Untitled 2$", "^Untitled 3$"}) {
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::New)}));
        const std::optional<Window> chooser = Find(program.Pid(), QStringLiteral("^Choose a Theme"));
        ASSERT_TRUE(chooser);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == chooser; }, kPatienceMillis));
        ASSERT_TRUE(BecomesPainted(*chooser));
        ASSERT_TRUE(Keys({"Return"}));
        map = Find(program.Pid(), QString::fromLatin1(name));
        ASSERT_TRUE(map) << name;
        ASSERT_TRUE(Activate(*map, true));
        ASSERT_TRUE(BecomesPainted(*map));
        maps.push_back(*map);
    }
    for (const Window window : maps)
        EXPECT_TRUE(TwScreen().contains(PlaceOf(window).frame))
            << Name(window).toStdString() << " lies on the screen: " << PlaceOf(window).frame.y() << "+"
            << PlaceOf(window).frame.height();

    // Each tool window of the map window, by its keys or its menu; the media browser
    // takes the keys only when a control of it needs them.
    struct Opening {
        const char* name;
        QString title;
        std::function<bool()> open;
    };
    const Opening openings[] = {
        {"find", QStringLiteral("^Find and Replace$"), [] { return Keys({MapOnScreen::XKeys(QKeySequence::Find)}); }},
        {"colour", QStringLiteral("^Colors$"),
         [] {
             return Keys({"alt+o", "c"});
         }},
        {"font", QStringLiteral("^Fonts$"),
         [] {
             return Keys({"alt+o", "f"});
         }},
        // The last item of the map area's menu opens the browser on its backgrounds.
        {"media browser", QStringLiteral("^Media$"),
         [&] {
             return ClickButton(*map, EmptyCanvas(*map), 3) && Keys({"Up", "Return"});
         }},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.name);
        ASSERT_TRUE(Activate(*map, true));
        ASSERT_TRUE(opening.open());
        const std::optional<Window> tool = Find(program.Pid(), opening.title);
        ASSERT_TRUE(tool);
        ASSERT_TRUE(BecomesPainted(*tool));
        ExpectBesideAndAbove(*tool, *map);
        ASSERT_TRUE(Activate(*tool, true));
        ASSERT_TRUE(Keys({"Escape"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Shows(program.Pid(), *tool); }, kPatienceMillis))
            << "Escape closed it";
    }

    // The preferences serve no one map window: centred on the screen.
    ASSERT_TRUE(Activate(*map, true));
    ASSERT_TRUE(Keys({"alt+e", "Up", "Return"}));
    const std::optional<Window> preferences = Find(program.Pid(), QStringLiteral("^Preferences$"));
    ASSERT_TRUE(preferences);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == preferences; }, kPatienceMillis));
    const QRect frame = PlaceOf(*preferences).frame;
    EXPECT_TRUE(TwScreen().contains(frame));
    EXPECT_LE((frame.center() - TwScreen().center()).manhattanLength(), 4);
    ASSERT_TRUE(Keys({"Escape"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Shows(program.Pid(), *preferences); }, kPatienceMillis))
        << "Escape closed the preferences";
}

}  // namespace
