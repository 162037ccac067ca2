// The toolbar's Theme Colour button in the built program on the test's X server with a
// window manager: a click on it opens its menu of the theme colour sets, Down moves to a
// set other than the map's and Return chooses it; the map takes that set, is marked
// changed, and saved with Ctrl+S and read back it keeps it.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <optional>

#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/window/RVToolbar.h"
#include "frame/window/RVToolbarItem.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr QSize kThemeWindowSize(1000, 700);
constexpr auto kThemeEndWait = std::chrono::milliseconds(20000);
// More than half a toolbar button: from the button's middle, past its edge.
constexpr int kButtonReach = 40;

int32_t ThemeIndexOf(RVSheetView* view)
{
    int32_t index = -1;
    PortalManager::onFastCall(PLVFAST_THEME_COLOR_INDEX, view->windowID(), 0, &index);
    return index;
}

// The map's theme colour set, and where the program shows the Theme Colour button in
// its window's own coordinates: the same map opened in this process in a window of the
// same size shows it in the same place.
struct ThemeStart {
    int32_t index = -1;
    QPoint button;
};

std::optional<ThemeStart> ThemeStartOf(AppWorld& world, const QString& path)
{
    RVSheetView* view =
        MapOnScreen::OpenAsAtFirstStart(world, path, kThemeWindowSize.width(), kThemeWindowSize.height());
    if (view == nullptr)
        return std::nullopt;
    auto* toolbar = view->window()->findChild<RVToolbar*>();
    RVToolbarItem* item = toolbar != nullptr
                              ? toolbar->itemForItemIdentifier(QStringLiteral("ID_RIBBON_DEFAULT_POPUP_THEME_COLOR"))
                              : nullptr;
    if (view->window()->size() != kThemeWindowSize || item == nullptr || !item->view()->isVisible())
        return std::nullopt;
    const ThemeStart start{ThemeIndexOf(view), item->view()->mapTo(view->window(), item->view()->rect().center())};
    view->frameController()->documentX()->close();
    return start;
}

class ThemeColourMenu : public PlvProgramTest {
protected:
    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
};

TEST_F(ThemeColourMenu, ASetChosenInTheButtonsMenuIsTheMapsAndIsSaved)
{
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("theme.qdm"));
    ASSERT_TRUE(MapOnScreen::MakeMap(world, path, L"Garden", {L"Garden>Rose", L"Garden>Fern"}));
    const std::optional<ThemeStart> start = ThemeStartOf(world, path);
    ASSERT_TRUE(start) << "the window was laid out in this process";
    ASSERT_GE(start->index, 0);
    // The menu's items follow its hidden face: the first Down reaches set 0.
    const int32_t chosen = start->index == 1 ? 2 : 1;
    {
        CPlvBuiltProgram program(home.Path(), runtime.Path(), {path.toStdString()});
        ASSERT_TRUE(program.Started());
        const std::optional<Window> map = Find(program.Pid(), QStringLiteral("^theme$"));
        ASSERT_TRUE(map) << program.Log();
        ASSERT_TRUE(Resize(*map, kThemeWindowSize));
        ASSERT_TRUE(Activate(*map, Managed()));
        ASSERT_TRUE(BecomesPainted(*map));
        ASSERT_TRUE(Settles(*map));

        // The menu opens under the button, over the empty map.
        const QRect under(start->button + QPoint(-kButtonReach, kButtonReach), QSize(4, 3) * kButtonReach);
        const QImage closed = Grab(*map).copy(under);
        ASSERT_TRUE(Click(*map, start->button));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Grab(*map).copy(under) != closed; }, kPatienceMillis))
            << "the button at " << start->button.x() << ", " << start->button.y() << " opened its menu";
        QStringList keys;
        for (int32_t step = 0; step <= chosen; ++step)
            keys.append(QStringLiteral("Down"));
        keys.append(QStringLiteral("Return"));
        ASSERT_TRUE(Keys(keys));
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("theme*"))) << Name(*map).toStdString();
        ASSERT_TRUE(Settles(*map));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("theme"))) << "saved: " << Name(*map).toStdString();
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kThemeEndWait), 0) << program.Log();
    }

    RVSheetView* view = MapOnScreen::OpenMap(world, path, kThemeWindowSize.width(), kThemeWindowSize.height());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ThemeIndexOf(view), chosen);
    view->frameController()->documentX()->close();
}

}  // namespace
