/*
 * Runs one map window for one document: it builds the menus, toolbar, tab bar and stack of sheet
 * views, and keeps them in step with the document and the engine. A click on a tab goes through
 * selectSheet to the engine, the document's active sheet follows the engine's answer, and the view
 * and tab are set to match. Menu openings, saves, undo and activation all end in updateUI_, which
 * settles the cheap state first and queues a refresh of the panels when something changed.
 * m_tabItems and the tab bar share one index, while m_sheetViewList finds a view by its window id.
 * After closeWindow m_window is null, and code that may still run tests for that.
 */
#include "frame/RVFrameController.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/alerts/RVAlert.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/App.h"
#include "app/core/Config.h"
#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "app/document/RVHelpMenu.h"
#include "app/document/RVSavePanel.h"
#include "app/document/RVSheet.h"
#include "app/document/RVUndoManager.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVRecentFilesMenu.h"
#include "frame/RVSheetView.h"
#include "frame/RVTabviewItem.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/menu/RVMainMenus.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/panels/RVSortPanel.h"
#include "frame/panels/preferences/RVPreferenceWindow.h"
#include "frame/panels/print/RVPrintOperation.h"
#include "frame/panels/print/RVPrintViewController.h"
#include "frame/panels/print/RVPrintingScope.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/panel/RVPropertyViewController.h"
#include "frame/window/RVFontPanel.h"
#include "frame/window/RVFrameActions.h"
#include "frame/window/RVGridLines.h"
#include "frame/window/RVMainWindow.h"
#include "frame/window/RVOnScreenMessages.h"
#include "frame/window/RVPanelActions.h"
#include "frame/window/RVSheetTabs.h"
#include "frame/window/RVTabBar.h"
#include "frame/window/RVToolbar.h"
#include "frame/window/RVWindowPlacement.h"
#include "params/PlvHostIds.h"
#include "platform/ui/CNotificationCenter.h"
#include "platform/ui/CNotificationQueue.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

// The bits of KWZ_E_NOVIEW in a 64-bit value: it is positive here (2147500045), and bit 31 marks a
// failure only once the value is narrowed to 32 bits.
constexpr int64_t kNoSheetView = 0x8000400D;
constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 720;
// Long enough for the overlay to fade what it shows.
constexpr double kClearMessageSeconds = 0.01;

// Used for saving, so the formats of other programs, which kOpenFilter accepts, are not offered as
// a target.
const QString kFileFilter = QStringLiteral("Maps (*.qdm);;Map templates (*.qdmt)");
const QString kOpenFilter =
    QStringLiteral("Maps (*.qdm *.qdmt);;Maps of other programs (*.mmap *.xmind *.mm *.txt);;All files (*)");

// The queue of the windows' refresh requests: a burst within one pass of the event loop
// refreshes the panels once.
CNotificationQueue& UpdateQueue()
{
    // Made at the first use and shared by the windows of the whole program.
    static CNotificationQueue queue(CNotificationCenter::Default());
    return queue;
}

// The shown map windows but the one being made: the one worked in first, then the others
// from the one opened last (the windows of files named at the start open before any is
// active).
std::vector<const RVWindow*> OtherMapWindows(const RVFrameController* made)
{
    // The window worked in last comes again in the loop over the documents; the search below keeps
    // its first place. With A, B and C opened in that order and B active last, the candidates are
    // B, C, B, A and the result is B, C, A.
    std::vector<const RVFrameController*> controllers{RVMainWindow::lastActive()};
    if (const RVApplicationSite* site = RVApplicationSite::current())
        for (auto document = site->documents().rbegin(); document != site->documents().rend(); ++document)
            controllers.push_back((*document)->frameController());
    std::vector<const RVWindow*> windows;
    for (const RVFrameController* controller : controllers) {
        // lastActive and frameController may give null, and the window being made may be among the
        // candidates; both drop out here, as do hidden windows.
        const RVWindow* window = controller != nullptr && controller != made ? controller->window() : nullptr;
        if (window != nullptr && window->isVisible() &&
            std::find(windows.begin(), windows.end(), window) == windows.end())
            windows.push_back(window);
    }
    return windows;
}

}  // namespace

// The document must not be null, as the connections and awakeFromNib use it unchecked.
RVFrameController::RVFrameController(RVDocument* document) : m_document(document), m_window(new RVWindow(this))
{
    m_formatting.setSingleShot(true);
    m_formatting.setInterval(kFormattingMillis);
    connect(&m_formatting, &QTimer::timeout, this, &RVFrameController::fireScheduleFormatting_);
    // The menus and the media browser's cover follow a print as it starts and ends.
    connect(m_document, &RVDocument::nowPrintingChanged, this, [this] { updateUI_(true); });
    // m_sheetTabs exists only once awakeFromNib has run initializeTabUI, so the document must not
    // report changed sheets before that.
    connect(m_document, &RVDocument::sheetsChanged, this, [this] { m_sheetTabs->rebuildTabs(); });
    connect(m_document, &RVDocument::closing, this, &RVFrameController::closeWindow);
    awakeFromNib();
}

RVFrameController::~RVFrameController()
{
    // The document's closing signal may have run this already; the second run finds m_window null
    // and leaves the window alone.
    closeWindow();
}

// Builds the window in order of dependence: the panel actions hold a reference to the axon table,
// and insertNewTab needs the stack, the bar and m_sheetTabs from initializeTabUI. The undo, save
// and revert actions that updateUI_ sets are null until MakeMenus has run.
void RVFrameController::awakeFromNib()
{
    // The table asks for the window id at each use instead of keeping one, so it follows the
    // active sheet; 0 stands for no sheet.
    m_axonTable = std::make_unique<RVAxonTable>([this] {
        const RVSheetView* view = activeSheetView();
        return view != nullptr ? view->windowID() : 0;
    });
    m_actions = std::make_unique<RVFrameActions>(*this);
    m_panelActions = std::make_unique<RVPanelActions>(*m_axonTable, m_colorWells, m_window);
    PlaceNewWindow();
    initializeTabUI();
    m_propertyView = std::make_unique<RVPropertyViewController>(*this, *m_window);
    MakeMenus();
    m_toolbar = new RVToolbar(*this);
    m_toolbar->insertDefaultItems();
    m_window->addToolBar(m_toolbar);
    m_window->installEventFilter(this);
    int index = 0;
    for (const std::shared_ptr<RVSheet>& sheet : m_document->sheets())
        insertNewTab(sheet, index++);
    m_window->setWindowTitle(windowTitleForDocumentDisplayName(m_document->title()));
    // Queued, so the first selection of a sheet waits for the event loop, after construction is
    // over. Until then m_isComplete is false and updateUI_ sends nothing to the panels.
    QMetaObject::invokeMethod(this, &RVFrameController::loadcomplete_, Qt::QueuedConnection);
}

// A new window fits the screen of the map window before it, a step down and right of that
// window and of any other there, or centred on the screen when there is none: left to
// itself, a window manager may open it partly below the screen.
void RVFrameController::PlaceNewWindow()
{
    const std::vector<const RVWindow*> others = OtherMapWindows(this);
    const RVWindow* before = others.empty() ? nullptr : others.front();
    // A window on a second screen gets its successor on that same screen; the primary screen
    // serves only when there is no window before.
    const QScreen* screen = before != nullptr ? before->screen() : QGuiApplication::primaryScreen();
    const QSize wanted(kDefaultWidth, kDefaultHeight);
    // Without a screen there is no area to fit into, so only the size is set and the position is
    // left to the window system.
    if (screen == nullptr) {
        m_window->resize(wanted);
        return;
    }
    const QRect area = screen->availableGeometry();
    // The frame a window manager put about a map window, or, before it framed one (the
    // windows of the files named at the start all open before the first is framed), a
    // title bar and a border as the style draws them inside a window.
    const QStyle* style = m_window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    QMargins margins(border, style->pixelMetric(QStyle::PM_TitleBarHeight), border, border);
    // Null margins mean that the window manager has not framed that window yet, so the first
    // framed one supplies the real measures and the style's estimate is dropped.
    const auto framed = std::find_if(others.begin(), others.end(), [](const RVWindow* other) {
        return !RVWindowPlacement::frameMargins(*other).isNull();
    });
    if (framed != others.end())
        margins = RVWindowPlacement::frameMargins(**framed);
    // Gives the outer rectangle of a window. Contents of 1024 x 720 at (100, 130) with margins of
    // 4, 30, 4 and 4 (left, top, right, bottom) give a frame of 1032 x 754 at (96, 100).
    const auto frameOf = [&](const RVWindow& other) {
        const QMargins own = RVWindowPlacement::frameMargins(other);
        return other.geometry().marginsAdded(own.isNull() ? margins : own);
    };
    // The corner is worked out in a callback because centring and cascading both need the size of
    // the frame, which place hands in.
    RVWindowPlacement::place(*m_window, wanted, margins, area, [&](const QSize& frame) {
        if (before == nullptr)
            return RVWindowPlacement::centred(frame, area);
        // The corners of all the other windows count as taken, not only that of the window before,
        // so a new one does not land exactly on an older one.
        std::vector<QPoint> taken;
        for (const RVWindow* other : others)
            taken.push_back(frameOf(*other).topLeft());
        return RVWindowPlacement::cascaded(frame, frameOf(*before), area, taken);
    });
}

// Sends the same set to the view of every tab, not just the shown one, so a sheet selected later
// already has the right grid. Tabs added afterwards get theirs in insertNewTab.
void RVFrameController::showHideGridLine()
{
    const CKwzParameterSet set = RVGridLines::gridSet();
    for (const std::unique_ptr<RVTabviewItem>& item : m_tabItems)
        if (const RVSheetView* view = item->sheetView())
            RVGridLines::push(view->windowID(), set);
}

// The stack has stretch 1 and takes the free height; the row with the tabs keeps its own height
// below it.
void RVFrameController::initializeTabUI()
{
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_stack = new QStackedWidget;
    auto* bar = new RVTabBar;
    m_tabBar = bar;
    m_sheetTabs = std::make_unique<RVSheetTabs>(*this, *bar);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_sheetTabs->barRow());
    m_window->setCentralWidget(central);
    connect(m_tabBar, &QTabBar::currentChanged, this, &RVFrameController::OnTabChanged);
}

// Puts the sheet at the same index in the stack, in m_tabItems and in the bar, then has the engine
// make its view. The index must lie between 0 and the number of tabs, as it is not checked here.
// The returned item stays owned by m_tabItems.
RVTabviewItem* RVFrameController::insertNewTab(const std::shared_ptr<RVSheet>& sheet, int index)
{
    auto item = std::make_unique<RVTabviewItem>(sheet);
    RVSheetView* view = item->makeSheetView();
    m_stack->insertWidget(index, view);
    m_sheetViewList[view->windowID()] = view;
    // Taken before the move, which leaves the local pointer empty.
    RVTabviewItem* inserted = item.get();
    m_tabItems.insert(m_tabItems.begin() + index, std::move(item));
    // A QTabBar selects the first tab it receives and emits currentChanged. The flag makes
    // OnTabChanged ignore that, since the engine has no view for this sheet yet.
    m_selecting = true;
    m_tabBar->insertTab(index, inserted->label());
    m_tabBar->setTabToolTip(index, inserted->label());
    m_selecting = false;
    m_sheetTabs->refreshCloseButtons();
    CreateEngineView(view, sheet->identifier());
    RVGridLines::push(view->windowID(), RVGridLines::gridSet());
    return inserted;
}

// Takes the sheet out of m_tabItems before the bar drops its tab. The bar's removal can emit
// currentChanged, and OnTabChanged looks the new index up in m_tabItems: with A, B, C and B
// removed, index 1 must already mean C. An index out of range is ignored.
void RVFrameController::removeTab(int index)
{
    if (index < 0 || index >= static_cast<int>(m_tabItems.size()))
        return;
    // The item is kept here to the end of the method, so it outlives its place in the list.
    const std::unique_ptr<RVTabviewItem> item = std::move(m_tabItems[static_cast<size_t>(index)]);
    m_tabItems.erase(m_tabItems.begin() + index);
    RVSheetView* view = item->sheetView();
    // The engine's timers for this window id are stopped while the view still exists, so none
    // fires for a view that is gone.
    if (RVApplicationSite* controller = RVApplicationSite::current(); controller && controller->app())
        controller->app()->hostTimers().stopWindow(view->windowID());
    m_sheetViewList.erase(view->windowID());
    m_stack->removeWidget(view);
    view->detachSheet();
    // Deleted from the event loop, so a handler of the view that is still on the call stack can
    // return first.
    view->deleteLater();
    // The bar selects a neighbour, whose sheet the engine then selects.
    m_tabBar->removeTab(index);
    m_sheetTabs->refreshCloseButtons();
}

// Turns a view into the index of its tab, which is what the tab commands work on. A null view, or
// one that belongs to another window, does nothing.
void RVFrameController::onTabbarMenuAxon(int64_t tag, const QWidget* sheetView)
{
    for (size_t i = 0; i < m_tabItems.size(); ++i)
        if (sheetView != nullptr && m_tabItems[i]->sheetView() == sheetView)
            m_sheetTabs->onTabbarMenuAxon(tag, static_cast<int>(i));
}

// Both indices are positions before and after the move: with A, B, C, D, moving 0 to 2 gives B, C,
// D after the erase and B, C, A, D after the insert, so A ends at 2. Only m_tabItems changes: the
// bar's tabs must end in the same order, because OnTabChanged relies on it. The stack needs no
// change, as views are shown by pointer.
void RVFrameController::moveTabItem(int from, int to)
{
    const int count = static_cast<int>(m_tabItems.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    std::unique_ptr<RVTabviewItem> item = std::move(m_tabItems[static_cast<size_t>(from)]);
    m_tabItems.erase(m_tabItems.begin() + from);
    m_tabItems.insert(m_tabItems.begin() + to, std::move(item));
}

// A view with window id 0 gets no engine view. The request and the answer travel in one dataset:
// the engine's id for the view is read back from it, and on failure the view's id is left as it
// was.
void RVFrameController::CreateEngineView(RVSheetView* view, uint32_t sheetID)
{
    if (view->windowID() == 0)
        return;
    MindDataset dataset = m_document->getNewParam();
    QRectF client = view->getClientRect();
    dataset.setUInt(QStringLiteral("CreateViewWindowID"), view->windowID());
    dataset.setUInt(QStringLiteral("CreateViewSheetID"), sheetID);
    // Points to a local variable, so the rectangle is valid only during the portal call below.
    dataset.setPointer(QStringLiteral("CreateViewClientRect"), &client);
    if (PlvSucceeded(PortalManager::openNotifyPortal(PLVNOTIFY_CREATE_VIEW, dataset)))
        view->setViewID(dataset.getUInt(QStringLiteral("CreateViewViewID")));
}

// Returns true only when the document's active sheet really is the wanted one afterwards. An
// unknown id returns false, though the notice to end text editing has then been sent.
bool RVFrameController::selectSheet(uint32_t sheetID)
{
    // Posted while the old sheet is still the active one, before the engine hears of the change.
    CNotificationCenter::Default().Post(QStringLiteral("GLOBAL_END_EDITTEXT"));
    for (size_t i = 0; i < m_tabItems.size(); ++i) {
        if (m_tabItems[i]->sheet()->identifier() != sheetID)
            continue;
        // The answer is not used, because ShowSelectedSheet returns 0 even when the engine
        // refuses; the document's active sheet is the test.
        dispatchWidgetCommand(PLVNOTIFY_SELECT_SHEET, m_tabItems[i]->sheetView()->windowID(), sheetID);
        // The engine refuses a selection while it paints; the shown sheet stays then.
        if (m_document->activeSheet() == nullptr || m_document->activeSheet()->identifier() != sheetID)
            return false;
        // setCurrentIndex emits currentChanged, which would lead through OnTabChanged back into
        // this method.
        m_selecting = true;
        m_tabBar->setCurrentIndex(static_cast<int>(i));
        m_selecting = false;
        CNotificationCenter::Default().Post(QStringLiteral("keyRVSheetChanged"));
        updateUI_();
        return true;
    }
    return false;
}

// The bar has already moved when this runs. If the engine refuses the sheet, selecting the active
// one again puts the bar back: with sheet 1 active and a refused click on sheet 2, the second call
// returns the bar to the tab of sheet 1.
void RVFrameController::OnTabChanged(int index)
{
    if (m_selecting || index < 0 || index >= static_cast<int>(m_tabItems.size()))
        return;
    if (!selectSheet(m_tabItems[static_cast<size_t>(index)]->sheet()->identifier()) && m_document->activeSheet())
        selectSheet(m_document->activeSheet()->identifier());
}

void RVFrameController::loadcomplete_()
{
    // Set before the selection below, whose updateUI_ would otherwise return before it queues the
    // panels' refresh.
    m_isComplete = true;
    // Loading may have touched the zoom; only changes from here on are to count.
    m_document->setZoomChanged(false);
    if (RVSheet* active = m_document->activeSheet())
        selectSheet(active->identifier());
}

QString RVFrameController::windowTitleForDocumentDisplayName(const QString& displayName) const
{
    // Qt shows its mark for unsaved changes at "[*]" while the window is flagged as modified, and
    // shows nothing there otherwise.
    return displayName + QStringLiteral("[*]");
}

// Null for an unknown id, and for any id once closeWindow has emptied the list.
RVSheetView* RVFrameController::shewetViewFromID(uint64_t windowID) const
{
    const auto found = m_sheetViewList.find(windowID);
    return found != m_sheetViewList.end() ? found->second : nullptr;
}

// Follows the document's active sheet, not the widget on top of the stack. Null when no sheet is
// active, so callers must test it.
RVSheetView* RVFrameController::activeSheetView() const
{
    RVSheet* sheet = m_document->activeSheet();
    return sheet != nullptr ? sheet->sheetView() : nullptr;
}

void RVFrameController::showWindow()
{
    if (m_window == nullptr)
        return;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool RVFrameController::isActiveWindow() const
{
    return m_window != nullptr && m_window->isActiveWindow();
}

void RVFrameController::toggleFullScreen()
{
    if (m_window == nullptr)
        return;
    if (m_window->isFullScreen())
        m_window->showNormal();
    else
        m_window->showFullScreen();
}

bool RVFrameController::isFullScreen() const
{
    return m_window != nullptr && m_window->isFullScreen();
}

// Watching the state itself catches changes made by the window manager as well as those of
// toggleFullScreen. It returns false so that the window still handles the event.
bool RVFrameController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange)
        ApplyFullScreenPresentation();
    return false;
}

void RVFrameController::ApplyFullScreenPresentation()
{
    const bool full = m_window->isFullScreen();
    // State changes also arrive for minimising and maximising. Without this test a second event in
    // full screen would record the toolbar as hidden, and it would stay hidden on return.
    if (full == m_presentsFullScreen)
        return;
    m_presentsFullScreen = full;
    if (full) {
        // isHidden tells whether the toolbar itself was hidden; isVisible would also be false
        // while the window is not on screen.
        m_toolbarBeforeFullScreen = !m_toolbar->isHidden();
        m_toolbar->hide();
    } else {
        m_toolbar->setVisible(m_toolbarBeforeFullScreen);
    }
}

bool RVFrameController::windowShouldClose()
{
    // A cancelled question, a cancelled file dialog or a failed save keeps the window open.
    if (!reviewChanges())
        return false;
    // The document closes the window; the window's own close event then has nothing to do.
    QMetaObject::invokeMethod(m_document, &RVDocument::close, Qt::QueuedConnection);
    return true;
}

// Answers whether the document may be closed. Choosing to save counts as consent only if the save
// succeeds, so a failure does not lose the edits.
bool RVFrameController::reviewChanges()
{
    if (!m_document->isDocumentEdited())
        return true;
    switch (PlvDialogRunner::Current().AskToSave(m_window, m_document->title())) {
        case PlvDialogRunner::SaveAnswer::Discard: return true;
        case PlvDialogRunner::SaveAnswer::Cancel: return false;
        case PlvDialogRunner::SaveAnswer::Save: return saveDocument();
    }
    return false;
}

bool RVFrameController::zoomChanged() const
{
    return m_document->zoomChanged();
}

void RVFrameController::setZoomChanged(bool changed)
{
    m_document->setZoomChanged(changed);
}

// Can run more than once: from the document's closing signal and again from the destructor. After
// the first run m_window is null, and the later part is skipped.
void RVFrameController::closeWindow()
{
    m_closing = true;
    // A window closed before its queued "load complete" ran gets it first, so that it
    // never runs on a closed window.
    if (m_window != nullptr && !m_isComplete)
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (m_window != nullptr)
        CNotificationCenter::Default().Post(QStringLiteral("kRVPopoverClosingMenuNotifier"));
    // A pending layout request would otherwise fire after the window has closed.
    m_formatting.stop();
    // The property view was built on *m_window, so it goes before the window does.
    m_propertyView.reset();
    if (RVApplicationSite* controller = RVApplicationSite::current(); controller && controller->app())
        for (const auto& [windowID, view] : m_sheetViewList)
            controller->app()->hostTimers().stopWindow(windowID);
    // Cleared only after the loop above, which needs the window ids to stop their timers.
    m_sheetViewList.clear();
    if (m_window == nullptr)
        return;
    // The window goes on a later turn, after the document's sheets.
    for (const auto& item : m_tabItems)
        item->sheetView()->detachSheet();
    m_window->detach();
    m_window->hide();
    m_window->deleteLater();
    // The window lives until the event loop deletes it, but from here on the rest of the class
    // treats it as gone.
    m_window = nullptr;
}

// Receives the engine's commands. The meaning of param depends on the code: for a selection it is
// the sheet id. The window id is not used, and codes not handled here answer 0.
int64_t RVFrameController::dispatchWidgetCommand(uint32_t code, uint64_t, uint64_t param)
{
    if (code == PLVNOTIFY_SELECT_SHEET)
        return ShowSelectedSheet(param);
    if (code == PLV_FRAMEAPI_UPDATE_UI)
        updateUI_();
    return 0;
}

// With several windows open, the engine must be told which view now has the pointer before the
// refresh asks it about changes.
void RVFrameController::windowBecameKey()
{
    if (const RVSheetView* view = activeSheetView())
        RVSheetView::takePointer(view->windowID());
    updateFrame();
}

// The engine selects the sheet and the document follows; its view is shown and becomes
// the engine's view of pointer interaction, whose panels the next refresh reads anew.
int64_t RVFrameController::ShowSelectedSheet(uint64_t sheetID)
{
    MindDataset dataset = m_document->getNewParam();
    dataset.setUInt(QStringLiteral("SheetID"), sheetID);
    // The document follows only if the engine agreed. After a refusal its active sheet is still
    // the old one, so the comparison below leaves the stack as it is.
    if (!PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_SELECT_SHEET, dataset)))
        m_document->setActiveSheetID(static_cast<uint32_t>(sheetID));
    RVSheet* sheet = m_document->sheetFromID(static_cast<uint32_t>(sheetID));
    RVSheetView* view = sheet != nullptr ? sheet->sheetView() : nullptr;
    if (view == nullptr)
        return kNoSheetView;
    // A message over the sheet shown before fades with it.
    showOSDMessage(QString(), QString(), kClearMessageSeconds);
    if (m_document->activeSheet() == sheet) {
        m_stack->setCurrentWidget(view);
        // The map shown takes the keys at once, without a click first.
        view->setFocus(Qt::OtherFocusReason);
    }
    // The background's panel follows the sheet now shown.
    m_axonTable->openParametsetState(QStringLiteral("ID_AXON_MAP_BG_PICTURE"));
    RVSheetView::takePointer(view->windowID());
    return 0;
}

namespace {

// The engine's one-byte answer whether the view's panels changed; a failed call (no view,
// no engine) counts as a change, so nothing is ever left stale.
bool EngineReportsChange(uint64_t viewID)
{
    uint8_t changed = 1;
    PortalManager::onFastCall(PLVFAST_HANDLERS_CHANGED, viewID, 0, &changed);
    return changed != 0;
}

}  // namespace

// Works in three stages: the modified mark and Undo, Redo and Revert on every pass; then a gate
// that ends the pass if nothing changed; then the title, the save actions and the panels. With
// force the gate is skipped.
void RVFrameController::updateUI_(bool force)
{
    RVApplicationSite* controller = RVApplicationSite::current();
    if (m_window == nullptr || (controller != nullptr && controller->isTerminating()))
        return;
    const bool edited = m_document->isDocumentEdited();
    const bool editedChanged = m_window->isWindowModified() != edited;
    // The window system hears every title write, even of the same text, and its answer
    // wakes the event loop for the next pass: the mark is set only when it changes.
    if (editedChanged)
        m_window->setWindowModified(edited);
    // Undo and Redo stay current on every pass: their shortcuts act only while enabled.
    RVUndoManager* history = m_document->undoManager();
    m_undo->setEnabled(history != nullptr && history->canUndo());
    m_redo->setEnabled(history != nullptr && history->canRedo());
    // A map as its file holds it has nothing to revert to.
    m_revert->setEnabled(!m_document->isNewDocument() && edited);
    // 0 when no sheet is active.
    const uint64_t viewID = activeSheetView() != nullptr ? activeSheetView()->windowID() : 0;
    // The order matters for cost: the engine is asked only when neither force nor a changed
    // modified mark has settled the question.
    if (!force && !editedChanged && !EngineReportsChange(viewID))
        return;
    m_window->setWindowTitle(windowTitleForDocumentDisplayName(m_document->title()));
    m_save->setEnabled(m_document->validateUserInterfaceItem(RVDocument::MenuAction::Save, m_save));
    m_saveAs->setEnabled(m_document->validateUserInterfaceItem(RVDocument::MenuAction::SaveAs, m_saveAs));
    // Before loading is complete the engine's change mark is not cleared either, so the change is
    // still there for the first pass afterwards.
    if (!m_isComplete)
        return;
    // The mark is cleared once the refresh is queued, so the next pass stops at the gate until the
    // engine reports a new change.
    UpdateQueue().EnqueueWhenIdle({QStringLiteral("kRVOnUpdateUI_Internal"), this, {}});
    PortalManager::onFastCall(PLVFAST_CLEAR_HANDLERS_CHANGE, viewID, 0, nullptr);
}

void RVFrameController::updateFrame()
{
    updateUI_(false);
}

void RVFrameController::refreshScheduleFormatting()
{
    // Starting a running QTimer restarts it, so requests less than kFormattingMillis apart lead to
    // one layout, that long after the last of them.
    m_formatting.start();
}

void RVFrameController::fireScheduleFormatting_()
{
    // The sheet is looked up when the timer fires, so the layout goes to the sheet active then.
    if (RVSheet* sheet = m_document->activeSheet())
        PortalManager::onFastCall(PLVFAST_LAYOUT_SHEET, sheet->identifier(), 0, nullptr);
}

// Commands made as RVMenuItem are judged by m_actions; the plain actions are told apart by
// pointer, and any other is enabled. The conditions for Undo, Redo and Revert are the same as in
// updateUI_ and must change together with it.
bool RVFrameController::validateUserInterfaceItem(QAction* item) const
{
    if (auto* command = qobject_cast<RVMenuItem*>(item))
        return m_actions->validateUserInterfaceItem(command);
    if (item == m_save)
        return m_document->validateUserInterfaceItem(RVDocument::MenuAction::Save, item);
    if (item == m_saveAs)
        return m_document->validateUserInterfaceItem(RVDocument::MenuAction::SaveAs, item);
    RVUndoManager* history = m_document->undoManager();
    if (item == m_undo)
        return history != nullptr && history->canUndo();
    if (item == m_redo)
        return history != nullptr && history->canRedo();
    if (item == m_revert)
        return !m_document->isNewDocument() && m_document->isDocumentEdited();
    return true;
}

void RVFrameController::showOSDMessage(int32_t number)
{
    RVOnScreenMessages::show(activeSheetView(), number);
}

void RVFrameController::showOSDMessage(const QString& title, const QString& comment, double seconds)
{
    RVOnScreenMessages::show(activeSheetView(), title, comment, seconds);
}

void RVFrameController::hideOSDMessage(int32_t number)
{
    RVOnScreenMessages::hide(activeSheetView(), number);
}

void RVFrameController::fontPanelUpdate_()
{
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    // Without an active sheet there is no selection whose font could be shown.
    if (panel != nullptr && panel->isVisible() && activeSheetView() != nullptr)
        m_panelActions->showSelectionFont(*panel);
}

void RVFrameController::colorPanelUpdate_()
{
    // exchange sets the flag and returns its old value: of three calls in a row the first gets
    // false and queues the update, the other two get true and stop. While a colour well is active
    // the test ends before the flag is touched.
    if (m_colorWells.activeColorWellCount() != 0 || std::exchange(m_colorPanelUpdateQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset first, so a request made during the update below is queued anew. The window is
            // tested again because it may have closed since the call was queued.
            m_colorPanelUpdateQueued = false;
            RVColorPanel* panel = RVColorPanel::shared();
            if (m_window != nullptr && panel != nullptr && panel->isVisible())
                m_panelActions->showSelectionColor(*panel);
        },
        Qt::QueuedConnection);
}

RVSortPanel* RVFrameController::sortSheet() const
{
    return m_sortSheet;
}

// The panel is made at the first use and kept for later ones; until then sortSheet returns null.
void RVFrameController::orderFrontSortPanel()
{
    if (m_sortSheet == nullptr)
        m_sortSheet = new RVSortPanel(*this);
    m_sortSheet->beginSheet();
}

void RVFrameController::MakeMenus()
{
    QMenu* file = m_window->menuBar()->addMenu(tr("&File"));
    AddAction(file, tr("&New"), QKeySequence::New, [this] { newDocument(); });
    AddAction(file, tr("&Open..."), QKeySequence::Open, [this] { openDocument(); });
    file->addMenu(new RVRecentFilesMenu(file));
    file->addSeparator();
    m_save = AddAction(file, tr("&Save"), QKeySequence::Save, [this] { saveDocument(); });
    m_saveAs = AddAction(file, tr("Save &As..."), QKeySequence::SaveAs, [this] { saveDocumentAs(); });
    connect(file, &QMenu::aboutToShow, this, [this] { updateUI_(); });
    m_revert = AddAction(file, tr("&Revert to Saved"), QKeySequence::UnknownKey, [this] { revertDocumentToSaved(); });
    AddAction(file, tr("Save A&ll"), QKeySequence::UnknownKey, [] {
        if (RVApplicationSite* controller = RVApplicationSite::current())
            controller->saveAllDocuments();
    });
    RVMainMenus::appendFileItems(*file);
    file->addSeparator();
    // An RVMenuItem carries its command as an RVMenuAction, so no function is connected here, and
    // validateUserInterfaceItem passes it on to m_actions.
    auto* exportPdf = new RVMenuItem(RVMenuAction::ExportPDF, 0, file);
    exportPdf->setText(tr("Export as PD&F..."));
    file->addAction(exportPdf);
    AddAction(file, tr("&Print..."), QKeySequence::Print, [this] { printDocument(); });
    AddAction(file, tr("Print Pre&view..."), QKeySequence::UnknownKey, [this] { printPreview(); });
    file->addSeparator();
    // Goes through the window's own close, since closeWindow does not ask about unsaved changes.
    AddAction(file, tr("&Close"), QKeySequence::Close, [this] { m_window->close(); });
    file->addSeparator();
    AddAction(file, tr("&Quit"), QKeySequence::Quit, [] {
        if (RVApplicationSite* controller = RVApplicationSite::current())
            controller->terminate();
    });
    QMenu* edit = m_window->menuBar()->addMenu(tr("&Edit"));
    m_undo = AddAction(edit, tr("&Undo"), QKeySequence::Undo, [this] { undo(); });
    m_redo = AddAction(edit, tr("&Redo"), QKeySequence::Redo, [this] { redo(); });
    connect(edit, &QMenu::aboutToShow, this, [this] { updateUI_(); });
    // Called before Help is added, so whatever it appends to the menu bar stands to the left of
    // Help.
    RVMainMenus::append(*m_window->menuBar(), *edit);
    AddAction(edit, tr("&Move or Copy Sheet..."), QKeySequence::UnknownKey,
              [this] { m_sheetTabs->onTabbarMenuAxon(RVSheetTabs::kMoveSheet, m_tabBar->currentIndex()); });
    AddAction(edit, tr("Pr&eferences..."), QKeySequence::Preferences, [] {
        if (RVApplicationSite* application = RVApplicationSite::current())
            application->orderFrontPreferences();
    });
    QMenu* help = m_window->menuBar()->addMenu(tr("&Help"));
    RVHelpMenu::append(*help, m_window);
    AddAction(help, tr("Check for &Updates..."), QKeySequence::UnknownKey, [] {
        if (RVApplicationSite* application = RVApplicationSite::current())
            application->orderFrontUpdatePanel();
    });
    AddAction(help, tr("&About"), QKeySequence::UnknownKey, [] {
        if (RVApplicationSite* application = RVApplicationSite::current())
            application->orderFrontAboutPanel();
    });
}

// QKeySequence::UnknownKey has no key bindings, so such an action gets no shortcut. The controller
// is the context of the connection, which therefore ends with it.
QAction* RVFrameController::AddAction(QMenu* menu, const QString& text, QKeySequence::StandardKey key,
                                      const std::function<void()>& run)
{
    QAction* action = menu->addAction(text);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, run);
    return action;
}

void RVFrameController::newDocument()
{
    if (RVApplicationSite* controller = RVApplicationSite::current())
        controller->makeUntitledDocumentOfType();
}

void RVFrameController::openDocument()
{
    RVApplicationSite* controller = RVApplicationSite::current();
    const QString path = PlvDialogRunner::Current().OpenFileName(m_window, tr("Open"), kOpenFilter);
    // An empty path means that the dialog was cancelled, which is no error.
    if (controller == nullptr || path.isEmpty())
        return;
    QString error;
    if (controller->openDocumentURL(path, error) == nullptr)
        PlvDialogRunner::Current().ShowError(m_window, tr("The map cannot be opened"), error);
}

// A document without a file yet goes to Save As. The result matters to reviewChanges, which closes
// only after true; it is also false, without a message, while the document prints.
bool RVFrameController::saveDocument()
{
    if (m_document->isNewDocument())
        return saveDocumentAs();
    QString error;
    const bool saved = m_document->saveDocument(error);
    // A save the document ignores while it prints has nothing to report.
    if (!saved && !m_document->nowPrinting())
        PlvDialogRunner::Current().ShowError(m_window, tr("The map cannot be saved"), error);
    updateUI_();
    return saved;
}

bool RVFrameController::saveDocumentAs()
{
    const QString path = RVSavePanel::run(m_window, *m_document, kFileFilter);
    // A cancelled panel returns false without an error message, so a close that asked for the save
    // stops there.
    return !path.isEmpty() && SaveAs(path);
}

bool RVFrameController::SaveAs(const QString& path)
{
    QString error;
    const bool saved = m_document->saveDocumentAsEx(path, error);
    if (!saved)
        PlvDialogRunner::Current().ShowError(m_window, tr("The map cannot be saved"), error);
    updateUI_();
    return saved;
}

bool RVFrameController::revertDocumentToSaved()
{
    // The same condition that enables the menu item, tested again for calls that come another way.
    if (m_document->isNewDocument() || !m_document->isDocumentEdited())
        return false;
    // Any answer but the first button keeps the edits.
    if (RVAlert::runModalSheet(QStringLiteral("RVALERT_DOCUMENT_REVERT"), m_window) != RVAlert::kFirstButton)
        return false;
    QString error;
    const bool reverted = m_document->revertToContentsOfURL(error);
    if (!reverted)
        PlvDialogRunner::Current().ShowError(m_window, tr("The map cannot be reverted"), error);
    updateUI_();
    return reverted;
}

// The Fonts window follows the step as it follows a selection made by a click: it shows
// the font the undo or redo left on the selection.
void RVFrameController::undo()
{
    if (RVUndoManager* history = m_document->undoManager())
        history->undo();
    updateUI_();
    fontPanelUpdate_();
}

void RVFrameController::redo()
{
    if (RVUndoManager* history = m_document->undoManager())
        history->redo();
    updateUI_();
    fontPanelUpdate_();
}

namespace {

QVariantMap SharedPrintInfo()
{
    Config* config = Config::getConfig();
    // Without a configuration the print settings are an empty map.
    return config != nullptr ? config->printInfo() : QVariantMap();
}

}  // namespace

bool RVFrameController::printDocument()
{
    // Declared first and so destroyed last: the scope covers the making of the controller and the
    // whole run of the dialog.
    const RVPrintingScope printing(*m_document);
    const std::unique_ptr<RVPrintViewController> controller = RVPrintViewController::createController(m_document);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(RVPrintOperation::sharedPageLayout(SharedPrintInfo()));
    return RVPrintOperation::runPrintDialog(*controller, printer, m_window);
}

bool RVFrameController::printPreview()
{
    const RVPrintingScope printing(*m_document);
    const std::unique_ptr<RVPrintViewController> controller = RVPrintViewController::createController(m_document);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(RVPrintOperation::sharedPageLayout(SharedPrintInfo()));
    return RVPrintOperation::runPreview(*controller, printer, m_window);
}

bool RVFrameController::exportPDF()
{
    // The dialog opens on a full path: a start folder /maps and a suggested name Plan give
    // /maps/Plan.pdf.
    const QString suggested = QDir(RVSavePanel::startFolder(*m_document))
                                  .filePath(RVSavePanel::suggestedName(*m_document) + QStringLiteral(".pdf"));
    const QString path =
        PlvDialogRunner::Current().SaveFileName(m_window, tr("Export as PDF"), suggested, tr("PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    // The printing scope begins only after a path is chosen, so a cancelled export never enters
    // it.
    const RVPrintingScope printing(*m_document);
    const std::unique_ptr<RVPrintViewController> controller = RVPrintViewController::createController(m_document);
    controller->setPdfExportMode(true);
    // The export places the map within the book's margins: they are read first.
    controller->setRepresentedObject();
    return RVPrintOperation(*controller->canvas()).exportPDF(path, SharedPrintInfo(), m_window);
}
