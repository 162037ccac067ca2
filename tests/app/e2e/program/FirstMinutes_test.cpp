// A user's first minutes with the program, as a test: the built program started on the
// test's X server with a window manager, driven only by keys sent without delay through
// the server. It makes a new map, types the central topic, adds a subtopic with Insert
// and a sibling with Return, types their titles, undoes and redoes, makes a topic bold,
// saves with Ctrl+S through the save panel, resizes the window (the map stays drawn) and
// quits. The saved book, read back through the engine, holds the titles and items typed;
// started again with the file, the program shows the map, stays idle and quits without a
// question.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QRect>
#include <QTest>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/select/IPlvRange.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/properties/topic/RVCharFormat.h"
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
// An idle program spends next to nothing; a busy loop takes most of a core. The bound
// leaves room for the checked build's slower start on a loaded machine.
constexpr int kIdleMillis = 1000;
constexpr double kMostIdleShare = 0.5;

QString XKeys(QKeySequence::StandardKey key)
{
    return MapOnScreen::XKeys(key);
}

// Where the program's canvas lies in its window: the same window laid out in this process,
// with the same style, fonts and size, puts it in the same place.
std::optional<QRect> CanvasOf(AppWorld& world)
{
    RVDocument* document = world.controller->newDocument();
    if (document == nullptr)
        return std::nullopt;
    RVSheetView* view = document->frameController()->activeSheetView();
    QWidget* window = view->window();
    // Only the layout counts, not what the window shows: a window manager may stack the
    // window under another one and never expose it, or size it anew once it maps it.
    // As patient as the program's own windows: a loaded machine shows them late too.
    if (!QTest::qWaitFor(
            [&] {
                if (window->size() != kSize)
                    window->resize(kSize);
                return window->size() == kSize && view->viewport()->isVisible();
            },
            kPatienceMillis))
        return std::nullopt;
    QTest::qWait(MapOnScreen::kSettleMillis);
    const QRect canvas(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());
    document->close();
    return canvas;
}

int DrawnPixels(const QImage& window, const QRect& canvas)
{
    return MapOnScreen::DrawnPixels(window.copy(canvas));
}

// Whether the topic is bold, as the window's format panel reads it.
bool Bold(RVSheetView* view, const wchar_t* title)
{
    IPlvMarker* marker = MapOnScreen::MarkerOf(view);
    if (marker == nullptr || !marker->_GetRange()->_SelectNeuron(false, MapOnScreen::Titled(view, title)))
        return false;
    CKwzParameterSet format;
    if (PlvFailed(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)) ||
        format.IsEmpty())
        return false;
    const bool bold = format.ItemExist(RVCharFormat::kBold) && format.GetInt(RVCharFormat::kBold) != 0;
    PortalManager::openAxonOnFinalize(RVCharFormat::kAxon, view->windowID(), format);
    return bold;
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
    const std::optional<QRect> canvas = CanvasOf(world);
    ASSERT_TRUE(canvas) << "the window was laid out";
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
        ASSERT_TRUE(BecomesPainted(*chooser));
        ASSERT_TRUE(Keys({"Return"}));
        const std::optional<Window> map = Find(program.Pid(), QStringLiteral("^Untitled$"));
        ASSERT_TRUE(map);
        ASSERT_TRUE(Resize(*map, kSize));
        ASSERT_TRUE(Activate(*map, Managed()));
        ASSERT_TRUE(BecomesPainted(*map));

        // The central topic is selected: typing replaces its title. Each step's keys go
        // without delay; the next step waits until the map shows the step.
        const auto step = [&](const QStringList& keys) {
            const QImage before = Grab(*map).copy(*canvas);
            return Keys(keys) && QTest::qWaitFor([&] { return Grab(*map).copy(*canvas) != before; }, kPatienceMillis) &&
                   QTest::qWaitFor(
                       [&] {
                           const QImage now = Grab(*map).copy(*canvas);
                           QTest::qWait(MapOnScreen::kSettleMillis);
                           return Grab(*map).copy(*canvas) == now;
                       },
                       kPatienceMillis);
        };
        // The titles and the keys that add topics go at once, as a fast typist's do.
        ASSERT_TRUE(step(QStringLiteral("P l a n Return Insert A l p h a Return Return B e t a Return Insert G a m m a "
                                        "Return")
                             .split(' ')));
        ASSERT_TRUE(step({XKeys(QKeySequence::Undo)}));
        ASSERT_TRUE(step({XKeys(QKeySequence::Redo)}));
        ASSERT_TRUE(step({XKeys(QKeySequence::Bold)}));

        ASSERT_TRUE(Keys({XKeys(QKeySequence::Save)}));
        const std::optional<Window> savePanel = Find(program.Pid(), QStringLiteral("^Save As$"));
        ASSERT_TRUE(savePanel);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == savePanel; }, kPatienceMillis));
        ASSERT_TRUE(BecomesPainted(*savePanel));
        ASSERT_TRUE(Keys({"ctrl+a"}));
        ASSERT_TRUE(Type(path));
        // The panel completes a typed path in a list that pops up as the folder is read;
        // when it shows late, Return only closes it, and a user presses Return again.
        constexpr int kReturns = 3;
        bool saved = false;
        for (int i = 0; i < kReturns && !saved; ++i) {
            const std::optional<Window> panel = Find(program.Pid(), QStringLiteral("^Save As$"), 0);
            if (panel && Focused() == panel)
                ASSERT_TRUE(Keys({"Return"}));
            saved = NameBecomes(*map, QStringLiteral("plan"), kPatienceMillis / kReturns);
        }
        ASSERT_TRUE(saved) << "saved as plan.qdm: " << Name(*map).toStdString();

        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !Find(program.Pid(), QStringLiteral("^Save As$"), 0); }, kPatienceMillis));
        const int drawn = DrawnPixels(Grab(*map), *canvas);
        EXPECT_GE(drawn, kLeastDrawn);
        ASSERT_TRUE(Resize(*map, kLargerSize));
        // A loaded machine draws late; a map that vanished stays blank however long.
        EXPECT_TRUE(QTest::qWaitFor([&] { return DrawnPixels(Grab(*map), *canvas) >= drawn / 2; }, kPatienceMillis))
            << "the map stays drawn after the resize";

        ASSERT_TRUE(Activate(*map, Managed()));
        ASSERT_TRUE(Keys({XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kEndWait), 0) << program.Log();
    }

    RVSheetView* view = MapOnScreen::OpenMap(world, path, kSize.width(), kSize.height());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(MapOnScreen::Tree(view), (std::vector<std::wstring>{L"Plan>Alpha", L"Plan>Beta", L"Beta>Gamma"}))
        << MapOnScreen::Shown(view);
    EXPECT_TRUE(Bold(view, L"Gamma"));
    EXPECT_FALSE(Bold(view, L"Alpha"));
    world.controller->currentDocument()->close();

    CPlvBuiltProgram again(home.Path(), runtime.Path(), {path.toStdString()});
    ASSERT_TRUE(again.Started());
    const std::optional<Window> reopened = Find(again.Pid(), QStringLiteral("^plan$"));
    ASSERT_TRUE(reopened) << again.Log();
    ASSERT_TRUE(Resize(*reopened, kSize));
    ASSERT_TRUE(Activate(*reopened, Managed()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return DrawnPixels(Grab(*reopened), *canvas) >= kLeastDrawn; }, kPatienceMillis))
        << "the reopened map is drawn";

    // The share of a core the program used while this test's event loop ran.
    const auto share = [&](const std::function<void()>& run) {
        const std::chrono::duration<double> before = again.ProcessorTime();
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> spent = again.ProcessorTime() - before;
        const std::chrono::duration<double> passed = std::chrono::steady_clock::now() - start;
        return spent / passed;
    };
    // The start-up's last work may still run once the map shows on a loaded machine; from
    // its first quiet moment on, the program stays idle (a busy loop never has one).
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return share([] { QTest::qWait(kIdleMillis); }) < kMostIdleShare; }, kPatienceMillis))
        << "the program becomes idle";
    int titleWrites = 0;
    EXPECT_LT(share([&] { titleWrites = TitleWrites(*reopened, kIdleMillis * 3); }), kMostIdleShare)
        << "share of a core the idle program used";
    EXPECT_EQ(titleWrites, 0) << "the idle window's title is left alone";

    ASSERT_TRUE(Keys({XKeys(QKeySequence::Quit)}));
    EXPECT_EQ(again.WaitForEnd(kEndWait), 0) << "an unchanged map quits without a question: " << again.Log();
}

}  // namespace
