// A user's first minutes with the program, as a test: the built program started on the
// test's X server with a window manager, driven only by keys sent without delay through
// the server and the pointer's clicks. It makes a new map, types the central topic, adds a
// subtopic with Insert and a sibling with Return, types their titles, undoes and redoes,
// makes a topic bold, gives it a fill colour through the side panel's well and the colour
// panel, writes it a note through Insert > Note... and leaves the note with a click on the
// map, saves with Ctrl+S through the save panel, resizes the window (the map stays drawn)
// and quits. The saved book, read back through the engine, holds the titles, items,
// colour and note; started again with the file, the program shows the map, stays idle and
// quits without a question.
#include <gtest/gtest.h>

#include <QColorDialog>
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
#include "frame/command/RVAxonTable.h"
#include "frame/popups/RVSomaPopNote.h"
#include "frame/properties/colour/RVColor.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/properties/panel/RVPropertyViewController.h"
#include "frame/properties/panel/RVStyleProperty.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/properties/topic/RVTopicStyleProperty.h"
#include "frame/properties/topic/RVTopicStyleShapeProperty.h"
#include "params/sets/CKwzParameterSet.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"
#include "tests/support/qt/PlvKeepsStill.h"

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

// The standard colour the test picks in the colour panel: its grid has six rows, and
// its colours go down the columns.
constexpr int kCellRow = 3;
constexpr int kCellColumn = 1;
constexpr int kGridRows = 6;
constexpr int kGridColumns = 8;
const QString kNote = QStringLiteral("Sow the seeds in April");
// The note's text makes about two hundred dark pixels; the editor's caret a dozen.
constexpr int kLeastTypedPixels = 60;

// Where the program shows what the test reaches: the same windows laid out in this
// process, with the same style, fonts and size, put it in the same places.
struct Places {
    // The map's canvas in its window, the side panel hidden.
    QRect canvas;
    // The centre of the side panel's fill well in the map window, the panel shown.
    QPoint fillWell;
    // The centre of the standard colour's cell in the colour panel.
    QPoint colourCell;
};

// Whether the side panel shows, still, the way it is asked to.
bool SidePanelSettles(RVFrameController* frame, bool visible)
{
    RVPropertyViewController* panel = frame->propertyViewController();
    if (panel == nullptr)
        return false;
    if (panel->isPropertyVisible() != visible)
        CNotificationCenter::Default().Post(QStringLiteral("kRVTogglePropertyViewVisible"), frame);
    return QTest::qWaitFor([&] { return panel->isPropertyVisible() == visible && !panel->isAnimating(); },
                           kPatienceMillis);
}

std::optional<Places> PlacesOf(AppWorld& world)
{
    RVDocument* document = world.controller->newDocument();
    if (document == nullptr)
        return std::nullopt;
    RVFrameController* frame = document->frameController();
    RVSheetView* view = frame->activeSheetView();
    QWidget* window = view->window();
    RVColorPanel* colourPanel = RVColorPanel::loadCustomizedColorPanel();
    // Only the layout counts, not what the window shows: a window manager may stack the
    // window under another one and never expose it, or size it anew once it maps it.
    // As patient as the program's own windows: a loaded machine shows them late too.
    if (!SidePanelSettles(frame, false))
        return std::nullopt;
    if (!QTest::qWaitFor(
            [&] {
                if (window->size() != kSize)
                    window->resize(kSize);
                return window->size() == kSize && view->viewport()->isVisible();
            },
            kPatienceMillis))
        return std::nullopt;
    // The window's places stand once its layout keeps still.
    static_cast<void>(PlvKeepsStill([&] { return view->viewport()->mapTo(window, QPoint(0, 0)); },
                                    MapOnScreen::kSettleMillis, kPatienceMillis));
    Places places;
    places.canvas = QRect(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());

    // The new map's central topic is selected, so the side panel shows the topic's shape.
    const auto* topic =
        qobject_cast<const RVTopicStyleProperty*>(frame->propertyViewController()->styleProperty()->topicStyle());
    const auto* shape =
        topic != nullptr ? qobject_cast<const RVTopicStyleShapeProperty*>(topic->topicStyleShape()) : nullptr;
    if (shape == nullptr || !SidePanelSettles(frame, true) ||
        !QTest::qWaitFor([&] { return shape->fillWell()->isVisible(); }, kPatienceMillis))
        return std::nullopt;
    static_cast<void>(
        PlvKeepsStill([&] { return shape->fillWell()->mapTo(window, shape->fillWell()->rect().center()); },
                      MapOnScreen::kSettleMillis, kPatienceMillis));
    places.fillWell = shape->fillWell()->mapTo(window, shape->fillWell()->rect().center());

    // The grid of standard colours is the chooser's first grid of cells.
    colourPanel->show();
    QWidget* grid = nullptr;
    for (QWidget* child : colourPanel->chooser()->findChildren<QWidget*>())
        if (grid == nullptr && QLatin1String(child->metaObject()->className()) == QLatin1String("QWellArray"))
            grid = child;
    if (grid == nullptr || !QTest::qWaitForWindowExposed(colourPanel, kPatienceMillis))
        return std::nullopt;
    const QSize cell(grid->width() / kGridColumns, grid->height() / kGridRows);
    places.colourCell = grid->mapTo(colourPanel, QPoint(cell.width() * kCellColumn + cell.width() / 2,
                                                        cell.height() * kCellRow + cell.height() / 2));
    colourPanel->hide();
    if (!SidePanelSettles(frame, false))
        return std::nullopt;
    document->close();
    return places;
}

int DrawnPixels(const QImage& window, const QRect& canvas)
{
    return MapOnScreen::DrawnPixels(window.copy(canvas));
}

// Makes the topic the one selected, so that the window's panels read it alone.
bool SelectOnly(RVSheetView* view, const wchar_t* title)
{
    IPlvMarker* marker = MapOnScreen::MarkerOf(view);
    if (marker == nullptr)
        return false;
    marker->_GetRange()->_CancelSelection();
    return marker->_GetRange()->_SelectNeuron(false, MapOnScreen::Titled(view, title));
}

// Whether the topic is bold, as the window's format panel reads it.
bool Bold(RVSheetView* view, const wchar_t* title)
{
    if (!SelectOnly(view, title))
        return false;
    CKwzParameterSet format;
    if (PlvFailed(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)) ||
        format.IsEmpty())
        return false;
    const bool bold = format.ItemExist(RVCharFormat::kBold) && format.GetInt(RVCharFormat::kBold) != 0;
    PortalManager::openAxonOnFinalize(RVCharFormat::kAxon, view->windowID(), format);
    return bold;
}

// The topic's fill colour, as the side panel reads it.
std::optional<uint64_t> Fill(RVSheetView* view, const wchar_t* title)
{
    RVAxonTable& table = view->frameController()->axonTable();
    if (!SelectOnly(view, title) || !table.openParametsetState(QStringLiteral("ID_AXON_TOPIC_PRESENT_SHAPE_POPUP")))
        return std::nullopt;
    return table.item(QStringLiteral("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL"))->color().rawcolor();
}

// The topic's note as the engine keeps it.
QString Note(RVSheetView* view, const wchar_t* title)
{
    constexpr uint64_t kNoteAxon = 0x816B;
    constexpr uint32_t kNoteText = 0x7001;
    CKwzParameterSet note;
    if (!SelectOnly(view, title) || PlvFailed(PortalManager::openAxonOnInitialize(kNoteAxon, view->windowID(), note)))
        return {};
    const QString text = note.ItemExist(kNoteText) ? QString::fromWCharArray(note.GetString(kNoteText)) : QString();
    PortalManager::openAxonOnFinalize(kNoteAxon, view->windowID(), note);
    return text;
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
    const std::optional<Places> places = PlacesOf(world);
    ASSERT_TRUE(places) << "the windows were laid out";
    const QRect& canvas = places->canvas;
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

        // The central topic is selected: typing replaces its title. Each step's keys or
        // click go without delay; the next step waits until the window shows the step.
        const auto shows = [&](Window window, const QRect& part, const std::function<bool()>& act) {
            const QImage before = Grab(window).copy(part);
            return act() && QTest::qWaitFor([&] { return Grab(window).copy(part) != before; }, kPatienceMillis) &&
                   QTest::qWaitFor(
                       [&] {
                           const QImage now = Grab(window).copy(part);
                           QTest::qWait(MapOnScreen::kSettleMillis);
                           return Grab(window).copy(part) == now;
                       },
                       kPatienceMillis);
        };
        const auto step = [&](const QStringList& keys) { return shows(*map, canvas, [&] { return Keys(keys); }); };
        // The titles and the keys that add topics go at once, as a fast typist's do.
        ASSERT_TRUE(step(QStringLiteral("P l a n Return Insert A l p h a Return Return B e t a Return Insert G a m m a "
                                        "Return")
                             .split(' ')));
        ASSERT_TRUE(step({XKeys(QKeySequence::Undo)}));
        ASSERT_TRUE(step({XKeys(QKeySequence::Redo)}));
        ASSERT_TRUE(step({XKeys(QKeySequence::Bold)}));

        // A new window shows the side panel; a click on its fill well shows the colour
        // panel, and a click on a standard colour there fills the selected topic.
        const QRect window(QPoint(0, 0), kSize);
        ASSERT_TRUE(Click(*map, places->fillWell));
        const std::optional<Window> colours = Find(program.Pid(), QStringLiteral("^Colors$"));
        ASSERT_TRUE(colours) << "the colour panel shows";
        ASSERT_TRUE(BecomesPainted(*colours));
        ASSERT_TRUE(shows(*map, window, [&] { return Click(*colours, places->colourCell); }));
        // A person closes the panel through its window's frame; the bare server has none.
        if (Managed()) {
            ASSERT_TRUE(Activate(*colours, true));
            ASSERT_TRUE(Keys({"alt+F4"}));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows(program.Pid(), *colours); }, kPatienceMillis));
        }
        ASSERT_TRUE(Activate(*map, Managed()));
        // The Window menu's first item hides the side panel, which stays hidden for the
        // next start.
        ASSERT_TRUE(step({"alt+w", "Return"}));

        // Insert > Note... by its access key shows the note's pop-up with the keys; a
        // click on the map leaves it, which keeps what was typed.
        ASSERT_TRUE(Keys({"alt+i", "n"}));
        std::optional<Window> note;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                note = Focused();
                return note && note != map && note != colours && Shows(program.Pid(), *note);
            },
            kPatienceMillis))
            << "the note's pop-up shows with the keys";
        ASSERT_TRUE(BecomesPainted(*note));
        // The editor's caret blinks, so the pop-up never keeps still: the typed text shows
        // as more dark pixels than the caret makes.
        const int untyped = MapOnScreen::TitlePixels(Grab(*note));
        ASSERT_TRUE(Type(kNote));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return MapOnScreen::TitlePixels(Grab(*note)) >= untyped + kLeastTypedPixels; }, kPatienceMillis))
            << "the pop-up shows the typed note";
        ASSERT_TRUE(shows(*map, canvas, [&] { return Click(*map, canvas.topLeft() + QPoint(20, 20)); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows(program.Pid(), *note); }, kPatienceMillis))
            << "the pop-up closed";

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
            if (panel && Focused() == panel) {
                ASSERT_TRUE(Keys({"Return"}));
            }
            saved = NameBecomes(*map, QStringLiteral("plan"), kPatienceMillis / kReturns);
        }
        ASSERT_TRUE(saved) << "saved as plan.qdm: " << Name(*map).toStdString();

        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !Find(program.Pid(), QStringLiteral("^Save As$"), 0); }, kPatienceMillis));
        const int drawn = DrawnPixels(Grab(*map), canvas);
        EXPECT_GE(drawn, kLeastDrawn);
        ASSERT_TRUE(Resize(*map, kLargerSize));
        // A loaded machine draws late; a map that vanished stays blank however long.
        EXPECT_TRUE(QTest::qWaitFor([&] { return DrawnPixels(Grab(*map), canvas) >= drawn / 2; }, kPatienceMillis))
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
    const uint64_t picked = RVColor::rawColorFromColor(QColorDialog::standardColor(kCellRow + kCellColumn * kGridRows));
    EXPECT_EQ(Fill(view, L"Gamma"), picked);
    EXPECT_NE(Fill(view, L"Alpha"), picked);
    EXPECT_EQ(RVSomaPopNote::trimmed(Note(view, L"Gamma")), kNote);
    EXPECT_EQ(Note(view, L"Alpha"), QString());
    world.controller->currentDocument()->close();

    CPlvBuiltProgram again(home.Path(), runtime.Path(), {path.toStdString()});
    ASSERT_TRUE(again.Started());
    const std::optional<Window> reopened = Find(again.Pid(), QStringLiteral("^plan$"));
    ASSERT_TRUE(reopened) << again.Log();
    ASSERT_TRUE(Resize(*reopened, kSize));
    ASSERT_TRUE(Activate(*reopened, Managed()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return DrawnPixels(Grab(*reopened), canvas) >= kLeastDrawn; }, kPatienceMillis))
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
