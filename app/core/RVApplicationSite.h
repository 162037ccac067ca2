// What the windows and the bridge ask of the running application, which sits above them:
// its documents, the window ids and the menus every window shares, its panels, and the
// engine's messages to a window. The application installs itself when it is made and
// empties the slot when it goes; current() is null outside that time.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class App;
class QWidget;
class RVContextMenu;
class RVDocument;
class RVFrameController;
class ViewInfoDelegate;

class RVApplicationSite {
public:
    static RVApplicationSite* current();
    // Null empties the slot.
    static void install(RVApplicationSite* site);

    // The application object with the engine bridge; null before the first wake.
    virtual App* app() const = 0;
    // True from the first step of a quit on.
    virtual bool isTerminating() const = 0;

    // The open documents; the current one is the active map window's, else that of the
    // map window active last, else the last opened.
    virtual const std::vector<RVDocument*>& documents() const = 0;
    virtual RVDocument* currentDocument() const = 0;
    virtual RVDocument* documentFromPath(const QString& path) const = 0;
    // The document of the file with its window, or the one already open; null with the
    // reason in error.
    virtual RVDocument* openDocumentURL(const QString& path, QString& error) = 0;
    // A new untitled document of the theme the person picks; null when they cancelled.
    virtual RVDocument* makeUntitledDocumentOfType() = 0;
    // Saves every changed document as its window's Save does; false when one was not.
    virtual bool saveAllDocuments() = 0;
    // Asks about each changed document and ends the run; false when the person cancelled.
    virtual bool terminate() = 0;
    // Held while a save or an export reads a book and writes its file.
    virtual void saveLock() = 0;
    virtual void saveUnlock() = 0;
    // Turns the grid preference over in every window.
    virtual void showHideGridline() = 0;

    // A new window id: from 1, never reused; 0 when the ids ran out.
    virtual uint64_t createWindowID() = 0;
    // The window or sheet view of an engine window id; null for none.
    virtual RVFrameController* windowControllerFromID(uint64_t windowID) const = 0;
    virtual ViewInfoDelegate* viewFromWindowID(uint64_t windowID) const = 0;
    // The engine's messages to a window: refresh its menus and panels (by window id), run
    // its scheduled formatting (by sheet id), show a message over it. A message goes to the
    // window of the id, else to the current document's.
    virtual void updateWindowUI(uint64_t windowID) = 0;
    virtual void refreshScheduleFormatting(uint64_t sheetID) = 0;
    virtual void showMessage(uint64_t windowID, int32_t messageID) = 0;
    virtual void showMessage(uint64_t windowID, const QString& message, const QString& comment, double seconds) = 0;
    // Takes the message of the number away at once from every window that shows it.
    virtual void hideMessage(int32_t messageID) = 0;

    // The menus every window shares; null before they exist. The tab menu is bound to the
    // sheet view of the tab it opens for; a toolbar button without a menu has none.
    virtual RVContextMenu* sharedTopicMenu() const = 0;
    virtual RVContextMenu* sharedRelationshipMenu() const = 0;
    virtual RVContextMenu* sharedDocumentAreaMenu() const = 0;
    virtual RVContextMenu* sharedTabbarMenu(QWidget* sheetView) const = 0;
    virtual RVContextMenu* sharedToolbarMenu(const QString& key) const = 0;

    // The application's panels: the preferences, the update panel and the About window;
    // and the introduction map, null with the reason in error.
    virtual void orderFrontPreferences() = 0;
    virtual void orderFrontUpdatePanel() = 0;
    virtual void orderFrontAboutPanel() = 0;
    virtual RVDocument* openIntroMap(QString& error) = 0;

protected:
    // Never destroyed through the site: the application owns itself.
    ~RVApplicationSite() = default;
};
