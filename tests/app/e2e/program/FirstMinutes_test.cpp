// A user's first minutes with the program, as a test: the built program started on the
// test's X server with a window manager, driven only by keys (sent without delay) and
// pointer clicks through the server. It makes a new map, types the central topic, adds a
// subtopic with Insert and a sibling with Return, types their titles, undoes and redoes,
// makes a topic bold and gives it a fill colour, saves with Ctrl+S through the save
// panel, resizes the window (the map stays drawn) and quits. The saved book, read back
// through the engine, holds the titles and items typed; started again with the file, the
// program shows the map, stays idle and quits without a question.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QKeySequence>
#include <QRect>
#include <QTest>
#include <chrono>
#include <optional>
#include <vector>

#include "app/RVDocument.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/select/IPlvRange.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/properties/RVCharFormat.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorWell.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr QSize kSize(1000, 700);
constexpr QSize kLargerSize(1100, 760);
constexpr auto kEndWait = std::chrono::milliseconds(20000);
// The map of a few topics covers more of the canvas than this.
constexpr int kLeastDrawn = 3000;
// An idle program spends next to nothing; a busy loop takes a large share of a core.
constexpr int kIdleMillis = 1000;
constexpr double kMostIdleShare = 0.15;

QString XKeys(QKeySequence::StandardKey key)
{
    return MapOnScreen::XKeys(key);
}

// Where the program's controls lie in its window: the same window laid out in this
// process, with the same style, fonts and size, puts them in the same places.
struct Layout {
    QRect canvas;
    QPoint fillWell;
    // In the colour panel's window.
    QPoint swatch;
};

std::optional<Layout> LayOut(AppWorld& world)
{
    RVDocument* document = world.controller->newDocument();
    if (document == nullptr)
        return std::nullopt;
    RVSheetView* view = document->frameController()->activeSheetView();
    QWidget* window = view->window();
    window->resize(kSize);
    if (!QTest::qWaitForWindowExposed(window) ||
        !QTest::qWaitFor([&] { return window->size() == kSize && view->viewport()->isVisible(); }))
        return std::nullopt;
    QTest::qWait(MapOnScreen::kSettleMillis);
    Layout layout;
    layout.canvas = QRect(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());
    for (RVColorWell* well : window->findChildren<RVColorWell*>())
        if (well->isVisible() &&
            well->boundKeyPath().startsWith(QLatin1String("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL")))
            layout.fillWell = well->mapTo(window, well->rect().center());
    RVColorPanel* panel = RVColorPanel::shared();
    panel->show();
    for (QWidget* child : panel->chooser()->findChildren<QWidget*>())
        if (QLatin1String(child->metaObject()->className()) == QLatin1String("QtPrivate::QWellArray") &&
            layout.swatch.isNull())
            // The basic colours' second cell, a saturated colour no theme gives a topic.
            layout.swatch = child->mapTo(panel, QPoint(child->width() / 8 + child->width() / 16, 8));
    panel->hide();
    document->close();
    if (layout.fillWell.isNull() || layout.swatch.isNull())
        return std::nullopt;
    return layout;
}

int DrawnPixels(const QImage& window, const QRect& canvas)
{
    return MapOnScreen::DrawnPixels(window.copy(canvas));
}

// The selected topic's boldness and fill, as the window's panels read them.
struct Items {
    bool bold = false;
    RVColor fill;
};

Items ItemsOf(RVSheetView* view, const wchar_t* title)
{
    Items items;
    IPlvMarker* marker = MapOnScreen::MarkerOf(view);
    if (marker == nullptr || !marker->_GetRange()->_SelectNeuron(false, MapOnScreen::Titled(view, title)))
        return items;
    CKwzParameterSet format;
    if (!PlvFailed(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)) &&
        !format.IsEmpty()) {
        items.bold = format.ItemExist(RVCharFormat::kBold) && format.GetInt(RVCharFormat::kBold) != 0;
        PortalManager::openAxonOnFinalize(RVCharFormat::kAxon, view->windowID(), format);
    }
    RVAxonTable& table = view->frameController()->axonTable();
    if (table.openParametsetState(QStringLiteral("ID_AXON_TOPIC_PRESENT_SHAPE_POPUP")))
        items.fill = table.item(QStringLiteral("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL"))->color();
    return items;
}

class FirstMinutes : public PlvProgramTest {
protected:
    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
    PlvTempFolder files;
};

TEST_F(FirstMinutes, ANewMapMadeByKeysAndPointerIsSavedReopensAndIdles)
{
    ASSERT_TRUE(world.started);
    const std::optional<Layout> layout = LayOut(world);
    ASSERT_TRUE(layout) << "the window's controls were found";
    const QString path = QString::fromStdString((files.Path() / "plan.qdm").string());
    {
        CPlvBuiltProgram program(home.Path(), runtime.Path());
        ASSERT_TRUE(program.Started());
        const std::optional<Window> introduction = Find(program.Pid(), QStringLiteral("^Introduction$"));
        ASSERT_TRUE(introduction) << program.Log();
        ASSERT_TRUE(Activate(*introduction, Managed()));

        // File > New asks for a theme; Return takes the one offered.
        ASSERT_TRUE(Keys({XKeys(QKeySequence::New)}));
        const std::optional<Window> chooser = Find(program.Pid(), QStringLiteral("^Choose a Theme"));
        ASSERT_TRUE(chooser);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == chooser; }, kPatienceMillis));
        ASSERT_TRUE(Keys({"Return"}));
        const std::optional<Window> map = Find(program.Pid(), QStringLiteral("^Untitled$"));
        ASSERT_TRUE(map);
        ASSERT_TRUE(Resize(*map, kSize));
        ASSERT_TRUE(Activate(*map, Managed()));

        // The central topic is selected: typing replaces its title.
        ASSERT_TRUE(Type(QStringLiteral("Plan")));
        ASSERT_TRUE(Keys({"Return", "Insert"}));
        ASSERT_TRUE(Type(QStringLiteral("Alpha")));
        ASSERT_TRUE(Keys({"Return", "Return"}));
        ASSERT_TRUE(Type(QStringLiteral("Beta")));
        ASSERT_TRUE(Keys({"Return", "Insert"}));
        ASSERT_TRUE(Type(QStringLiteral("Gamma")));
        ASSERT_TRUE(Keys({"Return", XKeys(QKeySequence::Undo), XKeys(QKeySequence::Redo), XKeys(QKeySequence::Bold)}));

        // The fill colour through the side panel's well and the colour window.
        ASSERT_TRUE(ClickAt(*map, layout->fillWell));
        const std::optional<Window> colours = Find(program.Pid(), QStringLiteral("^PloraVine$"));
        ASSERT_TRUE(colours) << "the colour window shows";
        ASSERT_TRUE(ClickAt(*colours, layout->swatch));
        ASSERT_TRUE(Activate(*map, Managed()));

        ASSERT_TRUE(Keys({XKeys(QKeySequence::Save)}));
        const std::optional<Window> savePanel = Find(program.Pid(), QStringLiteral("^Save As$"));
        ASSERT_TRUE(savePanel);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == savePanel; }, kPatienceMillis));
        ASSERT_TRUE(Keys({"ctrl+a"}));
        ASSERT_TRUE(Type(path));
        ASSERT_TRUE(Keys({"Return"}));
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("plan"))) << "saved as plan.qdm: " << Name(*map).toStdString();

        const int drawn = DrawnPixels(Grab(*map), layout->canvas);
        EXPECT_GE(drawn, kLeastDrawn);
        ASSERT_TRUE(Resize(*map, kLargerSize));
        QTest::qWait(MapOnScreen::kSettleMillis);
        EXPECT_GE(DrawnPixels(Grab(*map), layout->canvas), drawn / 2) << "the map stays drawn after the resize";

        ASSERT_TRUE(Activate(*map, Managed()));
        ASSERT_TRUE(Keys({XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kEndWait), 0) << program.Log();
    }

    RVSheetView* view = MapOnScreen::OpenMap(world, path, kSize.width(), kSize.height());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(MapOnScreen::Tree(view), (std::vector<std::wstring>{L"Plan>Alpha", L"Plan>Beta", L"Beta>Gamma"}))
        << MapOnScreen::Shown(view);
    const Items gamma = ItemsOf(view, L"Gamma");
    const Items alpha = ItemsOf(view, L"Alpha");
    EXPECT_TRUE(gamma.bold);
    EXPECT_FALSE(alpha.bold);
    EXPECT_NE(gamma.fill.rawcolor(), alpha.fill.rawcolor()) << "Gamma has the fill chosen";
    world.controller->currentDocument()->close();

    CPlvBuiltProgram again(home.Path(), runtime.Path(), {path.toStdString()});
    ASSERT_TRUE(again.Started());
    const std::optional<Window> reopened = Find(again.Pid(), QStringLiteral("^plan$"));
    ASSERT_TRUE(reopened) << again.Log();
    ASSERT_TRUE(Resize(*reopened, kSize));
    ASSERT_TRUE(Activate(*reopened, Managed()));
    QTest::qWait(MapOnScreen::kSettleMillis);
    EXPECT_GE(DrawnPixels(Grab(*reopened), layout->canvas), kLeastDrawn) << "the reopened map is drawn";

    const std::chrono::duration<double> before = again.ProcessorTime();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(TitleWrites(*reopened, kIdleMillis), 0) << "the idle window's title is left alone";
    const std::chrono::duration<double> spent = again.ProcessorTime() - before;
    const std::chrono::duration<double> passed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(spent / passed, kMostIdleShare) << "share of a core the idle program used";

    ASSERT_TRUE(Keys({XKeys(QKeySequence::Quit)}));
    EXPECT_EQ(again.WaitForEnd(kEndWait), 0) << "an unchanged map quits without a question: " << again.Log();
}

}  // namespace
