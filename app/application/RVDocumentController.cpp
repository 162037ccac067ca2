/*
 * Keeps the list of open documents and answers lookups by window, sheet, book and path by
 * searching it. Documents made, imported, read or recovered here pass through Adopt, which takes
 * ownership, connects their signals and shows their window; OnDocumentClosed is the matching way
 * out. awake() has to run before the menus, the recovery copies and the delegate exist, and the
 * calls that need these answer null or do nothing until then. A quit goes through terminate(),
 * whose m_terminating flag keeps the close of the last document from ending the event loop early.
 */
#include "app/application/RVDocumentController.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

#include "app/application/RVApplication.h"
#include "app/application/RVRecoveryCopies.h"
#include "app/application/RVSharedMenus.h"
#include "app/bridge/ViroVozOredav.h"
#include "app/core/App.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "app/prefs/RVRecentFiles.h"
#include "app/services/PlvCursorService.h"
#include "app/services/PlvItemPaneService.h"
#include "app/services/PlvTextWindowService.h"
#include "app/textio/RVTextExportWindow.h"
#include "app/textio/RVTextImportWindow.h"
#include "app/theme/RVThemeController.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/panels/RVCursorManager.h"
#include "frame/panels/RVOverlayService.h"
#include "frame/panels/STOverlayController.h"
#include "frame/panels/preferences/RVPreferenceWindow.h"
#include "frame/popups/RVSomaManager.h"
#include "frame/window/RVGridLines.h"
#include "frame/window/RVMainWindow.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

RVDocumentController*& Current()
{
    static RVDocumentController* current = nullptr;
    return current;
}

}  // namespace

RVDocumentController::RVDocumentController(const Config::Places& places) : m_places(places)
{
    Current() = this;
    RVApplicationSite::install(this);
    // The current document is the one of the map window worked in last, also while a
    // panel of the application is the active window.
    RVMainWindow::follow();
    // The active window is brought up to date once the events of a turn are done, when
    // the event loop is about to wait for more.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &RVDocumentController::UpdateActiveWindow);
}

// The closes come first because each reaches OnDocumentClosed, which still needs m_recovery to
// remove the document's copy. The two global pointers go last, so code run by the closes still
// finds the controller.
RVDocumentController::~RVDocumentController()
{
    // Copied: each close takes its document out of the list.
    const std::vector<RVDocument*> open = m_documents;
    for (RVDocument* document : open)
        document->close();
    // Only awake() sets m_app, and it installs the services too, so a controller that never woke
    // has none to take away.
    if (m_app) {
        m_app.reset();
        InstallWindowServices(false);
    }
    if (Current() == this)
        Current() = nullptr;
    if (RVApplicationSite::current() == this)
        RVApplicationSite::install(nullptr);
}

RVDocumentController* RVDocumentController::documentController()
{
    return Current();
}

// The first call builds everything; a later one only reports whether the engine is up. m_app is
// kept even when initialize() fails, so a second call after a failed start does not try again.
bool RVDocumentController::awake()
{
    if (m_app)
        return m_app->engine() != nullptr && m_app->engine()->isInited();
    m_themeController = RVThemeController::createController();
    m_themePath.clear();
    // Installed ahead of initialize(), so that a host message sent while the engine starts already
    // finds its window services.
    InstallWindowServices(true);
    m_app = std::make_unique<App>(m_places);
    const bool started = m_app->initialize();
    // The menus take their titles from the configuration the start made.
    m_sharedMenus = std::make_unique<RVSharedMenus>();
    // The callback returns the list by value: RVRecoveryCopies walks a snapshot, taken afresh each
    // time it asks.
    m_recovery = std::make_unique<RVRecoveryCopies>(RVRecoveryCopies::defaultFolder(), [this] { return m_documents; });
    m_recovery->restart();
    m_delegate = std::make_unique<RVApplication>(*this);
    return started;
}

// The services the engine's host messages call in the windows: the text import and
// export windows, the item panes, the overlays over a view and the pointer's shape. They
// go once the engine has stopped.
void RVDocumentController::InstallWindowServices(bool install)
{
    if (!install) {
        PlvTextWindowService::install(nullptr);
        PlvItemPaneService::install(nullptr);
        RVOverlayService::install({});
        PlvCursorService::install(nullptr);
        return;
    }
    PlvTextWindowService::install([](const QString& settings, const QString& path, bool import) {
        return import ? RVTextImportWindow::show(settings, path, import) : RVTextExportWindow::show(settings);
    });
    PlvItemPaneService::install(&RVSomaManager::createWithAxonID);
    RVOverlayService::install({&STOverlayController::showImageOverView, &STOverlayController::showLabelOverView,
                               &STOverlayController::endOverlayOverView});
    PlvCursorService::install(&RVCursorManager::updateCursor);
}

RVDocument* RVDocumentController::newDocument()
{
    QString error;
    std::unique_ptr<RVDocument> document = RVDocument::openNewDocument_(QString(), NextUntitledNumber(), error);
    if (document == nullptr) {
        PlvDialogRunner::Current().ShowError(nullptr, tr("The new map cannot be made"), error);
        return nullptr;
    }
    return AdoptUntitled(std::move(document));
}

RVDocument* RVDocumentController::makeUntitledDocumentOfType()
{
    if (m_themeController == nullptr || m_themeController->show() != RVThemeController::kChosen)
        return nullptr;
    // Held in the member while openNewDocument_ runs, so that code called from there can read
    // themePath(). It is cleared before the result is checked, which leaves it empty after a
    // failure as well.
    m_themePath = m_themeController->themePath();
    QString error;
    std::unique_ptr<RVDocument> document = RVDocument::openNewDocument_(m_themePath, NextUntitledNumber(), error);
    m_themePath.clear();
    if (document == nullptr) {
        PlvDialogRunner::Current().ShowError(nullptr, tr("The new map cannot be made"), error);
        return nullptr;
    }
    return AdoptUntitled(std::move(document));
}

RVDocument* RVDocumentController::newDocument(const QString& path, QString& error)
{
    std::unique_ptr<RVDocument> document = RVDocument::import(path, NextUntitledNumber(), error);
    if (document == nullptr)
        return nullptr;
    RVRecentFiles::noteRecentFile(path);
    return AdoptUntitled(std::move(document));
}

// The foreign test comes first, so such a file is imported anew on each call, even while an
// earlier import of it is open. Another file is looked up among the open documents before it is
// read, so that one file does not end up in two documents.
RVDocument* RVDocumentController::openDocumentURL(const QString& path, QString& error)
{
    if (RVDocument::isForeignFile(path))
        return newDocument(path, error);
    if (RVDocument* open = documentFromPath(path)) {
        if (open->frameController() != nullptr)
            open->frameController()->showWindow();
        return open;
    }
    std::unique_ptr<RVDocument> document = RVDocument::readFromURL(path, error);
    if (document == nullptr)
        return nullptr;
    RVRecentFiles::noteRecentFile(path);
    return Adopt(std::move(document));
}

// Goes straight to Adopt and not through AdoptUntitled: the document has a title given to it, so
// no untitled number is used up.
RVDocument* RVDocumentController::openUntitledCopy(const QString& path, const QString& title, QString& error)
{
    std::unique_ptr<RVDocument> document = RVDocument::untitledCopy(path, title, error);
    return document != nullptr ? Adopt(std::move(document)) : nullptr;
}

RVDocument* RVDocumentController::openRecoveryCopy(const QString& copyPath, const QString& title, QString& error)
{
    std::unique_ptr<RVDocument> document = RVDocument::recover(copyPath, title, error);
    return document != nullptr ? Adopt(std::move(document)) : nullptr;
}

// Ownership passes from the unique_ptr to the Qt parent, and m_documents holds plain pointers to
// the same objects. The signals are connected before the window is made, so that no close or save
// is missed. makeWindowControllers() has to leave a frame controller behind, because the line
// after it uses one unchecked.
RVDocument* RVDocumentController::Adopt(std::unique_ptr<RVDocument> document)
{
    RVDocument* adopted = document.release();
    adopted->setParent(this);
    m_documents.push_back(adopted);
    connect(adopted, &RVDocument::closed, this, &RVDocumentController::OnDocumentClosed);
    // A document saved by its user needs no copy.
    connect(adopted, &RVDocument::saved, this, [this](RVDocument* saved) {
        if (m_recovery)
            m_recovery->discard(saved);
    });
    adopted->makeWindowControllers();
    adopted->frameController()->showWindow();
    if (const uint32_t left = adopted->leftOutFiles(); left != 0)
        PlvDialogRunner::Current().ShowError(
            adopted->frameController()->window(), tr("Not everything in \"%1\" could be read").arg(adopted->title()),
            tr("Pictures or attached files of the map could not be read from the file and are missing from the "
               "map (%1 in all).")
                .arg(left));
    return adopted;
}

// With m_untitledCount at 0 the first document is built as number 1 and the count becomes 1 here,
// so the next one is 2. Closing a document does not give its number back.
RVDocument* RVDocumentController::AdoptUntitled(std::unique_ptr<RVDocument> document)
{
    ++m_untitledCount;
    return Adopt(std::move(document));
}

// The last window's close ends the application once nothing is left to review.
void RVDocumentController::OnDocumentClosed(RVDocument* document)
{
    m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), document), m_documents.end());
    if (m_recovery)
        m_recovery->discard(document);
    // The document is the sender of the signal being handled, so its deletion waits until control
    // is back in the event loop.
    document->deleteLater();
    // During terminate() the flag holds this back, because the quit ends the loop itself after its
    // last close.
    if (m_documents.empty() && !m_terminating)
        EndEventLoop();
}

void RVDocumentController::UpdateActiveWindow()
{
    for (RVDocument* document : m_documents) {
        RVFrameController* frame = document->frameController();
        if (frame != nullptr && frame->isActiveWindow())
            frame->window()->update();
    }
}

// Only a running event loop ends: a close outside it (the controller's own end) leaves
// nothing behind that would end the next one at once.
void RVDocumentController::EndEventLoop()
{
    // loopLevel() counts the nested event loops of the thread: 0 before or after the main loop, 1
    // inside it, 2 with a dialog's own loop on top.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

int RVDocumentController::NextUntitledNumber() const
{
    return m_untitledCount + 1;
}

RVDocument* RVDocumentController::currentDocument() const
{
    for (RVDocument* document : m_documents)
        if (document->frameController() != nullptr && document->frameController()->isActiveWindow())
            return document;
    // Reached when, for example, the preferences window has the focus. If lastActive() names a
    // frame that none of the open documents has, the search falls through to the last opened
    // document.
    if (const RVFrameController* main = RVMainWindow::lastActive())
        for (RVDocument* document : m_documents)
            if (document->frameController() == main)
                return document;
    return m_documents.empty() ? nullptr : m_documents.back();
}

// The lock makes the test and the increment one step for callers on several threads. The ids run
// 1, 2, 3 and so on up to 2147483647; from then on the counter stays put and each call returns 0.
// The mutex is not recursive, so a caller that holds createWindowLock() must not call this.
uint64_t RVDocumentController::createWindowID()
{
    createWindowLock();
    const uint64_t id = m_lastWindowID < kLastWindowID ? ++m_lastWindowID : 0;
    createWindowUnlock();
    return id;
}

RVSheetView* RVDocumentController::windowFromID(uint64_t windowID) const
{
    for (RVDocument* document : m_documents)
        if (RVFrameController* frame = document->frameController())
            if (RVSheetView* view = frame->shewetViewFromID(windowID))
                return view;
    return nullptr;
}

// Goes from the view to its sheet, the sheet's book and the book's frame; the first missing link
// makes the answer null.
RVFrameController* RVDocumentController::windowControllerFromID(uint64_t windowID) const
{
    RVSheetView* view = windowFromID(windowID);
    RVSheet* sheet = view != nullptr ? view->sheet() : nullptr;
    return sheet != nullptr && sheet->book() != nullptr ? sheet->book()->frameController() : nullptr;
}

RVFrameController* RVDocumentController::windowControllerFromSheetID(uint64_t sheetID) const
{
    for (RVDocument* document : m_documents)
        if (document->sheetFromID(static_cast<uint32_t>(sheetID)) != nullptr)
            return document->frameController();
    return nullptr;
}

ViewInfoDelegate* RVDocumentController::viewFromWindowID(uint64_t windowID) const
{
    return windowFromID(windowID);
}

void RVDocumentController::updateWindowUI(uint64_t windowID)
{
    if (RVFrameController* window = windowControllerFromID(windowID))
        window->dispatchWidgetCommand(PLV_FRAMEAPI_UPDATE_UI, windowID);
}

void RVDocumentController::refreshScheduleFormatting(uint64_t sheetID)
{
    if (RVFrameController* window = windowControllerFromSheetID(sheetID))
        window->refreshScheduleFormatting();
}

// Falls back to the current document's frame, so that a message whose id matches no view is still
// seen. With no document open the answer is null and both showMessage() overloads show nothing.
RVFrameController* RVDocumentController::MessageWindow(uint64_t windowID) const
{
    if (RVFrameController* window = windowControllerFromID(windowID))
        return window;
    RVDocument* current = currentDocument();
    return current != nullptr ? current->frameController() : nullptr;
}

void RVDocumentController::showMessage(uint64_t windowID, int32_t messageID)
{
    if (RVFrameController* window = MessageWindow(windowID))
        window->showOSDMessage(messageID);
}

void RVDocumentController::showMessage(uint64_t windowID, const QString& message, const QString& comment,
                                       double seconds)
{
    if (RVFrameController* window = MessageWindow(windowID))
        window->showOSDMessage(message, comment, seconds);
}

// No window id is given, and MessageWindow() may have put the message in a window other than the
// one named, so every open frame is told to hide it.
void RVDocumentController::hideMessage(int32_t messageID)
{
    for (RVDocument* document : m_documents)
        if (RVFrameController* window = document->frameController())
            window->hideOSDMessage(messageID);
}

RVContextMenu* RVDocumentController::sharedTopicMenu() const
{
    return m_sharedMenus != nullptr ? &m_sharedMenus->sharedTopicMenu() : nullptr;
}

RVContextMenu* RVDocumentController::sharedRelationshipMenu() const
{
    return m_sharedMenus != nullptr ? &m_sharedMenus->sharedRelationshipMenu() : nullptr;
}

RVContextMenu* RVDocumentController::sharedDocumentAreaMenu() const
{
    return m_sharedMenus != nullptr ? &m_sharedMenus->sharedDocumentAreaMenu() : nullptr;
}

RVContextMenu* RVDocumentController::sharedTabbarMenu(QWidget* sheetView) const
{
    return m_sharedMenus != nullptr ? &m_sharedMenus->sharedTabbarMenu(sheetView) : nullptr;
}

RVContextMenu* RVDocumentController::sharedToolbarMenu(const QString& key) const
{
    return m_sharedMenus != nullptr ? m_sharedMenus->sharedToolbarMenu(key) : nullptr;
}

void RVDocumentController::orderFrontPreferences()
{
    if (m_delegate != nullptr)
        m_delegate->preferenceWindow().orderFront();
}

void RVDocumentController::orderFrontUpdatePanel()
{
    if (m_delegate != nullptr)
        m_delegate->orderFrontUpdatePanel();
}

void RVDocumentController::orderFrontAboutPanel()
{
    if (m_delegate != nullptr)
        m_delegate->orderFrontCustomAboutPanel();
}

RVDocument* RVDocumentController::openIntroMap(QString& error)
{
    return m_delegate != nullptr ? m_delegate->openIntroMap(error) : nullptr;
}

RVDocument* RVDocumentController::documentFromBookID(uint32_t bookID) const
{
    for (RVDocument* document : m_documents)
        if (document->bookID() == bookID)
            return document;
    return nullptr;
}

// The path is made absolute and then compared as text: with /home/u as the working directory,
// "maps/a.qdm" matches a document whose fileURL() is "/home/u/maps/a.qdm". Symbolic links are not
// resolved. Documents without a file of their own are left out.
RVDocument* RVDocumentController::documentFromPath(const QString& path) const
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (RVDocument* document : m_documents)
        if (!document->isNewDocument() && document->fileURL() == wanted)
            return document;
    return nullptr;
}

// Uses the document's own save, not the window's. A failure does not stop the loop, so the
// remaining documents are still saved, and with nothing to save the answer is true. The error text
// is dropped; the caller learns only that a save failed.
bool RVDocumentController::forceSaveAlldocument()
{
    bool saved = true;
    for (RVDocument* document : m_documents) {
        QString error;
        if (!document->isNewDocument() && document->isDocumentEdited() && !document->saveDocument(error))
            saved = false;
    }
    return saved;
}

bool RVDocumentController::saveAllDocuments()
{
    bool saved = true;
    const std::vector<RVDocument*> open = m_documents;
    for (RVDocument* document : open)
        if (document->isDocumentEdited() && document->frameController() != nullptr &&
            !document->frameController()->saveDocument())
            saved = false;
    return saved;
}

bool RVDocumentController::hasEditedDocuments() const
{
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [](const RVDocument* document) { return document->isDocumentEdited(); });
}

// Works in two passes, so that a cancel closes nothing: if the second of three reviews is
// cancelled, the first document is still open too. The closes begin only after every review has
// passed and the state has been dealt with.
bool RVDocumentController::terminate()
{
    m_terminating = true;
    const std::vector<RVDocument*> open = m_documents;
    for (RVDocument* document : open) {
        if (document->frameController() != nullptr && !document->frameController()->reviewChanges()) {
            // A cancelled quit leaves the application running as it was.
            m_terminating = false;
            return false;
        }
    }
    if (m_delegate)
        m_delegate->applicationShouldTerminate();
    else
        saveState();
    // Runs over the copy because each close erases its document from m_documents. m_terminating is
    // still true here, and it stays true after a completed quit.
    for (RVDocument* document : open)
        document->close();
    EndEventLoop();
    return true;
}

void RVDocumentController::saveState()
{
    if (m_app != nullptr && m_app->getCfg() != nullptr)
        m_app->getCfg()->save();
}

void RVDocumentController::showHideGridline()
{
    // Turned over once, outside the loop: done per window, two open windows would set it back to
    // where it was.
    RVGridLines::toggle();
    for (RVDocument* document : m_documents)
        if (RVFrameController* controller = document->frameController())
            controller->showHideGridLine();
}
