// The map windows and the windows about them as a user meets them under a window manager,
// several maps open: the built program on the test's X server with openbox, driven by keys
// and the pointer through the server. Each Ctrl+F leaves the caret in the find field with
// its text selected, whatever had the keys in the find window before; the Window menu
// lists the open maps and brings the one chosen to the front; the windows of the files
// named at the start cascade wholly on the screen; About shows its title and the one
// version of the program; a tool window stays above its own map window only, and moves
// to another one when it is brought forward there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "foundation/PlvAppVersion.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr auto kMwEndWait = std::chrono::milliseconds(20000);

class MapWindows : public PlvProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        if (!Managed())
            GTEST_SKIP() << "map windows are stacked and activated by a window manager";
        crew = Path("crew.qdm");
        fleet = Path("fleet.qdm");
        ASSERT_TRUE(MapOnScreen::MakeMap(world, crew, L"Crew", {L"Crew>Pilot one", L"Crew>Captain two"}));
        ASSERT_TRUE(MapOnScreen::MakeMap(world, fleet, L"Fleet", {L"Fleet>Pilot three"}));
    }

    QString Path(const char* name) const { return QString::fromStdString((files.Path() / name).string()); }

    // The two maps' windows, the first one active and drawn.
    struct Maps {
        Window crew;
        Window fleet;
    };
    std::optional<Maps> OpenBoth(const CPlvProgram& program) const
    {
        const std::optional<Window> first = Find(program.Pid(), QStringLiteral("^crew$"));
        const std::optional<Window> last = Find(program.Pid(), QStringLiteral("^fleet$"));
        if (!first || !last || !BecomesPainted(*last) || !TurnTo(*first) || !BecomesPainted(*first))
            return std::nullopt;
        return Maps{*first, *last};
    }

    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
    PlvTempFolder files;
    QString crew;
    QString fleet;
};

TEST_F(MapWindows, EachFindByKeysTypesIntoTheFindField)
{
    {
        CPlvBuiltProgram program(home.Path(), runtime.Path(), {crew.toStdString(), fleet.toStdString()});
        ASSERT_TRUE(program.Started());
        const std::optional<Maps> maps = OpenBoth(program);
        ASSERT_TRUE(maps) << program.Log();
        // Ctrl+F in the map worked in shows the find window with the keys.
        const auto openFind = [&] {
            if (!TurnTo(maps->crew) || !Keys({MapOnScreen::XKeys(QKeySequence::Find)}))
                return false;
            const std::optional<Window> find = Find(program.Pid(), QStringLiteral("^Find and Replace$"));
            return find && QTest::qWaitFor([&] { return Focused() == find; }, kPatienceMillis) && BecomesPainted(*find);
        };
        // A word to find typed at once, then a replacement in the next field, and Replace
        // All pressed by its keys, which leaves the keys on that button.
        const auto replaceAll = [&](const QString& word, const QString& replacement) {
            return openFind() && Type(word) && Keys({"Tab"}) && Type(replacement) && Keys({"Tab", "Tab", "space"});
        };
        ASSERT_TRUE(replaceAll(QStringLiteral("Pilot"), QStringLiteral("Ace")));
        ASSERT_TRUE(NameBecomes(maps->crew, QStringLiteral("crew*")));
        // The find window still shows, the keys on its button.
        ASSERT_TRUE(replaceAll(QStringLiteral("Captain"), QStringLiteral("Ace")));
        // Closed by Escape in between.
        ASSERT_TRUE(Keys({"Escape"}));
        ASSERT_TRUE(replaceAll(QStringLiteral("two"), QStringLiteral("six")));

        ASSERT_TRUE(TurnTo(maps->crew));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
        ASSERT_TRUE(NameBecomes(maps->crew, QStringLiteral("crew"))) << Name(maps->crew).toStdString();
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kMwEndWait), 0) << program.Log();
    }
    RVSheetView* view = MapOnScreen::OpenMap(world, crew, 1000, 700);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(MapOnScreen::Tree(view), (std::vector<std::wstring>{L"Crew>Ace one", L"Crew>Ace six"}))
        << MapOnScreen::Shown(view);
}

TEST_F(MapWindows, TheWindowMenuBringsTheMapChosenToTheFront)
{
    CPlvBuiltProgram program(home.Path(), runtime.Path(), {crew.toStdString(), fleet.toStdString()});
    ASSERT_TRUE(program.Started());
    const std::optional<Maps> maps = OpenBoth(program);
    ASSERT_TRUE(maps) << program.Log();
    // The maps end the menu in the order they were opened: from its first item, Up goes
    // round to the last.
    ASSERT_TRUE(Keys({"alt+w", "Up", "Return"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == maps->fleet; }, kPatienceMillis));
    EXPECT_TRUE(Above(maps->fleet, maps->crew));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShowsMenu(program.Pid()); }, kPatienceMillis));
    ASSERT_TRUE(Keys({"alt+w", "Up", "Up", "Return"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == maps->crew; }, kPatienceMillis));
    EXPECT_TRUE(Above(maps->crew, maps->fleet));
    EXPECT_EQ(PlaceOf(maps->crew).inner.size(), PlaceOf(maps->fleet).inner.size()) << "neither went full screen";
}

TEST_F(MapWindows, TheWindowsOfSevenFilesCascadeWhollyOnTheScreen)
{
    std::vector<std::string> arguments;
    for (const char* name : {"m1", "m2", "m3", "m4", "m5", "m6", "m7"}) {
        const QString copy = Path(name) + QStringLiteral(".qdm");
        ASSERT_TRUE(QFile::copy(crew, copy));
        arguments.push_back(copy.toStdString());
    }
    CPlvBuiltProgram program(home.Path(), runtime.Path(), arguments);
    ASSERT_TRUE(program.Started());
    std::vector<Window> windows;
    for (const char* name : {"^m1$", "^m2$", "^m3$", "^m4$", "^m5$", "^m6$", "^m7$"}) {
        const std::optional<Window> window = Find(program.Pid(), QString::fromLatin1(name));
        ASSERT_TRUE(window) << name << program.Log();
        windows.push_back(*window);
    }
    // Each window is framed as the window manager maps it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(windows.begin(), windows.end(), [](Window window) {
                const Place place = PlaceOf(window);
                return place.frame != place.inner;
            });
        },
        kPatienceMillis));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::vector<QPoint> corners;
    for (const Window window : windows) {
        const QRect frame = PlaceOf(window).frame;
        SCOPED_TRACE(Name(window).toStdString());
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(std::count(corners.begin(), corners.end(), frame.topLeft()), 0) << "no window right over another";
        corners.push_back(frame.topLeft());
    }
}

TEST_F(MapWindows, AboutShowsItsTitleAndTheProgramsOneVersion)
{
    const QString version = QString::fromWCharArray(PLV_APP_VERSION);
    {
        CPlvBuiltProgram asked(home.Path(), runtime.Path(), {"--version"});
        ASSERT_TRUE(asked.Started());
        EXPECT_EQ(asked.WaitForEnd(kMwEndWait), 0);
        EXPECT_NE(asked.Log().find("PloraVine " + version.toStdString()), std::string::npos)
            << "the version books are saved with: " << asked.Log();
    }
    CPlvBuiltProgram program(home.Path(), runtime.Path(), {crew.toStdString(), fleet.toStdString()});
    ASSERT_TRUE(program.Started());
    const std::optional<Maps> maps = OpenBoth(program);
    ASSERT_TRUE(maps) << program.Log();
    // About is the Help menu's last item.
    ASSERT_TRUE(Keys({"alt+h", "Up", "Return"}));
    const std::optional<Window> about = Find(program.Pid(), QStringLiteral("^About PloraVine$"));
    ASSERT_TRUE(about);
    ASSERT_TRUE(BecomesPainted(*about));
    // Its title shows between the window manager's buttons, a title in bold.
    QFont bold = QApplication::font();
    bold.setBold(true);
    constexpr int kMwTitleButtons = 60;
    const Place place = PlaceOf(*about);
    EXPECT_GE(place.inner.width(), QFontMetrics(bold).horizontalAdvance(Name(*about)) + kMwTitleButtons);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(place.frame));
    ASSERT_TRUE(Keys({"Escape"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Shows(program.Pid(), *about); }, kPatienceMillis));
}

TEST_F(MapWindows, AToolWindowStaysAboveItsOwnMapWindowOnly)
{
    CPlvBuiltProgram program(home.Path(), runtime.Path(), {crew.toStdString(), fleet.toStdString()});
    ASSERT_TRUE(program.Started());
    const std::optional<Maps> maps = OpenBoth(program);
    ASSERT_TRUE(maps) << program.Log();
    // The last item of the map area's menu opens the media browser; the left edge of the
    // canvas is empty in a small map.
    const auto openMedia = [&](Window map) {
        return TurnTo(map) && ClickButton(map, QPoint(20, PlaceOf(map).inner.height() / 2), 3) &&
               Keys({"Up", "Return"});
    };
    ASSERT_TRUE(openMedia(maps->fleet)) << "the map window is " << maps->fleet << ": " << WindowsSaid(program.Pid())
                                        << program.Log();
    const std::optional<Window> media = Find(program.Pid(), QStringLiteral("^Media$"));
    ASSERT_TRUE(media);
    ASSERT_TRUE(BecomesPainted(*media));
    EXPECT_EQ(Owner(*media), maps->fleet);

    // The other map window clicked on its title bar comes above the browser of the first.
    ASSERT_TRUE(ClickButton(maps->crew, QPoint(PlaceOf(maps->crew).inner.width() / 2, -8)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == maps->crew; }, kPatienceMillis));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Above(maps->crew, *media); }, kPatienceMillis));
    EXPECT_EQ(Owner(*media), maps->fleet) << "still a window of its own map window";

    // Brought forward there, it moves to that map window.
    ASSERT_TRUE(openMedia(maps->crew)) << "the map window is " << maps->crew << ": " << WindowsSaid(program.Pid())
                                       << program.Log();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Owner(*media) == maps->crew && Above(*media, maps->crew); }, kPatienceMillis));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(PlaceOf(*media).frame));
}

}  // namespace
