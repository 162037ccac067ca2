// The map window on the real engine: what it paints, what its menus send, its formatting
// timer, and how it closes and quits.
#include "frame/RVFrameController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "app/application/RVApplication.h"
#include "app/core/App.h"
#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/shell/services/PlvBookServiceEntries.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/panels/RVAboutPanel.h"
#include "frame/panels/RVFindPanel.h"
#include "frame/panels/print/RVPrintOperation.h"
#include "frame/window/RVDocumentInfoSheet.h"
#include "frame/window/RVPanelActions.h"
#include "frame/window/RVWindowPlacement.h"
#include "params/PlvHostIds.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/frame/support/ActivateWindow.h"
#include "tests/support/qt/PlvKeepsStill.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

using Kind = RecordingPortal::Kind;

// The colours of the view's visible pixels.
QSet<QRgb> Colours(RVSheetView* view)
{
    const QImage shown = view->canvas()->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            colours.insert(shown.pixel(x, y));
    return colours;
}

// Waits until the view has drawn nothing more over a few formatting intervals: the
// window's formatting and painting after a step are done.
void DrawingStops(RVSheetView* view)
{
    static_cast<void>(PlvKeepsStill([view] { return view->canvas()->drawnArea(); },
                                    RVFrameController::kFormattingMillis * 3, kPlvWaitPatienceMillis));
}

// The window's menu item with the text, null when it has none.
QAction* MenuAction(RVFrameController* frame, const QString& text)
{
    for (QAction* menu : frame->window()->menuBar()->actions())
        if (menu->menu() != nullptr)
            for (QAction* action : menu->menu()->actions())
                if (action->text() == text)
                    return action;
    return nullptr;
}

class RVFrameControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        frame = document->frameController();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->window()));
        QCoreApplication::processEvents();
        view = frame->activeSheetView();
        ASSERT_NE(view, nullptr);
    }

    AppWorld world;
    RVDocument* document = nullptr;
    RVFrameController* frame = nullptr;
    RVSheetView* view = nullptr;
};

TEST_F(RVFrameControllerTest, TheActiveSheetIsPaintedAndStaysPaintedAfterAScroll)
{
    // The engine asks for the sheet's formatting once it is shown; it runs after a pause.
    PlvWaitUntil([&] { return Colours(view).size() >= 2u; });
    EXPECT_GE(Colours(view).size(), 2u) << "the central topic stands out of the background";
    const QPointF before = view->visibleOrigin();
    // Half a topic's width to the right: the topic moves left, partly out of the view.
    view->scrollWindowXY(40, 0, false);
    PlvWaitUntil([&] { return view->visibleOrigin() != before; });
    DrawingStops(view);
    EXPECT_NE(view->visibleOrigin(), before);
    EXPECT_GE(Colours(view).size(), 2u) << "the topic is still drawn after the scroll";
}

// The side panel reads the selected topic once the map is laid out: a new map's central
// topic shows its own size, not the 0 mm it had before its first layout.
TEST_F(RVFrameControllerTest, ANewMapsSidePanelShowsTheSelectedTopicsSize)
{
    const auto* width = frame->window()->findChild<QDoubleSpinBox*>(QStringLiteral("width"));
    const auto* height = frame->window()->findChild<QDoubleSpinBox*>(QStringLiteral("height"));
    ASSERT_TRUE(width != nullptr && height != nullptr);
    PlvWaitUntil([&] { return width->value() > 0 && height->value() > 0; });
    EXPECT_GT(width->value(), 0) << width->text().toStdString();
    EXPECT_GT(height->value(), 0) << height->text().toStdString();
}

TEST_F(RVFrameControllerTest, TheZoomCrossesAsThirtyTwoBitThousandths)
{
    App* app = world.controller->app();
    view->setZoomScale(1.25);
    uint32_t answer[2] = {0, 0xA5A5A5A5};
    EXPECT_EQ(app->callback(PLV_FRAMEAPI_GET_ZOOM, answer, view->windowID()), 0);
    EXPECT_EQ(answer[0], 1250u);
    EXPECT_EQ(answer[1], 0xA5A5A5A5u) << "nothing is written past the engine's value";
    uint32_t zoom = 1500;
    EXPECT_EQ(app->callback(PLV_FRAMEAPI_SET_ZOOM, &zoom, view->windowID()), 0);
    EXPECT_DOUBLE_EQ(view->zoomScale(), 1.5);
    EXPECT_EQ(app->callback(PLV_FRAMEAPI_GET_ZOOM, answer, 999), App::kNoView);
    EXPECT_EQ(app->callback(0x40001, nullptr, view->windowID()), App::kUnserved);
}

// A zoom is no edit: it leaves the document unchanged, so closing asks nothing, yet a
// save the user asks for writes it with the book.
TEST_F(RVFrameControllerTest, AZoomLeavesTheDocumentUnchangedAndASaveWritesIt)
{
    QString error;
    ASSERT_TRUE(document->saveUrl(world.PathOf("zoomed.qdm"), true, error)) << error.toStdString();
    PlvWaitQueuedCalls();
    frame->loadcomplete_();
    ASSERT_FALSE(document->isDocumentEdited());
    const auto overwrite = [&] {
        QFile file(world.PathOf("zoomed.qdm"));
        return file.open(QIODevice::WriteOnly) && file.write("stale") == 5;
    };
    ASSERT_TRUE(overwrite());
    ASSERT_TRUE(document->saveDocument(error));
    QFile file(world.PathOf("zoomed.qdm"));
    EXPECT_EQ(QFileInfo(file).size(), 5) << "nothing changed, nothing written";

    view->setZoomScale(2.0);
    EXPECT_TRUE(frame->zoomChanged());
    EXPECT_FALSE(document->isDocumentEdited());
    ASSERT_TRUE(document->saveDocument(error)) << error.toStdString();
    EXPECT_GT(QFileInfo(file).size(), 5) << "the zoomed book was written";
    EXPECT_FALSE(frame->zoomChanged());
    EXPECT_FALSE(document->isDocumentEdited());
}

// Looking at a map is no edit: a saved map opened and only searched, previewed, described
// without a change (cancelled, or OK with nothing typed) or fitted to the window stays
// unchanged, in the document and in the window's title.
TEST_F(RVFrameControllerTest, LookingAtAMapLeavesItUnchanged)
{
    const QString path = world.PathOf("looked.qdm");
    ASSERT_TRUE(AppWorld::MakeBook(path, {"Only"}));
    QString error;
    RVDocument* opened = world.controller->openDocumentURL(path, error);
    ASSERT_NE(opened, nullptr) << error.toStdString();
    RVFrameController* window = opened->frameController();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    DrawingStops(window->activeSheetView());
    const auto item = [&](const char* key) -> RVMenuItem* {
        for (RVMenuItem* found : window->window()->menuBar()->findChildren<RVMenuItem*>())
            if (found->axonKey() == QLatin1String(key))
                return found;
        ADD_FAILURE() << key << " is in no menu";
        return nullptr;
    };
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"Find and Find Next",
         [&] {
             Config::getConfig()->findInfo().insert(QStringLiteral("ID_AXON_EDIT_FIND_STRING"), QStringLiteral("Only"));
             item("ID_AXON_EDIT_FIND")->trigger();
             item("ID_AXON_EDIT_FIND_NEXT")->trigger();
             RVFindPanel::sharedFindPanel()->hide();
         }},
        {"Print Preview closed",
         [&] {
             world.dialogs.windowKeys = {Qt::Key_Escape};
             EXPECT_TRUE(window->printPreview());
         }},
        {"Document Information cancelled",
         [&] {
             item("RVMENU_FILE_DOCUMENT_INFO")->trigger();
             ASSERT_NE(window->panelActions().documentInfoSheet(), nullptr);
             window->panelActions().documentInfoSheet()->reject();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"Document Information closed with OK and nothing typed",
         [&] {
             item("RVMENU_FILE_DOCUMENT_INFO")->trigger();
             ASSERT_NE(window->panelActions().documentInfoSheet(), nullptr);
             window->panelActions().documentInfoSheet()->accept();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"Fit Map", [&] { item("ID_AXON_ZOOM_ZOOM_FIT_MAP")->trigger(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        DrawingStops(window->activeSheetView());
        window->updateUI_();
        EXPECT_FALSE(opened->isDocumentEdited());
        EXPECT_FALSE(window->window()->isWindowModified());
    }
}

TEST_F(RVFrameControllerTest, UndoGoesToTheActiveViewAndWaitsForAPaintToEnd)
{
    RecordingPortal portal;
    frame->undo();
    auto commands = portal.CallsOf(Kind::Command);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, 32814u);
    EXPECT_EQ(commands[0].windowID, view->windowID());

    portal.calls.clear();
    portal.painting = [&](CGraphicsContext*) { frame->redo(); };
    view->canvas()->grab();
    EXPECT_TRUE(portal.CallsOf(Kind::Command).empty());
    QCoreApplication::processEvents();
    commands = portal.CallsOf(Kind::Command);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, 32815u);
}

// The times are taken as the requests and the layouts happen, so a loaded machine that
// stretches the gaps between requests cannot fail the test: every layout comes a whole
// interval after the request before it (a coarse timer may fire up to 5% early), no request
// brings two, and the last brings one.
TEST_F(RVFrameControllerTest, ABurstOfFormattingRequestsFormatsOnceAfterTheLast)
{
    RecordingPortal portal;
    QElapsedTimer clock;
    clock.start();
    std::vector<int64_t> requests;
    struct Layout {
        int64_t at;
        size_t after;  // how many requests came before it
    };
    std::vector<Layout> layouts;
    // The window's idle passes ask the engine other things meanwhile; only layouts count.
    portal.filling = [&](uint64_t id, uint64_t, void*) {
        if (id == PLVFAST_LAYOUT_SHEET)
            layouts.push_back({clock.elapsed(), requests.size()});
    };
    for (int i = 0; i < 3; ++i) {
        requests.push_back(clock.elapsed());
        frame->refreshScheduleFormatting();
        QTest::qWait(RVFrameController::kFormattingMillis / 3);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !layouts.empty() && layouts.back().after == requests.size(); }, 10000));
    for (size_t i = 0; i < layouts.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GT(layouts[i].after, 0u);
        // Less one millisecond: the clock's whole milliseconds and the timer's may round apart.
        EXPECT_GE(layouts[i].at - requests[layouts[i].after - 1], RVFrameController::kFormattingMillis * 95 / 100 - 1)
            << "too soon after a request";
        EXPECT_TRUE(i == 0 || layouts[i].after != layouts[i - 1].after) << "one request formatted twice";
    }
    for (const auto& call : portal.CallsOf(Kind::FastCall))
        if (call.id == PLVFAST_LAYOUT_SHEET) {
            EXPECT_EQ(call.windowID, document->activeSheet()->identifier());
        }
}

TEST_F(RVFrameControllerTest, ACancelledQuitLeavesEveryWindowRefreshing)
{
    document->updateChangeCount();
    world.dialogs.saveAnswers = {PlvDialogRunner::SaveAnswer::Cancel};
    EXPECT_FALSE(world.controller->terminate());
    EXPECT_EQ(world.dialogs.asked, QStringList{"Untitled"});
    EXPECT_FALSE(world.controller->isTerminating());
    uint8_t terminating = 1;
    world.controller->app()->callback(PLV_FRAMEAPI_IS_TERMINATING, &terminating, 0);
    EXPECT_EQ(terminating, 0) << "the engine hears the application goes on";
    frame->window()->setWindowModified(false);
    frame->updateUI_();
    EXPECT_TRUE(frame->window()->isWindowModified()) << "the window still refreshes";
    EXPECT_EQ(world.controller->documents().size(), 1u);
}

TEST_F(RVFrameControllerTest, TheActiveWindowShowsAChangeOnceTheEventsAreDone)
{
    frame->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->window()));
    PlvWaitQueuedCalls();
    EXPECT_FALSE(frame->window()->isWindowModified());
    document->updateChangeCount();
    EXPECT_FALSE(frame->window()->isWindowModified()) << "not during the event";
    // A loop that waits for events, as the application's does.
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(frame->window()->isWindowModified());
}

TEST_F(RVFrameControllerTest, ClosingTheLastWindowEndsTheApplicationWithStatusZero)
{
    QTimer::singleShot(0, frame->window(), [this] { frame->window()->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(world.controller->documents().empty());
    EXPECT_TRUE(world.dialogs.asked.isEmpty()) << "an untouched new map closes without asking";
}

TEST_F(RVFrameControllerTest, ChoosingATabSelectsItsSheetInTheEngineAndShowsItsView)
{
    const QString path = world.PathOf(QStringLiteral("two.qdm"));
    ASSERT_TRUE(AppWorld::MakeBook(path, {QStringLiteral("One"), QStringLiteral("Two")}));
    QString error;
    RVDocument* two = world.controller->openDocumentURL(path, error);
    ASSERT_NE(two, nullptr) << error.toStdString();
    QCoreApplication::processEvents();
    ASSERT_EQ(two->sheets().size(), 2u);
    RVSheet* second = two->sheets()[1].get();
    RVFrameController* window = two->frameController();

    window->tabBar()->setCurrentIndex(1);
    EXPECT_EQ(two->activeSheet(), second);
    uint32_t selected = 0;
    ASSERT_EQ(PlvNotifySelectedSheet(two->bookID(), nullptr, &selected), 0);
    EXPECT_EQ(selected, second->identifier()) << "the engine's book follows the tab";
    EXPECT_TRUE(second->sheetView()->isVisibleTo(window->window()));
    EXPECT_FALSE(two->sheets()[0]->sheetView()->isVisibleTo(window->window()));

    RecordingPortal portal;
    EXPECT_EQ(window->dispatchWidgetCommand(PLVNOTIFY_SELECT_SHEET, 0, 999999), 0x8000400D)
        << "no view of such a sheet";
    portal.calls.clear();
    EXPECT_EQ(window->dispatchWidgetCommand(PLVNOTIFY_SELECT_SHEET, 0, second->identifier()), 0);
    ASSERT_EQ(portal.calls.size(), 3u);
    EXPECT_EQ(portal.calls[0].kind, Kind::Notify);
    EXPECT_EQ(portal.calls[0].id, 0x22008u);
    EXPECT_EQ(portal.calls[1].kind, Kind::ParamInitialize);
    EXPECT_EQ(portal.calls[1].id, 32773u) << "the background's panel reads the sheet shown";
    EXPECT_EQ(portal.calls[1].windowID, second->sheetView()->windowID());
    EXPECT_EQ(portal.calls[2].kind, Kind::FastCall);
    EXPECT_EQ(portal.calls[2].id, 0x1200F3u) << "the view becomes the engine's view of pointer interaction";
    EXPECT_EQ(portal.calls[2].windowID, second->sheetView()->windowID());
}

TEST_F(RVFrameControllerTest, AWindowClosedBeforeItsLoadCompletedSelectsItsSheetFirst)
{
    RVDocument* fresh = world.controller->newDocument();
    ASSERT_NE(fresh, nullptr);
    RecordingPortal portal;
    fresh->close();
    std::vector<uint64_t> services;
    for (const auto& call : portal.CallsOf(Kind::Notify))
        services.push_back(call.id);
    EXPECT_EQ(services, (std::vector<uint64_t>{PLVNOTIFY_SELECT_SHEET, PLVNOTIFY_CLOSE_BOOK}))
        << "the sheet is selected before the book closes";
    QCoreApplication::processEvents();
}

// The idle pass is cheap when nothing changed: the title, the file menu and the panels
// are refreshed only when forced, when the engine reports a change, or when the edited
// mark flips.
TEST_F(RVFrameControllerTest, AnIdlePassRefreshesOnlyWhatChanged)
{
    struct Case {
        const char* name;
        bool forced;
        uint8_t engineChanged;
        bool edit;
        bool refreshed;
    };
    const Case cases[] = {
        {"idle, nothing changed", false, 0, false, false},
        {"idle, the engine reports a change", false, 1, false, true},
        {"forced by the engine", true, 0, false, true},
        // Last: a new document cannot be made clean again but by saving it.
        {"idle, the document became edited", false, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPortal portal;
        portal.filling = [&](uint64_t id, uint64_t, void* pointer) {
            if (id == PLVFAST_HANDLERS_CHANGED)
                *static_cast<uint8_t*>(pointer) = c.engineChanged;
        };
        frame->window()->setWindowModified(false);
        frame->window()->setWindowTitle(QStringLiteral("stale"));
        if (c.edit)
            document->updateChangeCount();
        if (c.forced)
            frame->dispatchWidgetCommand(PLV_FRAMEAPI_UPDATE_UI, view->windowID());
        else
            frame->updateFrame();
        const QString shown = frame->windowTitleForDocumentDisplayName(document->title());
        EXPECT_EQ(frame->window()->windowTitle() == shown, c.refreshed);
        EXPECT_EQ(frame->window()->isWindowModified(), c.edit);
        std::vector<uint64_t> cleared;
        for (const auto& call : portal.CallsOf(Kind::FastCall))
            if (call.id == PLVFAST_CLEAR_HANDLERS_CHANGE)
                cleared.push_back(call.windowID);
        EXPECT_EQ(cleared, c.refreshed ? std::vector<uint64_t>{view->windowID()} : std::vector<uint64_t>{});
    }
}

}  // namespace

TEST_F(RVFrameControllerTest, ExportAsPdfWritesEverySheetToTheFileTheSavePanelNames)
{
    const QString path = world.PathOf(QStringLiteral("two.qdm"));
    ASSERT_TRUE(AppWorld::MakeBook(path, {QStringLiteral("One"), QStringLiteral("Two")}));
    QString error;
    RVDocument* two = world.controller->openDocumentURL(path, error);
    ASSERT_NE(two, nullptr) << error.toStdString();
    QCoreApplication::processEvents();
    QAction* exportAction = MenuAction(two->frameController(), QStringLiteral("Export as PD&F..."));
    ASSERT_NE(exportAction, nullptr);

    ScriptedDialogs dialogs;
    const QString pdf = world.PathOf(QStringLiteral("two.pdf"));
    exportAction->trigger();
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "a cancelled panel writes nothing";
    ASSERT_EQ(dialogs.suggestions.size(), 1);
    EXPECT_TRUE(dialogs.suggestions[0].endsWith(QStringLiteral(".pdf")));

    dialogs.paths = {pdf};
    exportAction->trigger();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"),
               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9"), pdf});
    ASSERT_TRUE(info.waitForFinished());
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pages.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << "one page per sheet";
    // Every page on the shared paper.
    const QSize paper = RVPrintOperation::sharedPageLayout(Config::getConfig()->printInfo()).fullRectPoints().size();
    int sized = 0;
    for (QRegularExpressionMatchIterator page =
             QRegularExpression(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)")).globalMatch(pages);
         page.hasNext(); ++sized) {
        const QRegularExpressionMatch size = page.next();
        EXPECT_NEAR(size.captured(1).toDouble(), paper.width(), 1.0);
        EXPECT_NEAR(size.captured(2).toDouble(), paper.height(), 1.0);
    }
    EXPECT_EQ(sized, 2);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

// A new map window fits the screen, a step down and right of the window worked in, or at
// the screen's top or left edge where the step would leave it: left to the window
// manager, it may open partly below the screen.
TEST_F(RVFrameControllerTest, ANewMapWindowOpensOnTheScreenAStepFromTheOneWorkedIn)
{
    ASSERT_TRUE(ActivateWindow(frame->window()));
    RVDocument* next = world.controller->newDocument();
    ASSERT_NE(next, nullptr);
    QWidget* window = next->frameController()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(frame->window()->frameGeometry()));
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    const QRect placed = window->frameGeometry();
    const QPoint step = placed.topLeft() - frame->window()->frameGeometry().topLeft();
    EXPECT_TRUE(step.x() == RVWindowPlacement::kCascadeStep || placed.left() == area.left()) << step.x();
    EXPECT_TRUE(step.y() == RVWindowPlacement::kCascadeStep || placed.top() == area.top()) << step.y();
}

TEST_F(RVFrameControllerTest, TheSheetMoveItemRunsItsPanelOverTheWindowAndAboutStaysBesideIt)
{
    ScriptedDialogs dialogs;
    dialogs.windowKeys = {Qt::Key_Escape};
    for (const char* item : {"&About", "&Move or Copy Sheet..."}) {
        QAction* action = MenuAction(frame, QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
    ASSERT_EQ(dialogs.windows.size(), 1);
    EXPECT_EQ(dialogs.windows[0], QStringLiteral("Move or Copy Sheet"));
    EXPECT_EQ(document->sheets().size(), 1u) << "the cancelled panel copied nothing";
    const RVAboutPanel* about = world.controller->delegate()->aboutPanel();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible()) << "the application's window, not a modal run";
}
