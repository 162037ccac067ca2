// The registry of the running application: it holds the application object, the open
// documents and the window ids, answers which window, view or document an id names, and
// runs the reviews of unsaved documents before a quit.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "app/core/Config.h"
#include "app/core/RVApplicationSite.h"

class App;
class RVDocument;
class RVApplication;
class RVFrameController;
class RVRecoveryCopies;
class RVSheetView;
class RVSharedMenus;
class RVThemeController;

class RVDocumentController : public QObject, public RVApplicationSite {
    Q_OBJECT
public:
    // The largest window id given out; past it no more views are made.
    static constexpr uint64_t kLastWindowID = 0x7FFFFFFF;

    explicit RVDocumentController(const Config::Places& places = Config::besideProgram());
    // Closes every document, then stops the engine.
    ~RVDocumentController() override;

    static RVDocumentController* documentController();

    // The first wake: makes the application object and starts the engine; false when the
    // engine did not start.
    bool awake();
    App* mainApp_() const { return m_app.get(); }
    App* app() const override { return m_app.get(); }
    // The menus every window shares; null before the first wake.
    RVSharedMenus* sharedMenus() const { return m_sharedMenus.get(); }

    // A new untitled document with its window; null with the reason shown.
    RVDocument* newDocument();
    // A new untitled document made from the theme the person picks in the theme chooser,
    // with its window; null, and nothing shown, when they cancelled or closed the chooser,
    // and null with the reason shown when the theme does not open.
    RVDocument* makeUntitledDocumentOfType() override;
    // The chooser of new documents, made at the first wake; null before it.
    RVThemeController* themeController() const { return m_themeController.get(); }
    // The theme of the untitled document being made; empty at all other times.
    const QString& themePath() const { return m_themePath; }
    // The file of another format imported into a new untitled, changed document with its
    // window; null with the reason in error.
    RVDocument* newDocument(const QString& path, QString& error);
    // The document of the file with its window, or the one already open; a file of another
    // format is imported into a new document. Null with the reason in error.
    RVDocument* openDocumentURL(const QString& path, QString& error) override;
    // The file opened as an untitled, unchanged document showing the title; its file is
    // never written. Null with the reason in error.
    RVDocument* openUntitledCopy(const QString& path, const QString& title, QString& error);
    // A recovery copy opened as an untitled, changed document titled after its original.
    RVDocument* openRecoveryCopy(const QString& copyPath, const QString& title, QString& error);
    // Null before the first wake.
    RVRecoveryCopies* recoveryCopies() const { return m_recovery.get(); }
    RVApplication* delegate() const { return m_delegate.get(); }
    const std::vector<RVDocument*>& documents() const override { return m_documents; }
    // The document of the active map window, else of the map window active last (a
    // panel may be the active window), else the last opened.
    RVDocument* currentDocument() const override;

    // A new window id: from 1, never reused, never 0; 0 when the ids ran out.
    uint64_t createWindowID() override;
    void createWindowLock() { m_windowLock.lock(); }
    void createWindowUnlock() { m_windowLock.unlock(); }
    void saveLock() override { m_saveLock.lock(); }
    void saveUnlock() override { m_saveLock.unlock(); }
    bool isTerminating() const override { return m_terminating; }
    void setTerminating(bool terminating) { m_terminating = terminating; }

    RVSheetView* windowFromID(uint64_t windowID) const;
    RVFrameController* windowControllerFromID(uint64_t windowID) const override;
    RVFrameController* windowControllerFromSheetID(uint64_t sheetID) const;
    RVDocument* documentFromBookID(uint32_t bookID) const;
    RVDocument* documentFromPath(const QString& path) const override;

    // Saves every changed document that has a file; false when one failed.
    bool forceSaveAlldocument();
    // Saves every changed document in order as its window's Save does, asking for a file
    // for an untitled one; false when one was not saved.
    bool saveAllDocuments() override;
    bool hasEditedDocuments() const;
    // Asks about each changed document and closes them all, then ends the event loop;
    // false, with every window kept and refreshing, when the person cancelled.
    bool terminate() override;
    // Keeps the engine's copy of the settings it shares with the preferences.
    void saveState();
    // Turns the grid preference over and shows or hides the grid in every window.
    void showHideGridline() override;

    // The site's messages to windows, menus and panels, each passed on to its owner.
    ViewInfoDelegate* viewFromWindowID(uint64_t windowID) const override;
    void updateWindowUI(uint64_t windowID) override;
    void refreshScheduleFormatting(uint64_t sheetID) override;
    void showMessage(uint64_t windowID, int32_t messageID) override;
    void showMessage(uint64_t windowID, const QString& message, const QString& comment, double seconds) override;
    void hideMessage(int32_t messageID) override;
    RVContextMenu* sharedTopicMenu() const override;
    RVContextMenu* sharedRelationshipMenu() const override;
    RVContextMenu* sharedDocumentAreaMenu() const override;
    RVContextMenu* sharedTabbarMenu(QWidget* sheetView) const override;
    RVContextMenu* sharedToolbarMenu(const QString& key) const override;
    void orderFrontPreferences() override;
    void orderFrontUpdatePanel() override;
    void orderFrontAboutPanel() override;
    RVDocument* openIntroMap(QString& error) override;

private:
    static void InstallWindowServices(bool install);
    RVFrameController* MessageWindow(uint64_t windowID) const;
    RVDocument* Adopt(std::unique_ptr<RVDocument> document);
    // An untitled document made with NextUntitledNumber() takes that number for good: one
    // that could not be made leaves the number to the next.
    RVDocument* AdoptUntitled(std::unique_ptr<RVDocument> document);
    void OnDocumentClosed(RVDocument* document);
    int NextUntitledNumber() const;
    static void EndEventLoop();
    void UpdateActiveWindow();

    Config::Places m_places;
    std::unique_ptr<App> m_app;
    std::unique_ptr<RVSharedMenus> m_sharedMenus;
    std::unique_ptr<RVRecoveryCopies> m_recovery;
    std::unique_ptr<RVApplication> m_delegate;
    std::unique_ptr<RVThemeController> m_themeController;
    QString m_themePath;
    std::vector<RVDocument*> m_documents;
    std::mutex m_windowLock;
    std::mutex m_saveLock;
    uint64_t m_lastWindowID = 0;
    int m_untitledCount = 0;
    std::atomic<bool> m_terminating = false;
};
