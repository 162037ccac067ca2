// Every item of the map window's menu bar and of the map's context menus, chosen as a
// person chooses it (the menu opened, the item clicked) on a saved map in its window with
// a topic selected: each does what its title says, read back through the engine, the
// files it writes or the windows it opens, or it is disabled there for a reason the row
// names. The menus are read from the window itself, so an enabled item without a row
// fails the sweep. The cases of a suite share one application and one map window (see
// SharedMap), which keeps the sweep's some 150 cases within the run's time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/application/RVSharedMenus.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "app/document/RVUndoManager.h"
#include "app/prefs/RVRecentFiles.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/IKwzParaShape.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/media/RVMPanelController.h"
#include "frame/properties/boundary/RVBoundaryListView.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/panel/RVCollectionViewController.h"
#include "frame/properties/panel/RVPropertyViewController.h"
#include "frame/window/RVFrameActions.h"
#include "frame/window/RVGridLines.h"
#include "frame/window/RVToolbar.h"
#include "frame/window/RVToolbarItem.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/filters/support/PackageParts.h"
#include "tests/support/PlvTempFolder.h"
#include "tests/support/qt/PlvKeepsStill.h"
#include "tests/support/qt/PlvWaitUntil.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

using namespace MapOnScreen;

constexpr int kSweepWidth = 1000;
constexpr int kSweepHeight = 700;
constexpr uint64_t kCollapseTopic = 33307;
constexpr uint64_t kGrowMapRight = 34050;
// How long a step of the sweep is given to settle where no state can be waited for.
constexpr int kStepMillis = RVFrameController::kFormattingMillis * 2;

const std::vector<std::wstring> kWood{L"Wood>Alder", L"Wood>Birch", L"Birch>Cone"};

// The title a person reads: without the mnemonic's ampersand.
QString Plain(QString title)
{
    return title.remove(QLatin1Char('&'));
}

// An item of the menus and the menus to open, from the outermost, to reach it.
struct Reach {
    QList<QMenu*> menus;
    QAction* item = nullptr;
};

// One row of the sweep: the item's path of titles ("Edit/Paste"; the context menus are
// "Topic/..." for a right click on the selected topic and "Canvas/..." for one on the
// empty map), the situation the item is chosen in, and what it does there; or, for an
// item disabled there, why.
class MenuSweep;
struct Row {
    const char* path;
    const char* situation;
    std::function<void(MenuSweep&)> prepare;
    std::function<void(MenuSweep&)> check;
    const char* disabledBecause = nullptr;
};

// The application and the map's window, shared by the cases of a suite: a window opened
// for each of some 150 cases would take most of the sweep's time. Each case gets the map
// back as it was opened: through the document's history where undo restores it, and read
// again from a fresh file where it cannot (a window closed, the map saved, reverted or
// read into new views).
struct SharedMap {
    std::unique_ptr<AppWorld> world;
    QPointer<RVSheetView> view;
    // Alder's alignment as the map opens, which the alignment items change.
    uint32_t openedAlignment = 0;
    // The map's theme colour set as it opens, which the theme colour items change.
    int32_t openedTheme = -1;
};

// The theme colour set of the view's map; -1 when the engine does not answer.
int32_t ThemeIndexOf(const RVSheetView* view)
{
    int32_t index = -1;
    PortalManager::onFastCall(PLVFAST_THEME_COLOR_INDEX, view->windowID(), 0, &index);
    return index;
}

SharedMap& Shared()
{
    static SharedMap shared;
    return shared;
}

class MenuSweepBase : public PlvXServerTest {
public:
    static void SetUpTestSuite() { Shared().world = std::make_unique<AppWorld>(); }
    static void TearDownTestSuite()
    {
        if (Shared().world == nullptr)
            return;
        for (RVDocument* document : std::vector<RVDocument*>(Shared().world->controller->documents()))
            document->close();
        // The panels are the application's, shared by every window: none stays up for the
        // next suite.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                widget->hide();
        Shared().world.reset();
    }

    void SetUp() override
    {
        PlvXServerTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(world.started);
        // The server's pointer, where an earlier test left it, would hover over the
        // window's topics: it waits in the screen's far corner. A move to where it already
        // is would wait for a motion that never comes.
        const QPoint corner = QGuiApplication::primaryScreen()->geometry().bottomRight();
        if (QCursor::pos() != corner) {
            ASSERT_TRUE(XDo({"mousemove", "--sync", QString::number(corner.x()), QString::number(corner.y())}, 0));
        }
        QGuiApplication::clipboard()->clear();
        if (Config* config = Config::getConfig())
            RVRecentFiles(config->preferences()).clear();
        GiveTheMapBack();
        if (HasFatalFailure())
            return;
        view = Shared().view;
        if (Selected(view) != std::vector<std::wstring>{L"Alder"}) {
            ASSERT_TRUE(Select(L"Alder"));
        }
        // The grid is the user's setting, which an earlier test may have changed.
        if (RVGridLines::isShown())
            RVGridLines::toggle();
        // The program makes the colour panel as it starts.
        RVColorPanel::loadCustomizedColorPanel();
        // So is whether the property panel shows.
        if (!Frame()->propertyViewController()->isPropertyVisible())
            Frame()->frameActions().togglePropertyContainer();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Frame()->propertyViewController()->isPropertyVisible(); }));
        CloseModalsAsTheyShow();
    }

    void TearDown() override
    {
        closer.stop();
        if (QApplication::activePopupWidget() != nullptr)
            CloseMenus();
        for (int i = 0; i < 5 && QApplication::activeModalWidget() != nullptr; ++i)
            QApplication::activeModalWidget()->close();
        for (RVDocument* document : std::vector<RVDocument*>(world.controller->documents()))
            if (document != Document())
                document->close();
        // The panels and item pop-ups are the application's: none stays up for the next
        // case; the map's window does.
        QWidget* window = Shared().view != nullptr ? Shared().view->window() : nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget != window)
                widget->hide();
        // Without the application's run loop it would go only after the application.
        RVMPanelController::cleanupSharedPanelController();
        PlvXServerTest::TearDown();
    }

    // The map as it was opened, with nothing done to it: the document's history undone
    // where that restores it, otherwise the map's file written again and opened afresh.
    void GiveTheMapBack()
    {
        ForgetAnswers(world.dialogs);
        // A quit that closed every window leaves the application running in the test.
        world.controller->setTerminating(false);
        RVSheetView* shown = Shared().view;
        RVDocument* document = Document();
        bool reusable = shown != nullptr && document != nullptr && document->frameController() != nullptr &&
                        document->frameController()->activeSheetView() == shown && document->sheets().size() == 1 &&
                        !document->frameController()->isFullScreen() && !shown->isShowTextInputBox();
        if (reusable) {
            UndoEverything(*document);
            // The topics move with the zoom once the view has applied it.
            if (shown->zoomScale() != 1.0) {
                shown->setZoomScale(1.0);
                DrawingStops(shown);
            }
            view = shown;
            reusable = Intact();
        }
        if (!reusable)
            Reopen();
        else if (QApplication::activeWindow() != shown->window()) {
            shown->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(shown->window()));
        }
    }
    // The scripted answers and what the dialogs saw, as a case before left them.
    static void ForgetAnswers(ScriptedDialogs& dialogs)
    {
        dialogs.paths.clear();
        dialogs.panelFilters.clear();
        dialogs.pathLists.clear();
        dialogs.secrets.clear();
        dialogs.saveAnswers.clear();
        dialogs.asked.clear();
        dialogs.suggestions.clear();
        dialogs.secretQuestions.clear();
        dialogs.errors.clear();
        dialogs.alertKeys.clear();
        dialogs.windowKeys.clear();
        dialogs.windows.clear();
        dialogs.alerts.clear();
        dialogs.whenShown = nullptr;
    }
    // Waits until the view has drawn nothing more over a step's time: the window's
    // formatting and painting after a change are done.
    // An item may close the window meanwhile: a view gone draws nothing more.
    static void DrawingStops(RVSheetView* shown)
    {
        const QPointer<RVSheetView> alive(shown);
        static_cast<void>(
            PlvKeepsStill([alive] { return alive != nullptr ? alive->canvas()->drawnArea() : int64_t{-1}; },
                          kStepMillis, kPatienceMillis));
    }
    static void UndoEverything(RVDocument& document)
    {
        RVUndoManager* history = document.undoManager();
        // An undo asked while a paint runs waits for it: the loop turns until the history
        // is empty, each further ask answered by an empty history with nothing.
        int asked = 0;
        for (; history != nullptr && history->canUndo() && asked < 100; ++asked) {
            history->undo();
            QCoreApplication::processEvents();
        }
        // The map laid out again after the undos; a map with nothing undone has nothing to
        // lay out.
        if (asked > 0 && document.frameController() != nullptr)
            DrawingStops(document.frameController()->activeSheetView());
    }
    // Nothing of what the items do is left on the map.
    bool Intact() const
    {
        if (Tree(view) != kWood || Collapsed(L"Birch") || Collapsed(L"Alder") || KindCount(L"Wood", 1) != 0)
            return false;
        for (uint32_t kind : {PLVCTRLID_RELATIONSHIP, PLVCTRLID_BOUNDARY, PLVCTRLID_NOTE, PLVCTRLID_HYPERLINK,
                              PLVCTRLID_ATTACHMENT, PLVCTRLID_PICTURE})
            if (SomaCount(L"Alder", kind) != 0)
                return false;
        return AlignmentOf(L"Alder") == Shared().openedAlignment && ThemeIndexOf(view) == Shared().openedTheme;
    }
    void Reopen()
    {
        for (RVDocument* document : std::vector<RVDocument*>(world.controller->documents()))
            document->close();
        Shared().view = nullptr;
        ASSERT_TRUE(MakeMap(world, path, L"Wood", {L"Wood>Alder", L"Wood>Birch", L"Birch>Cone"}));
        Shared().view = OpenMap(world, path, kSweepWidth, kSweepHeight);
        ASSERT_NE(Shared().view, nullptr);
        view = Shared().view;
        Shared().openedAlignment = AlignmentOf(L"Alder");
        Shared().openedTheme = ThemeIndexOf(view);
    }
    // A map with no history to undo or redo and nothing to save, for the items that
    // answer to that: the map opened afresh when the sweep's history is left on it.
    void Untouched()
    {
        RVUndoManager* history = Document()->undoManager();
        if (history->canUndo() || history->canRedo() || Document()->isDocumentEdited()) {
            Reopen();
            ASSERT_TRUE(Select(L"Alder"));
        }
    }

    RVDocument* Document() const { return world.controller->documentFromPath(path); }
    RVFrameController* Frame() const { return Document()->frameController(); }
    IPlvMarker* Marker() const { return MarkerOf(view); }
    CPlvNeuron* Topic(const wchar_t* title) const { return Titled(view, title); }

    // Makes the topic the only one selected, as a click on it does.
    bool Select(const wchar_t* title) const
    {
        CPlvNeuron* topic = Topic(title);
        if (topic == nullptr)
            return false;
        Marker()->_GetRange()->_CancelSelection();
        const bool selected = Marker()->_GetRange()->_SelectNeuron(false, topic);
        PlvWaitQueuedCalls();
        return selected;
    }
    // Runs an engine command on the map as the window runs its items.
    void RunCommand(uint64_t axonID) const
    {
        Frame()->axonTable().openAxon(axonID);
        DrawingStops(view);
    }

    // Each menu of the window and the context menus, by its title, with its validation run
    // as it opens; walked for every item.
    void Walk(QMenu* menu, const QString& prefix, QList<QMenu*> menus,
              const std::function<void(const QString&, const Reach&)>& visit) const
    {
        menus.append(menu);
        Q_EMIT menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString itemPath = prefix + QLatin1Char('/') + Plain(action->text());
            if (action->menu() != nullptr)
                Walk(action->menu(), itemPath, menus, visit);
            else
                visit(itemPath, Reach{menus, action});
        }
        Q_EMIT menu->aboutToHide();
    }
    void WalkAll(const std::function<void(const QString&, const Reach&)>& visit) const
    {
        for (QAction* title : MenuBar()->actions())
            Walk(title->menu(), Plain(title->text()), {}, visit);
        RVSharedMenus* shared = world.controller->sharedMenus();
        Walk(&shared->sharedTopicMenu(), QStringLiteral("Topic"), {}, visit);
        Walk(&shared->sharedDocumentAreaMenu(), QStringLiteral("Canvas"), {}, visit);
    }
    std::optional<Reach> Find(const QString& itemPath) const
    {
        std::optional<Reach> found;
        WalkAll([&](const QString& at, const Reach& reach) {
            if (at == itemPath)
                found = reach;
        });
        return found;
    }
    QMenuBar* MenuBar() const { return qobject_cast<QMainWindow*>(view->window())->menuBar(); }

    // A point of the map with nothing on it, on the canvas.
    QPoint EmptyCanvasPoint() const { return view->canvas()->mapFrom(view->viewport(), QPoint(20, 20)); }
    QPoint OnCanvas(const wchar_t* title) const
    {
        const std::optional<QPoint> centre = ScreenCentre(view, Topic(title));
        return centre ? view->canvas()->mapFromGlobal(*centre) : QPoint();
    }
    void ClickCanvas(QPoint at) const
    {
        QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, at);
        DrawingStops(view);
    }

    // Opens the outermost menu of the path as a person does: the title on the menu bar
    // clicked, or the map right-clicked on the selected topic or on empty map.
    bool OpenOutermost(const QString& itemPath, QMenu* menu) const
    {
        if (itemPath.startsWith(QLatin1String("Topic/")) || itemPath.startsWith(QLatin1String("Canvas/"))) {
            const std::vector<std::wstring> selected = Selected(view);
            const bool onTopic = itemPath.startsWith(QLatin1String("Topic/"));
            if (onTopic && selected.empty())
                return false;
            const QPoint at = onTopic ? OnCanvas(selected.front().c_str()) : EmptyCanvasPoint();
            QTest::mouseClick(view->canvas(), Qt::RightButton, {}, at);
        } else {
            QTest::mouseClick(MenuBar(), Qt::LeftButton, {}, MenuBar()->actionGeometry(menu->menuAction()).center());
        }
        return QTest::qWaitFor([menu] { return menu->isVisible(); }, kPatienceMillis);
    }
    // Opens the menus down to the item; false when one did not open.
    bool OpenTo(const QString& itemPath, const Reach& reach) const
    {
        if (!OpenOutermost(itemPath, reach.menus.front()))
            return false;
        for (qsizetype i = 1; i < reach.menus.size(); ++i) {
            QMenu* outer = reach.menus[i - 1];
            QMenu* inner = reach.menus[i];
            QTest::mouseClick(outer, Qt::LeftButton, {}, outer->actionGeometry(inner->menuAction()).center());
            if (!QTest::qWaitFor([inner] { return inner->isVisible(); }, kPatienceMillis))
                return false;
        }
        return true;
    }
    static void CloseMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        PlvWaitUntil([] { return QApplication::activePopupWidget() == nullptr; }, kPatienceMillis);
    }
    // The item by its title in an open menu: a menu that builds its items as it opens
    // has new ones each time.
    static QAction* ItemIn(QMenu* menu, const QString& itemPath)
    {
        const QString title = itemPath.section(QLatin1Char('/'), -1);
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && Plain(action->text()) == title)
                return action;
        return nullptr;
    }
    // Opens the menus down to the item and answers the item in its open menu; no item
    // when they did not open.
    Reach Reached(const QString& itemPath) const
    {
        std::optional<Reach> reach = Find(itemPath);
        if (!reach) {
            ADD_FAILURE() << itemPath.toStdString() << " is in no menu";
            return {};
        }
        reach->item = OpenTo(itemPath, *reach) ? ItemIn(reach->menus.back(), itemPath) : nullptr;
        if (reach->item == nullptr) {
            ADD_FAILURE() << "the menus to " << itemPath.toStdString() << " did not open";
            CloseMenus();
        }
        return *reach;
    }
    // Chooses the item as a person does; false when it could not be reached or was
    // disabled.
    bool Choose(const QString& itemPath) const
    {
        const Reach reach = Reached(itemPath);
        if (reach.item == nullptr)
            return false;
        if (!reach.item->isEnabled()) {
            CloseMenus();
            return false;
        }
        QMenu* menu = reach.menus.back();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(reach.item).center());
        // The chosen item closes its menus; the map takes the pointer again once they are gone.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, kPatienceMillis));
        DrawingStops(view);
        return true;
    }
    // The item's state while its menu is open: whether it is enabled, and checked.
    std::pair<bool, bool> StateOf(const QString& itemPath) const
    {
        const Reach reach = Reached(itemPath);
        if (reach.item == nullptr)
            return {false, false};
        const std::pair<bool, bool> state{reach.item->isEnabled(), reach.item->isChecked()};
        CloseMenus();
        return state;
    }

    // A top-level window of the class shows, now or within the patience.
    static bool Shows(const char* className)
    {
        return QTest::qWaitFor(
            [className] {
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (widget->isVisible() && widget->inherits(className))
                        return true;
                return false;
            },
            kPatienceMillis);
    }
    // A modal window of the class was shown (and closed again by the test).
    bool ShowedModal(const char* className) const
    {
        return QTest::qWaitFor([&] { return modals.contains(QString::fromLatin1(className)); }, kPatienceMillis);
    }
    // Item pop-ups are shown as the map's own windows: the shown one's content class.
    static bool ShowsPopUp(const char* contentClass)
    {
        return QTest::qWaitFor(
            [contentClass] {
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (widget->isVisible() && widget->inherits("RVPopover"))
                        for (QWidget* content : widget->findChildren<QWidget*>())
                            if (content->inherits(contentClass))
                                return true;
                return false;
            },
            kPatienceMillis);
    }

    int SomaCount(const wchar_t* title, uint32_t kind) const
    {
        CPlvNeuron* topic = Topic(title);
        return topic != nullptr ? topic->_GetSomaCount(kind) : -1;
    }
    bool Collapsed(const wchar_t* title) const
    {
        CPlvNeuron* topic = Topic(title);
        return topic != nullptr && topic->_GetCollapse();
    }
    // A character format item of the selection's text, as the engine reads it.
    int64_t CharItem(uint64_t item) const
    {
        int64_t value = 0;
        if (PlvFailed(PortalManager::onFastCall(PLVFAST_CHAR_SHAPE_ITEM, view->windowID(), item, &value)))
            return -1;
        return value;
    }
    // The alignment of the title's first paragraph: 0 justified, 1 left, 2 right, 3 centred.
    uint32_t AlignmentOf(const wchar_t* title) const
    {
        CPlvNeuron* topic = Topic(title);
        CKwzPara* para = topic != nullptr ? topic->_GetMainTextList()->_GetHeadPara() : nullptr;
        const IKwzParaShape* shape = para != nullptr ? para->_GetParaShape() : nullptr;
        return shape != nullptr ? shape->_GetAlignType() : 99;
    }
    uint32_t SelectionCount() const
    {
        uint32_t count = 0;
        if (PlvFailed(PortalManager::onFastCall(PLVFAST_SEL_COUNT, view->windowID(), 0, &count)))
            return 0;
        return count;
    }
    // The topics of a kind (1 floating, 2 callout) under the parent.
    int KindCount(const wchar_t* parent, uint32_t kind) const
    {
        int count = 0;
        CPlvNeuron* topic = Topic(parent);
        CPlvRootNerve* map = Marker()->_GetRootNerve();
        for (CPlvNeuron* each = map->_GetHeadNeuron(); each != nullptr; each = map->_GetNextNeuron(each, 0, true))
            count += topic != nullptr && each->_GetParentNeuron() == topic && each->_GetKindNeuron() == kind ? 1 : 0;
        return count;
    }
    // The open map of another document, by a title of its map.
    static bool AnyMapHolds(AppWorld& world, const wchar_t* title)
    {
        return QTest::qWaitFor(
            [&] {
                for (RVDocument* document : world.controller->documents()) {
                    RVSheetView* other = document->frameController() != nullptr
                                             ? document->frameController()->activeSheetView()
                                             : nullptr;
                    if (other != nullptr && Titled(other, title) != nullptr)
                        return true;
                }
                return false;
            },
            kPatienceMillis);
    }
    static QByteArray Bytes(const QString& file)
    {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }
    // The file comes to exist with content that starts so.
    static bool Written(const QString& file, const QByteArray& start = {})
    {
        return QTest::qWaitFor([&] { return Bytes(file).size() > 0 && Bytes(file).startsWith(start); }, 10000);
    }

    // A modal window the item opens is noted and closed, as a person would dismiss it.
    void CloseModalsAsTheyShow()
    {
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            modals.append(QString::fromLatin1(modal->metaObject()->className()));
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        closer.start(50);
    }

    AppWorld& world = *Shared().world;
    QString path = world.PathOf(QStringLiteral("wood.qdm"));
    RVSheetView* view = nullptr;
    QTimer closer;
    QStringList modals;
};

class MenuSweep : public MenuSweepBase, public testing::WithParamInterface<Row> {
protected:
    void RunRow();
};

// The rows whose item answers to an empty clipboard: a suite of their own, with an
// application of its own, as the engine keeps what the other rows copied for as long
// as it runs.
class MenuSweepOnEmptyClipboard : public MenuSweep {};

TEST_P(MenuSweep, TheItemDoesWhatItsTitleSays)
{
    RunRow();
}

TEST_P(MenuSweepOnEmptyClipboard, TheItemIsDisabled)
{
    RunRow();
}

void MenuSweep::RunRow()
{
    const Row& row = GetParam();
    SCOPED_TRACE(std::string(row.path) + " with " + row.situation);
    if (row.prepare)
        row.prepare(*this);
    if (HasFatalFailure() || HasFailure())
        return;
    const QString itemPath = QString::fromLatin1(row.path);
    if (row.disabledBecause != nullptr) {
        EXPECT_FALSE(StateOf(itemPath).first) << "disabled: " << row.disabledBecause;
        return;
    }
    ASSERT_TRUE(Choose(itemPath)) << "the item is enabled";
    row.check(*this);
}

// The rows' pieces.
using Sweep = MenuSweep;

// The map takes the shape, and its window counts it as a change to save.
std::function<void(Sweep&)> TreeBecomes(std::vector<std::wstring> tree)
{
    return [tree](Sweep& s) {
        EXPECT_TRUE(Becomes(s.view, tree)) << "now " << Shown(s.view);
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.Document()->isDocumentEdited(); }, kPatienceMillis))
            << "the map is marked changed";
    };
}
// The map takes the shape it was opened with, and its window has no change to save.
std::function<void(Sweep&)> TreeBecomesAsOpened(std::vector<std::wstring> tree)
{
    return [tree](Sweep& s) {
        ASSERT_TRUE(Becomes(s.view, tree)) << "now " << Shown(s.view);
        EXPECT_FALSE(s.Document()->isDocumentEdited()) << "back at the map as opened";
    };
}
std::function<void(Sweep&)> Untouched()
{
    return [](Sweep& s) { s.Untouched(); };
}
std::function<void(Sweep&)> SelectFirst(const wchar_t* title)
{
    return [title](Sweep& s) { ASSERT_TRUE(s.Select(title)); };
}
std::function<void(Sweep&)> Opens(const char* className)
{
    return [className](Sweep&) { EXPECT_TRUE(Sweep::Shows(className)) << className << " shows"; };
}
// The media panel shows, on the part the item names when it names one.
std::function<void(Sweep&)> OpensMedia(QString identifier = {})
{
    return [identifier](Sweep&) {
        ASSERT_TRUE(Sweep::Shows("RVMPanel"));
        if (!identifier.isEmpty()) {
            EXPECT_EQ(RVMPanelController::sharedPanelController()->selectedIdentifier(), identifier);
        }
    };
}
std::function<void(Sweep&)> OpensModal(const char* className)
{
    return [className](Sweep& s) { EXPECT_TRUE(s.ShowedModal(className)) << className << " was shown"; };
}
std::function<void(Sweep&)> OpensPopUp(const char* contentClass)
{
    return [contentClass](Sweep&) { EXPECT_TRUE(Sweep::ShowsPopUp(contentClass)) << contentClass << " shows"; };
}
std::function<void(Sweep&)> RunsWindow(const char* title)
{
    return [title](Sweep& s) {
        EXPECT_TRUE(s.world.dialogs.windows.contains(QString::fromLatin1(title)))
            << "windows run: " << s.world.dialogs.windows.join(QStringLiteral(", ")).toStdString();
    };
}
std::function<void(Sweep&)> AlderGets(uint32_t kind)
{
    return [kind](Sweep& s) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.SomaCount(L"Alder", kind) > 0; }, kPatienceMillis));
    };
}
// The item's own check mark, read from the engine as its menu opens again.
std::function<void(Sweep&)> BecomesChecked(const char* itemPath)
{
    return [itemPath](Sweep& s) { EXPECT_TRUE(s.StateOf(QString::fromLatin1(itemPath)).second) << "checked"; };
}
std::function<void(Sweep&)> ClipboardText(const char* text)
{
    return [text](Sweep&) { QGuiApplication::clipboard()->setText(QString::fromUtf8(text)); };
}
std::function<void(Sweep&)> CopyAlder()
{
    return [](Sweep& s) {
        ASSERT_TRUE(s.Select(L"Alder"));
        s.RunCommand(PLVAXON_EDIT_COPY);
        ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    };
}
std::function<void(Sweep&)> InsertATopic()
{
    return [](Sweep& s) {
        s.RunCommand(PLVAXON_INSERT_TOPIC);
        ASSERT_TRUE(Becomes(s.view, {L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"}));
    };
}
// The save panel of the export is answered with the name.
std::function<void(Sweep&)> ExportsTo(const char* name)
{
    return [name](Sweep& s) { s.world.dialogs.paths = {s.world.PathOf(QString::fromLatin1(name))}; };
}
std::function<void(Sweep&)> Wrote(const char* name, QByteArray start = {})
{
    return [name, start](Sweep& s) {
        EXPECT_TRUE(Sweep::Written(s.world.PathOf(QString::fromLatin1(name)), start)) << name << " written";
    };
}
// The map's file is rewritten by the item: the file as the situation left it differs
// from the one the item writes, and the document is no longer marked changed.
std::function<void(Sweep&)> SavesTheChange()
{
    return [](Sweep& s) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s.Document()->isDocumentEdited(); }, kPatienceMillis));
        s.Document()->close();
        RVSheetView* reopened = OpenMap(s.world, s.path, kSweepWidth, kSweepHeight);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(Tree(reopened), (std::vector<std::wstring>{L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"}));
    };
}
// The open panel of the import is answered with a file of the type, which opens as a map.
std::function<void(Sweep&)> ImportFile(const char* name, std::function<bool(const QString&)> write)
{
    return [name, write](Sweep& s) {
        const QString file = s.world.PathOf(QString::fromLatin1(name));
        ASSERT_TRUE(write(file));
        s.world.dialogs.paths = {file};
    };
}
bool WriteText(const QString& file, const QByteArray& text)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}
std::function<void(Sweep&)> MapOpensWith(const wchar_t* title)
{
    return [title](Sweep& s) { EXPECT_TRUE(Sweep::AnyMapHolds(s.world, title)) << "a map with the title opened"; };
}
std::function<void(Sweep&)> Collapse(const wchar_t* title)
{
    return [title](Sweep& s) {
        ASSERT_TRUE(s.Select(title));
        s.RunCommand(kCollapseTopic);
        ASSERT_TRUE(s.Collapsed(title));
    };
}
// All main topics grown to the right, for the balancing rows.
void GrowMapRight(Sweep& s)
{
    s.RunCommand(kGrowMapRight);
}

// Balanced: Alder and Birch on either side of Wood.
void MainTopicsOnBothSides(Sweep& s)
{
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const std::optional<QPoint> wood = ScreenCentre(s.view, s.Topic(L"Wood"));
        const std::optional<QPoint> alder = ScreenCentre(s.view, s.Topic(L"Alder"));
        const std::optional<QPoint> birch = ScreenCentre(s.view, s.Topic(L"Birch"));
        return wood && alder && birch && (alder->x() < wood->x()) != (birch->x() < wood->x());
    })) << "the main topics on both sides";
}

std::function<void(Sweep&)> CollapsedBecomes(const wchar_t* title, bool collapsed)
{
    return [title, collapsed](Sweep& s) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.Collapsed(title) == collapsed; }, kPatienceMillis));
    };
}
std::function<void(Sweep&)> SelectionCountBecomes(uint32_t count)
{
    return [count](Sweep& s) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.SelectionCount() == count; }, kPatienceMillis))
            << "selected " << s.SelectionCount();
    };
}
// The pointer mode the item starts ends with clicks on the map: a floating topic where
// the click falls.
std::function<void(Sweep&)> PlacesAFloatingTopic()
{
    return [](Sweep& s) {
        s.ClickCanvas(s.EmptyCanvasPoint() + QPoint(30, 200));
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.KindCount(L"Wood", 1) == 1; }, kPatienceMillis))
            << "now " << Shown(s.view);
    };
}
// The relationship drawing the item starts ends with two clicks on the map, the pointer
// moved to each topic first as a hand moves it: the first topic clicked begins the
// relationship, the second ends it.
std::function<void(Sweep&)> DrawsARelationship()
{
    return [](Sweep& s) {
        for (const wchar_t* title : {L"Alder", L"Birch"}) {
            const QPoint at = s.OnCanvas(title);
            // The drawing takes the topic under the pointer as the pointer moves; a click
            // before the move reached it would find no topic.
            QTest::mouseMove(s.view->canvas(), at);
            s.DrawingStops(s.view);
            s.ClickCanvas(at);
        }
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return s.SomaCount(L"Alder", PLVCTRLID_RELATIONSHIP) == 1; }, kPatienceMillis));
    };
}
std::function<void(Sweep&)> AlignFirst(uint64_t alignment)
{
    return [alignment](Sweep& s) { s.RunCommand(alignment); };
}
// Alder's text takes the alignment, and the item shows the check mark of the current
// alignment as its menu opens again.
std::function<void(Sweep&)> AlignsAlder(uint32_t alignment, const char* itemPath)
{
    return [alignment, itemPath](Sweep& s) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.AlignmentOf(L"Alder") == alignment; }, kPatienceMillis))
            << "aligned " << s.AlignmentOf(L"Alder");
        EXPECT_TRUE(s.StateOf(QString::fromLatin1(itemPath)).second) << "checked";
    };
}
std::function<void(Sweep&)> Then(std::function<void(Sweep&)> first, std::function<void(Sweep&)> second)
{
    return [first, second](Sweep& s) {
        first(s);
        if (!testing::Test::HasFatalFailure())
            second(s);
    };
}

const char* const kEmptyClipboard = "the clipboard holds nothing to paste";

std::vector<Row> MakeRows()
{
    std::vector<Row> rows = {
        // File
        {"File/New", "a map open", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.world.controller->documents().size() == 2; })); }},
        {"File/Open...", "another map chosen in the panel",
         [](Sweep& s) {
             const QString other = s.world.PathOf(QStringLiteral("other.qdm"));
             ASSERT_TRUE(MakeMap(s.world, other, L"Other", {L"Other>Pine"}));
             ASSERT_TRUE(s.Select(L"Alder"));
             s.world.dialogs.paths = {other};
         },
         MapOpensWith(L"Pine")},
        {"File/Open Recent/other.qdm", "another map opened before",
         [](Sweep& s) {
             const QString other = s.world.PathOf(QStringLiteral("other.qdm"));
             ASSERT_TRUE(MakeMap(s.world, other, L"Other", {L"Other>Pine"}));
             RVSheetView* opened = OpenMap(s.world, other, kSweepWidth, kSweepHeight);
             ASSERT_NE(opened, nullptr);
             s.world.controller->documentFromPath(other)->close();
             s.view->window()->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(s.view->window()));
         },
         MapOpensWith(L"Pine")},
        {"File/Open Recent/Clear Menu", "a map opened",
         [](Sweep& s) { RVRecentFiles(Config::getConfig()->preferences()).noteFile(s.path); },
         [](Sweep&) { EXPECT_TRUE(RVRecentFiles(Config::getConfig()->preferences()).files().isEmpty()); }},
        {"File/Save", "a topic added", InsertATopic(), SavesTheChange()},
        {"File/Save As...", "a new name chosen",
         [](Sweep& s) { s.world.dialogs.paths = {s.world.PathOf(QStringLiteral("copy.qdm"))}; },
         Then(Wrote("copy.qdm"),
              [](Sweep& s) {
                  EXPECT_EQ(s.world.controller->currentDocument()->fileURL(), s.world.PathOf(QStringLiteral("copy.qdm")));
              })},
        {"File/Revert to Saved", "a topic added",
         Then(InsertATopic(), [](Sweep& s) { s.world.dialogs.alertKeys = {Qt::Key_Return}; }),
         [](Sweep& s) {
             // The map read again from its file has views of its own.
             EXPECT_TRUE(QTest::qWaitFor([&] { return Tree(s.Frame()->activeSheetView()) == kWood; }));
         }},
        {"File/Revert to Saved", "a map without changes", Untouched(), nullptr,
         "the map is as its file holds it"},
        {"File/Save All", "a topic added", InsertATopic(), SavesTheChange()},
        {"File/Import/MindManager Map...", "a MindManager map chosen",
         ImportFile("plan.mmap",
                    [](const QString& file) {
                        return PackParts(file.toStdWString(),
                                         {{L"Document.xml",
                                           "<ap:Map xmlns:ap=\"urn:test:map\"><ap:OneTopic><ap:Topic>"
                                           "<ap:SubTopics><ap:Topic><ap:Text PlainText=\"Budget\"/></ap:Topic>"
                                           "</ap:SubTopics><ap:Text PlainText=\"Plan\"/></ap:Topic></ap:OneTopic>"
                                           "</ap:Map>"}});
                    }),
         MapOpensWith(L"Budget")},
        {"File/Import/XMind Map...", "an XMind map chosen",
         ImportFile("plan.xmind",
                    [](const QString& file) {
                        return PackParts(file.toStdWString(),
                                         {{L"content.xml",
                                           "<xmap-content><sheet id=\"s\"><topic id=\"c\"><title>Plan</title>"
                                           "<children><topics type=\"attached\"><topic id=\"a\"><title>Budget</title>"
                                           "</topic></topics></children></topic></sheet></xmap-content>"}});
                    }),
         MapOpensWith(L"Budget")},
        {"File/Import/FreeMind Map...", "a FreeMind map chosen",
         ImportFile("plan.mm",
                    [](const QString& file) {
                        return WriteText(file, "<map version=\"1.0.1\"><node TEXT=\"Plan\"><node TEXT=\"Budget\"/>"
                                               "</node></map>");
                    }),
         MapOpensWith(L"Budget")},
        {"File/Import/Text...", "a text file chosen",
         ImportFile("plan.txt", [](const QString& file) { return WriteText(file, "Plan\n\tBudget\n"); }),
         MapOpensWith(L"Budget")},
        {"File/Export/PNG Picture...", "a file name chosen", ExportsTo("wood.png"), Wrote("wood.png", "\x89PNG")},
        {"File/Export/JPEG Picture...", "a file name chosen", ExportsTo("wood.jpg"), Wrote("wood.jpg", "\xFF\xD8")},
        {"File/Export/BMP Picture...", "a file name chosen", ExportsTo("wood.bmp"), Wrote("wood.bmp", "BM")},
        {"File/Export/GIF Picture...", "a file name chosen", ExportsTo("wood.gif"), Wrote("wood.gif", "GIF")},
        {"File/Export/TIFF Picture of Every Sheet...", "a file name chosen", ExportsTo("wood.tiff"),
         Wrote("wood.tiff", "II")},
        {"File/Export/Text...", "a file name chosen", ExportsTo("wood.txt"),
         [](Sweep& s) {
             const QString file = s.world.PathOf(QStringLiteral("wood.txt"));
             ASSERT_TRUE(Sweep::Written(file));
             EXPECT_TRUE(QString::fromUtf8(Sweep::Bytes(file)).contains(QStringLiteral("Cone")));
         }},
        {"File/Document Information...", "a map open", nullptr, OpensModal("RVDocumentInfoSheet")},
        {"File/Export as PDF...", "a file name chosen", ExportsTo("wood.pdf"), Wrote("wood.pdf", "%PDF")},
        {"File/Print...", "a map open", [](Sweep& s) { s.world.dialogs.windowKeys = {Qt::Key_Escape}; },
         RunsWindow("Print")},
        {"File/Print Preview...", "a map open", [](Sweep& s) { s.world.dialogs.windowKeys = {Qt::Key_Escape}; },
         RunsWindow("Print Preview")},
        {"File/Close", "a map without changes", Untouched(),
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.Document() == nullptr; })); }},
        {"File/Quit", "a map without changes", Untouched(),
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.world.controller->documents().empty(); })); }},

        // Edit
        {"Edit/Undo", "a fresh map", Untouched(), nullptr, "nothing has been done to undo"},
        {"Edit/Undo", "a topic added", InsertATopic(), TreeBecomesAsOpened(kWood)},
        {"Edit/Redo", "a fresh map", Untouched(), nullptr, "nothing has been undone"},
        {"Edit/Redo", "a topic added and undone",
         Then(InsertATopic(),
              [](Sweep& s) {
                  s.Document()->undoManager()->undo();
                  ASSERT_TRUE(Becomes(s.view, kWood));
              }),
         TreeBecomes({L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"})},
        {"Edit/Cut", "Alder selected", nullptr,
         Then(TreeBecomes({L"Wood>Birch", L"Birch>Cone"}),
              [](Sweep&) { EXPECT_NE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList()); })},
        {"Edit/Copy", "Alder selected", nullptr,
         [](Sweep& s) {
             EXPECT_EQ(Tree(s.view), kWood);
             EXPECT_NE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList());
         }},
        {"Edit/Paste", "Alder copied", CopyAlder(),
         TreeBecomes({L"Wood>Alder", L"Alder>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Edit/Delete", "Alder selected", nullptr, TreeBecomes({L"Wood>Birch", L"Birch>Cone"})},
        {"Edit/Select All", "Alder selected", nullptr, SelectionCountBecomes(4)},
        {"Edit/Select Siblings", "Alder selected", nullptr, SelectionCountBecomes(2)},
        {"Edit/Select Descendants", "Birch selected", SelectFirst(L"Birch"),
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return Selected(s.view) == std::vector<std::wstring>{L"Cone"}; })); }},
        {"Edit/Invert Selection", "Alder selected", nullptr, SelectionCountBecomes(3)},
        {"Edit/Find...", "Alder selected", nullptr, Opens("RVFindPanel")},
        {"Edit/Find Next", "nothing searched yet", nullptr, nullptr, "there is nothing to find again"},
        {"Edit/Sort...", "Birch selected", SelectFirst(L"Birch"), OpensModal("RVSortPanel")},
        {"Edit/Move or Copy Sheet...", "a map open", [](Sweep& s) { s.world.dialogs.windowKeys = {Qt::Key_Escape}; },
         RunsWindow("Move or Copy Sheet")},
        {"Edit/Preferences...", "a map open", nullptr, Opens("RVPreferenceWindow")},

        // Insert
        {"Insert/Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"})},
        {"Insert/Subtopic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Alder>", L"Wood>Birch", L"Birch>Cone"})},
        {"Insert/Topic Before", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L"Wood>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Insert/Parent Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L">Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Insert/Floating Topic", "Alder selected", nullptr, PlacesAFloatingTopic()},
        {"Insert/Callout", "Alder selected", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.KindCount(L"Alder", 2) == 1; })); }},
        {"Insert/Relationship", "Alder selected", nullptr, DrawsARelationship()},
        {"Insert/Note...", "Alder selected", nullptr, OpensPopUp("RVSomaPopNote")},
        {"Insert/Hyperlink...", "Alder selected", nullptr, OpensPopUp("RVSomaPopHyperlink")},
        {"Insert/Attachments...", "a file chosen to attach",
         [](Sweep& s) {
             const QString file = s.world.PathOf(QStringLiteral("notes.txt"));
             ASSERT_TRUE(WriteText(file, "notes"));
             s.world.dialogs.pathLists = {{file}};
         },
         Then(AlderGets(PLVCTRLID_ATTACHMENT), OpensPopUp("RVSomaPopAttach"))},

        // Format
        {"Format/Font...", "Alder selected", nullptr, Opens("RVFontPanel")},
        {"Format/Text Colour...", "Alder selected", nullptr, Opens("RVColorPanel")},
        {"Format/Bold", "Alder selected", nullptr, [](Sweep& s) { EXPECT_EQ(s.CharItem(0x402A), 1); }},
        {"Format/Italic", "Alder selected", nullptr, [](Sweep& s) { EXPECT_EQ(s.CharItem(0x402B), 1); }},
        {"Format/Underline", "Alder selected", nullptr, [](Sweep& s) { EXPECT_NE(s.CharItem(0x4036), 0); }},
        {"Format/Strikethrough", "Alder selected", nullptr, [](Sweep& s) { EXPECT_NE(s.CharItem(0x403B), 0); }},
        {"Format/Align Text Left", "Alder centred", AlignFirst(PLVAXON_ALIGNMENT_ALIGN_TEXT_CENTER),
         AlignsAlder(1, "Format/Align Text Left")},
        {"Format/Center Text", "Alder aligned left", AlignFirst(PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT),
         AlignsAlder(3, "Format/Center Text")},
        {"Format/Align Text Right", "Alder aligned left", AlignFirst(PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT),
         AlignsAlder(2, "Format/Align Text Right")},
        {"Format/Justify Text", "Alder aligned left", AlignFirst(PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT),
         AlignsAlder(0, "Format/Justify Text")},

        // View
        {"View/Actual Size", "the map zoomed in", [](Sweep& s) { s.view->setZoomScale(2.0); },
         [](Sweep& s) { EXPECT_DOUBLE_EQ(s.view->zoomScale(), 1.0); }},
        {"View/Fit Map", "the map at actual size", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.view->zoomScale() != 1.0; })); }},
        {"View/Fit Selection", "the map at actual size", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.view->zoomScale() != 1.0; })); }},
        {"View/Collapse Map", "Alder selected", nullptr, CollapsedBecomes(L"Birch", true)},
        {"View/Expand All", "Birch collapsed", Then(Collapse(L"Birch"), SelectFirst(L"Alder")),
         CollapsedBecomes(L"Birch", false)},
        {"View/Collapse Topic", "Birch selected", SelectFirst(L"Birch"), CollapsedBecomes(L"Birch", true)},
        {"View/Expand One Level", "Birch collapsed and selected", Collapse(L"Birch"),
         CollapsedBecomes(L"Birch", false)},
        {"View/Balance Map", "all main topics on one side",
         GrowMapRight, MainTopicsOnBothSides},

        // Window
        {"Window/Hide Property Panel", "the panel shown", nullptr,
         [](Sweep& s) {
             EXPECT_TRUE(QTest::qWaitFor([&] { return !s.Frame()->propertyViewController()->isPropertyVisible(); }));
         }},
        {"Window/Enter Full Screen", "a window", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.Frame()->isFullScreen(); })); }},
        {"Window/other", "another map's window opened after",
         [](Sweep& s) {
             const QString other = s.world.PathOf(QStringLiteral("other.qdm"));
             ASSERT_TRUE(MakeMap(s.world, other, L"Other", {L"Other>Pine"}));
             ASSERT_NE(OpenMap(s.world, other, kSweepWidth, kSweepHeight), nullptr);
             s.view->window()->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(s.view->window()));
         },
         [](Sweep& s) {
             const RVDocument* other = s.world.controller->documentFromPath(s.world.PathOf(QStringLiteral("other.qdm")));
             ASSERT_NE(other, nullptr);
             EXPECT_TRUE(QTest::qWaitForWindowActive(other->frameController()->window())) << "the other map's window";
         }},

        // Help
        {"Help/Introduction Map", "a map open", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.world.controller->documents().size() == 2; })); }},
        {"Help/Support", "the program's texts", nullptr, nullptr,
         "the program's texts name no address for it"},
        {"Help/Visit the Web Site", "the program's texts", nullptr, nullptr,
         "the program's texts name no address for it"},
        {"Help/Check for Updates...", "a map open", nullptr, Opens("RVUpdateController")},
        {"Help/About", "a map open", nullptr, Opens("RVAboutPanel")},

        // The topic's context menu
        {"Topic/Cut", "Alder selected", nullptr, TreeBecomes({L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Copy", "Alder selected", nullptr,
         [](Sweep&) { EXPECT_NE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList()); }},
        {"Topic/Paste", "Alder copied", CopyAlder(),
         TreeBecomes({L"Wood>Alder", L"Alder>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Paste As/Paste Inside", "Alder copied", CopyAlder(),
         TreeBecomes({L"Wood>Alder", L"Alder>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Paste As/Paste as Hyperlink", "an address copied", ClipboardText("https://example.org/wood"),
         AlderGets(PLVCTRLID_HYPERLINK)},
        {"Topic/Paste As/Paste as Note", "a text copied", ClipboardText("A note"), AlderGets(PLVCTRLID_NOTE)},
        {"Topic/Paste As/Paste as Picture", "a picture copied",
         [](Sweep&) {
             QImage picture(16, 16, QImage::Format_RGB32);
             picture.fill(Qt::magenta);
             QGuiApplication::clipboard()->setImage(picture);
         },
         AlderGets(PLVCTRLID_PICTURE)},
        {"Topic/Paste As/Paste as Callout", "Alder copied", CopyAlder(),
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.KindCount(L"Alder", 2) == 1; })); }},
        {"Topic/Paste As/Paste Lines as Subtopics", "two lines copied", ClipboardText("Ash\nElm"),
         TreeBecomes({L"Wood>Alder", L"Alder>Ash", L"Alder>Elm", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Edit Topic Text", "Alder selected", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.view->isShowTextInputBox(); })); }},
        {"Topic/Delete", "Alder selected", nullptr, TreeBecomes({L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Delete Topic Only", "Birch selected", SelectFirst(L"Birch"),
         TreeBecomes({L"Wood>Alder", L"Wood>Cone"})},
        {"Topic/Font...", "Alder selected", nullptr, Opens("RVFontPanel")},
        {"Topic/Insert/Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Insert/Subtopic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Alder>", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Insert/Topic Before", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L"Wood>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Insert/Parent Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L">Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Topic/Insert/Callout", "Alder selected", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.KindCount(L"Alder", 2) == 1; })); }},
        {"Topic/Insert/Floating Topic", "Alder selected", nullptr, PlacesAFloatingTopic()},
        {"Topic/Insert/Trumpet and Curved", "Alder selected", nullptr, AlderGets(PLVCTRLID_BOUNDARY)},
        {"Topic/Insert/Relationship", "Alder selected", nullptr, DrawsARelationship()},
        {"Topic/Media Browser", "Alder selected", nullptr, OpensMedia()},
        {"Topic/Icon Markers...", "Alder selected", nullptr, OpensMedia(RVMPanelController::kIconMarkerIdentifier)},
        {"Topic/Note...", "Alder selected", nullptr, OpensPopUp("RVSomaPopNote")},
        {"Topic/Hyperlink...", "Alder selected", nullptr, OpensPopUp("RVSomaPopHyperlink")},
        {"Topic/Attachments...", "a file chosen to attach",
         [](Sweep& s) {
             const QString file = s.world.PathOf(QStringLiteral("notes.txt"));
             ASSERT_TRUE(WriteText(file, "notes"));
             s.world.dialogs.pathLists = {{file}};
         },
         Then(AlderGets(PLVCTRLID_ATTACHMENT), OpensPopUp("RVSomaPopAttach"))},

        // The empty map's context menu
        {"Canvas/Main Topic", "a right click on empty map", nullptr,
         TreeBecomes({L"Wood>Alder", L"Wood>Birch", L"Birch>Cone", L"Wood>"})},
        {"Canvas/Floating Topic", "a right click on empty map", nullptr, PlacesAFloatingTopic()},
        {"Canvas/Balance Map", "all main topics on one side",
         GrowMapRight, MainTopicsOnBothSides},
        {"Canvas/Background...", "a right click on empty map", nullptr,
         OpensMedia(RVMPanelController::kBackgroundIdentifier)},
    };
    const struct {
        const char* title;
    } boundaries[] = {{"Trumpet and Straight"},   {"Trumpet and Zigzag"},     {"Trumpet and Scallops"},
                      {"Trumpet and Waves"},      {"Trumpet and Curved"},     {"Polygon and Straight"},
                      {"Polygon and Zigzag"},     {"Polygon and Scallops"},   {"Polygon and Waves"},
                      {"Polygon and Curved"},     {"Rectangle and Straight"}, {"Rectangle and Zigzag"},
                      {"Rectangle and Scallops"}, {"Rectangle and Waves"},    {"Rectangle and Curved"}};
    // The generated paths live as long as the rows.
    static std::deque<std::string> names;
    for (const auto& boundary : boundaries) {
        names.push_back(std::string("Insert/Boundary/") + boundary.title);
        rows.push_back({names.back().c_str(), "Alder selected", nullptr, AlderGets(PLVCTRLID_BOUNDARY)});
    }
    for (const char* direction : {"Automatic", "Map", "Map Right", "Map Left", "Tree Right", "Tree Left", "Class Right",
                                  "Class Left", "Org Chart Down", "Org Chart Up", "Org Chart Split"}) {
        names.push_back(std::string("Format/Growth Direction/") + direction);
        const char* itemPath = names.back().c_str();
        rows.push_back({itemPath, "Alder selected", nullptr, BecomesChecked(itemPath)});
    }
    for (const char* line : {"Bezier", "Straight", "Curved", "Angled"}) {
        names.push_back(std::string("Canvas/Relationship/Relationship Insert ") + line);
        rows.push_back({names.back().c_str(), "a right click on empty map", nullptr, DrawsARelationship()});
    }
    rows.push_back({"View/Show Grid", "the grid hidden", nullptr, [](Sweep&) { EXPECT_TRUE(RVGridLines::isShown()); }});
    return rows;
}

std::vector<Row> MakeEmptyClipboardRows()
{
    std::vector<Row> rows;
    for (const char* itemPath :
         {"Edit/Paste", "Topic/Paste", "Topic/Paste As/Paste Inside", "Topic/Paste As/Paste as Hyperlink",
          "Topic/Paste As/Paste as Note", "Topic/Paste As/Paste as Picture", "Topic/Paste As/Paste as Callout",
          "Topic/Paste As/Paste Lines as Subtopics"})
        rows.push_back({itemPath, "an empty clipboard", nullptr, nullptr, kEmptyClipboard});
    return rows;
}

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = MakeRows();
    return rows;
}

const std::vector<Row>& EmptyClipboardRows()
{
    static const std::vector<Row> rows = MakeEmptyClipboardRows();
    return rows;
}

std::string RowName(const testing::TestParamInfo<Row>& info)
{
    std::string name;
    for (const char* text : {info.param.path, "_with_", info.param.situation})
        for (const char* c = text; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '_')
                name += *c;
            else if (*c == '/')
                name += '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Items, MenuSweep, testing::ValuesIn(Rows()), RowName);
INSTANTIATE_TEST_SUITE_P(Items, MenuSweepOnEmptyClipboard, testing::ValuesIn(EmptyClipboardRows()), RowName);

// Where several recent maps may show, one row stands for them all; so does one row for
// the open maps' windows the Window menu lists.
QString CoveredBy(const QString& itemPath, const AppWorld& world)
{
    static const QString recent = QStringLiteral("File/Open Recent/");
    if (itemPath.startsWith(recent) && itemPath != recent + QStringLiteral("Clear Menu"))
        return recent + QStringLiteral("other.qdm");
    static const QString windows = QStringLiteral("Window/");
    for (const RVDocument* document : world.controller->documents())
        if (itemPath == windows + document->title())
            return windows + QStringLiteral("other");
    return itemPath;
}

class MenuCoverage : public MenuSweepBase {};

// Every item the menus enable with a topic selected (and the empty map's menu with none)
// has a row, and every row names an item of the menus.
TEST_F(MenuCoverage, EveryEnabledItemHasARowAndEveryRowAnItem)
{
    std::set<QString> rowPaths;
    for (const std::vector<Row>* rows : {&Rows(), &EmptyClipboardRows()})
        for (const Row& row : *rows)
            rowPaths.insert(QString::fromLatin1(row.path));
    std::set<QString> itemPaths;
    WalkAll([&](const QString& itemPath, const Reach& reach) {
        itemPaths.insert(CoveredBy(itemPath, world));
        if (reach.item->isEnabled() && !itemPath.startsWith(QLatin1String("Canvas/"))) {
            EXPECT_TRUE(rowPaths.count(CoveredBy(itemPath, world)) == 1) << itemPath.toStdString() << " has no row";
        }
    });
    Marker()->_GetRange()->_CancelSelection();
    PlvWaitQueuedCalls();
    Walk(&world.controller->sharedMenus()->sharedDocumentAreaMenu(), QStringLiteral("Canvas"), {},
         [&](const QString& itemPath, const Reach& reach) {
             if (reach.item->isEnabled()) {
                 EXPECT_TRUE(rowPaths.count(itemPath) == 1) << itemPath.toStdString() << " has no row";
             }
         });
    for (const QString& rowPath : rowPaths)
        EXPECT_TRUE(itemPaths.count(rowPath) == 1) << rowPath.toStdString() << " is in no menu";
}

}  // namespace

// ---- The toolbar -------------------------------------------------------------------------

namespace {

// A toolbar button chosen as a person chooses it: "Toolbar/<name>" clicked, or for a
// button with a menu "Toolbar/<name>/<item>", the button pressed (its menu opens while it
// is held) and the item clicked; the boundary button's shapes are items of its menu too,
// and "Toolbar/Theme Colour/another set" is the set after the map's own.
const QString kThemeColour = QStringLiteral("Theme Colour");
const QString kAnotherSet = QStringLiteral("another set");

RVToolbar* BarOf(const RVSheetView* view)
{
    return view->window()->findChild<RVToolbar*>();
}

class ToolbarSweep : public MenuSweep {
public:
    RVToolbar* Bar() const { return BarOf(view); }
    RVToolbarItem* Button(const QString& name) const
    {
        for (RVToolbarItem* item : Bar()->toolbarItems())
            if (item->label()->text() == name)
                return item;
        return nullptr;
    }
    int32_t ThemeIndex() const { return ThemeIndexOf(view); }
    // What a click on the item of the open menu reaches: a point of the menu or of the
    // boundary shapes' grid in it, and whether the item is enabled.
    struct MenuTarget {
        QWidget* widget = nullptr;
        QPoint point;
        bool enabled = false;
    };
    MenuTarget TargetIn(RVToolbarItem& button, const QString& title) const
    {
        QMenu* menu = button.itemMenu();
        if (QListView* grid =
                button.boundaryList() != nullptr ? button.boundaryList()->shapesView()->collectionView() : nullptr) {
            const QStringList keys = RVBoundaryListView::shapeKeys();
            for (int row = 0; row < keys.size(); ++row)
                if (RVLocalAxonResString(keys[row]) == title)
                    return {grid->viewport(), grid->visualRect(grid->model()->index(row, 0)).center(),
                            grid->isEnabled()};
            return {};
        }
        const QList<QAction*> items = menu->actions();
        for (qsizetype i = 0; i < items.size(); ++i) {
            const bool another = button.label()->text() == kThemeColour && title == kAnotherSet &&
                                 i == (ThemeIndex() + 1) % (items.size() - 1) + 1;
            if (items[i]->isVisible() && (another || Plain(items[i]->text()) == title))
                return {menu, menu->actionGeometry(items[i]).center(), items[i]->isEnabled()};
        }
        return {};
    }
    // Chooses the button or its item; false when it is disabled or not found.
    bool ChooseOnToolbar(const QString& itemPath) const
    {
        const QStringList parts = itemPath.split(QLatin1Char('/'));
        RVToolbarItem* button = parts.size() >= 2 ? Button(parts[1]) : nullptr;
        if (button == nullptr) {
            ADD_FAILURE() << itemPath.toStdString() << " is no button of the toolbar";
            return false;
        }
        Bar()->validateVisibleItems();
        if (!button->view()->isEnabled())
            return false;
        if (parts.size() == 2) {
            QTest::mouseClick(button->view(), Qt::LeftButton);
            DrawingStops(view);
            return true;
        }
        // The menu runs its own loop while it is open: the item is clicked from within it.
        bool reached = false;
        bool enabled = false;
        QTimer inMenu;
        QObject::connect(&inMenu, &QTimer::timeout, [&] {
            QMenu* menu = button->itemMenu();
            if (menu == nullptr || !menu->isVisible())
                return;
            inMenu.stop();
            const MenuTarget target = TargetIn(*button, parts[2]);
            reached = target.widget != nullptr;
            enabled = target.enabled;
            if (reached && enabled)
                QTest::mouseClick(target.widget, Qt::LeftButton, {}, target.point);
            if (menu->isVisible())
                menu->close();
        });
        inMenu.start(20);
        QTest::mousePress(button->view(), Qt::LeftButton);
        QTest::mouseRelease(button->view(), Qt::LeftButton);
        inMenu.stop();
        EXPECT_TRUE(reached) << itemPath.toStdString() << " is in no open menu";
        DrawingStops(view);
        return reached && enabled;
    }
    void RunToolbarRow()
    {
        const Row& row = GetParam();
        SCOPED_TRACE(std::string(row.path) + " with " + row.situation);
        if (row.prepare)
            row.prepare(*this);
        if (HasFatalFailure() || HasFailure())
            return;
        const QString itemPath = QString::fromLatin1(row.path);
        if (row.disabledBecause != nullptr) {
            EXPECT_FALSE(ChooseOnToolbar(itemPath)) << "disabled: " << row.disabledBecause;
            return;
        }
        ASSERT_TRUE(ChooseOnToolbar(itemPath)) << "the button or item is enabled";
        row.check(*this);
    }
};

TEST_P(ToolbarSweep, TheButtonDoesWhatItsTitleSays)
{
    RunToolbarRow();
}

// A part of a topic's box on the screen that an alignment item lines up.
using BoxPart = int (*)(const QRect& box);
int LeftOf(const QRect& box)
{
    return box.left();
}
int CentreXOf(const QRect& box)
{
    return box.center().x();
}
int RightOf(const QRect& box)
{
    return box.right();
}
int TopOf(const QRect& box)
{
    return box.top();
}
int CentreYOf(const QRect& box)
{
    return box.center().y();
}
int BottomOf(const QRect& box)
{
    return box.bottom();
}
int WidthOf(const QRect& box)
{
    return box.width();
}
int HeightOf(const QRect& box)
{
    return box.height();
}

// How far apart the part of Alder's box and of the other topic's is; -1 without both.
int Apart(Sweep& s, const wchar_t* other, BoxPart part)
{
    const std::optional<QRect> alder = ScreenBox(s.view, s.Topic(L"Alder"));
    const std::optional<QRect> box = ScreenBox(s.view, s.Topic(other));
    return alder && box ? std::abs(part(*alder) - part(*box)) : -1;
}
// The topic selected together with Alder, the parts the item lines up apart as yet.
std::function<void(Sweep&)> SelectApart(const wchar_t* other, std::vector<BoxPart> parts)
{
    return [other, parts](Sweep& s) {
        ASSERT_TRUE(s.Select(L"Alder"));
        ASSERT_TRUE(s.Marker()->_GetRange()->_SelectNeuron(false, s.Topic(other)));
        PlvWaitQueuedCalls();
        ASSERT_EQ(s.SelectionCount(), 2u);
        for (BoxPart part : parts)
            ASSERT_GT(Apart(s, other, part), 1) << "not lined up before";
    };
}
// The parts of the two topics' boxes come to be the same.
std::function<void(Sweep&)> LinesUp(const wchar_t* other, std::vector<BoxPart> parts)
{
    return [other, parts](Sweep& s) {
        for (BoxPart part : parts)
            EXPECT_TRUE(QTest::qWaitFor([&] {
                const int apart = Apart(s, other, part);
                return apart >= 0 && apart <= 1;
            })) << "lined up: "
                << Apart(s, other, part) << " apart";
    };
}
std::function<void(Sweep&)> TakesAnotherThemeSet()
{
    return [](Sweep& s) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return ThemeIndexOf(s.view) != Shared().openedTheme; }, kPatienceMillis))
            << "the map's set " << ThemeIndexOf(s.view);
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.Document()->isDocumentEdited(); }, kPatienceMillis));
    };
}

std::vector<Row> MakeToolbarRows()
{
    std::vector<Row> rows = {
        {"Toolbar/Topic/Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Wood>", L"Wood>Birch", L"Birch>Cone"})},
        {"Toolbar/Topic/Subtopic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Alder>", L"Wood>Birch", L"Birch>Cone"})},
        {"Toolbar/Topic/Topic Before", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L"Wood>Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Toolbar/Topic/Parent Topic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>", L">Alder", L"Wood>Birch", L"Birch>Cone"})},
        {"Toolbar/Topic/Floating Topic", "Alder selected", nullptr, PlacesAFloatingTopic()},
        {"Toolbar/Topic/Callout", "Alder selected", nullptr,
         [](Sweep& s) { EXPECT_TRUE(QTest::qWaitFor([&] { return s.KindCount(L"Alder", 2) == 1; })); }},
        {"Toolbar/Subtopic", "Alder selected", nullptr,
         TreeBecomes({L"Wood>Alder", L"Alder>", L"Wood>Birch", L"Birch>Cone"})},
        {"Toolbar/Select/Select All", "Alder selected", nullptr, SelectionCountBecomes(4)},
        {"Toolbar/Select/Select Siblings", "Alder selected", nullptr, SelectionCountBecomes(2)},
        {"Toolbar/Select/Select Descendants", "Birch selected", SelectFirst(L"Birch"),
         [](Sweep& s) {
             EXPECT_TRUE(QTest::qWaitFor([&] { return Selected(s.view) == std::vector<std::wstring>{L"Cone"}; }));
         }},
        {"Toolbar/Select/Select Same Level", "Alder selected", nullptr, SelectionCountBecomes(2)},
        {"Toolbar/Select/Invert Selection", "Alder selected", nullptr, SelectionCountBecomes(3)},
        {"Toolbar/Detail/Collapse Map", "Alder selected", nullptr, CollapsedBecomes(L"Birch", true)},
        {"Toolbar/Detail/Expand All", "Birch collapsed", Then(Collapse(L"Birch"), SelectFirst(L"Alder")),
         CollapsedBecomes(L"Birch", false)},
        {"Toolbar/Detail/Collapse Topic", "Birch selected", SelectFirst(L"Birch"), CollapsedBecomes(L"Birch", true)},
        {"Toolbar/Detail/Expand One Level", "Birch collapsed and selected", Collapse(L"Birch"),
         CollapsedBecomes(L"Birch", false)},
        {"Toolbar/Theme Colour/another set", "the map's own set", nullptr, TakesAnotherThemeSet()},
        {"Toolbar/Note...", "Alder selected", nullptr, OpensPopUp("RVSomaPopNote")},
        {"Toolbar/Hyperlink...", "Alder selected", nullptr, OpensPopUp("RVSomaPopHyperlink")},
        {"Toolbar/Attachments...", "a file chosen to attach",
         [](Sweep& s) {
             const QString file = s.world.PathOf(QStringLiteral("notes.txt"));
             ASSERT_TRUE(WriteText(file, "notes"));
             s.world.dialogs.pathLists = {{file}};
         },
         Then(AlderGets(PLVCTRLID_ATTACHMENT), OpensPopUp("RVSomaPopAttach"))},
        {"Toolbar/Align Topics/Left", "Alder alone selected", nullptr, nullptr, "one topic has none to line up with"},
        {"Toolbar/Align Topics/Distribute Spacing", "Alder and Wood selected", SelectApart(L"Wood", {}), nullptr,
         "two topics have no spacing between others to share"},
    };
    // Each alignment on two topics that differ in what it lines up: a new topic stands
    // below Alder, and a bigger font makes Wood taller.
    const std::function<void(Sweep&)> biggerWood = [](Sweep& s) {
        ASSERT_TRUE(s.Select(L"Wood"));
        for (int step = 0; step < 4; ++step)
            s.RunCommand(PLVAXON_FONT_SIZE_BIGGER);
    };
    struct Alignment {
        const char* path;
        const char* situation;
        std::function<void(Sweep&)> first;
        const wchar_t* other;
        std::vector<BoxPart> parts;
    };
    const Alignment alignments[] = {
        {"Toolbar/Align Topics/Left", "Alder and Wood selected", nullptr, L"Wood", {LeftOf}},
        {"Toolbar/Align Topics/Center", "Alder and Wood selected", nullptr, L"Wood", {CentreXOf}},
        {"Toolbar/Align Topics/Right", "Alder and Wood selected", nullptr, L"Wood", {RightOf}},
        {"Toolbar/Align Topics/Top", "Alder and a new topic selected", InsertATopic(), L"", {TopOf}},
        {"Toolbar/Align Topics/Middle", "Alder and a new topic selected", InsertATopic(), L"", {CentreYOf}},
        {"Toolbar/Align Topics/Bottom", "Alder and a new topic selected", InsertATopic(), L"", {BottomOf}},
        {"Toolbar/Align Topics/Width", "Alder and Wood selected", nullptr, L"Wood", {WidthOf}},
        {"Toolbar/Align Topics/Height", "Alder and a taller Wood selected", biggerWood, L"Wood", {HeightOf}},
        {"Toolbar/Align Topics/Width and Height",
         "Alder and a taller Wood selected",
         biggerWood,
         L"Wood",
         {WidthOf, HeightOf}},
    };
    for (const Alignment& alignment : alignments) {
        std::function<void(Sweep&)> select = SelectApart(alignment.other, alignment.parts);
        rows.push_back({alignment.path, alignment.situation, alignment.first ? Then(alignment.first, select) : select,
                        LinesUp(alignment.other, alignment.parts)});
    }
    static std::deque<std::string> names;
    for (const char* shape :
         {"Trumpet and Straight", "Trumpet and Zigzag", "Trumpet and Scallops", "Trumpet and Waves",
          "Trumpet and Curved", "Polygon and Straight", "Polygon and Zigzag", "Polygon and Scallops",
          "Polygon and Waves", "Polygon and Curved", "Rectangle and Straight", "Rectangle and Zigzag",
          "Rectangle and Scallops", "Rectangle and Waves", "Rectangle and Curved", "Boundary Summary Elbow",
          "Boundary Summary Sheared Elbow", "Boundary Summary Arc", "Boundary Summary Curve"}) {
        names.push_back(std::string("Toolbar/Boundary/") + shape);
        rows.push_back({names.back().c_str(), "Alder selected", nullptr, AlderGets(PLVCTRLID_BOUNDARY)});
    }
    for (const char* direction : {"Automatic", "Map", "Map Right", "Map Left", "Tree Right", "Tree Left", "Class Right",
                                  "Class Left", "Org Chart Down", "Org Chart Up", "Org Chart Split"}) {
        names.push_back(std::string("Toolbar/Growth Direction/") + direction);
        const char* toolbarPath = names.back().c_str();
        names.push_back(std::string("Format/Growth Direction/") + direction);
        rows.push_back({toolbarPath, "Alder selected", nullptr, BecomesChecked(names.back().c_str())});
    }
    for (const char* line : {"Bezier", "Straight", "Curved", "Angled"}) {
        names.push_back(std::string("Toolbar/Relationship/Relationship Insert ") + line);
        rows.push_back({names.back().c_str(), "Alder selected", nullptr, DrawsARelationship()});
    }
    return rows;
}

const std::vector<Row>& ToolbarRows()
{
    static const std::vector<Row> rows = MakeToolbarRows();
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Buttons, ToolbarSweep, testing::ValuesIn(ToolbarRows()), RowName);

class ToolbarCoverage : public MenuSweepBase {};

// Every button of a new window's toolbar and every item of its menus, with Alder
// selected, has a row, and every row names a button or an item.
TEST_F(ToolbarCoverage, EveryButtonAndItemHasARowAndEveryRowAButton)
{
    std::set<QString> rowPaths;
    for (const Row& row : ToolbarRows())
        rowPaths.insert(QString::fromLatin1(row.path));
    std::set<QString> reached;
    for (RVToolbarItem* button : BarOf(view)->toolbarItems()) {
        const QString name = QStringLiteral("Toolbar/") + button->label()->text();
        QStringList items;
        if (button->boundaryList() != nullptr) {
            for (const QString& key : RVBoundaryListView::shapeKeys())
                items.append(RVLocalAxonResString(key));
        } else if (QMenu* menu = button->itemMenu()) {
            for (QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator())
                    items.append(button->label()->text() == kThemeColour ? kAnotherSet : Plain(action->text()));
        } else {
            reached.insert(name);
        }
        EXPECT_TRUE(button->itemMenu() == nullptr || !items.isEmpty()) << name.toStdString() << " opens an empty menu";
        for (const QString& item : items)
            reached.insert(name + QLatin1Char('/') + item);
    }
    for (const QString& reachedPath : reached)
        EXPECT_TRUE(rowPaths.count(reachedPath) == 1) << reachedPath.toStdString() << " has no row";
    for (const QString& rowPath : rowPaths)
        EXPECT_TRUE(reached.count(rowPath) == 1) << rowPath.toStdString() << " is on no button";
}

}  // namespace
