// The application and one saved map's window on the test's X server, shared by the cases
// of a sweep suite: each case gets the map back as it was opened (through the history, or
// read afresh), with Alder selected and the side panel shown; and the menus of the window
// walked and opened as a person opens them.
#pragma once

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
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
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
    // The sheet's show/hide bits as the map opens, which the detail switches turn over
    // without a step to undo.
    uint32_t openedShowHide = 0;
    // The groups of text markers it opens with, which the text-marker controls add to.
    int openedTextGroups = 0;
};

// The theme colour set of the view's map; -1 when the engine does not answer.
int32_t ThemeIndexOf(const RVSheetView* view)
{
    int32_t index = -1;
    PortalManager::onFastCall(PLVFAST_THEME_COLOR_INDEX, view->windowID(), 0, &index);
    return index;
}

// The show/hide bits of the view's sheet.
uint32_t ShowHideOf(RVSheetView* view)
{
    IPlvSheet* sheet = MarkerOf(view)->_GetSheet();
    return sheet != nullptr ? sheet->GetShowHideFlag() : 0;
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
        return AlignmentOf(L"Alder") == Shared().openedAlignment && ThemeIndexOf(view) == Shared().openedTheme &&
               ShowHideOf(view) == Shared().openedShowHide && TextGroups() == Shared().openedTextGroups;
    }
    // The groups of text markers in the sheet's sign catalogue.
    int TextGroups() const
    {
        int groups = 0;
        CPlvSignManager* signs = Marker()->_GetSheet()->GetSignManager();
        for (uint32_t cursor = signs != nullptr ? signs->EnumGroup() : 0; cursor != 0;)
            groups += (signs->GetNextGroup(cursor)->GetType() & PLVSIGN_TYPE_TEXT) != 0 ? 1 : 0;
        return groups;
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
        Shared().openedShowHide = ShowHideOf(view);
        Shared().openedTextGroups = TextGroups();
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

}  // namespace
