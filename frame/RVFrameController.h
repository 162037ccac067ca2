// The controller of a map window: one tab per sheet over a stack of sheet views, the
// window's menus, its refresh after engine changes and its 0.1 s formatting timer.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "frame/window/RVColorWells.h"

class QAction;
class QMenu;
class RVAxonTable;
class RVFrameActions;
class RVPanelActions;
class QStackedWidget;
class QTabBar;
class QWidget;
class RVDocument;
class RVSheet;
class RVSheetTabs;
class RVSheetView;
class RVSortPanel;
class RVPropertyViewController;
class RVTabviewItem;
class RVToolbar;
class RVWindow;

class RVFrameController : public QObject {
    Q_OBJECT
public:
    // The formatting that a burst of requests asks for runs this long after the last.
    static constexpr int kFormattingMillis = 100;

    explicit RVFrameController(RVDocument* document);
    ~RVFrameController() override;

    RVDocument* documentX() const { return m_document; }
    RVWindow* window() const { return m_window; }
    QTabBar* tabBar() const { return m_tabBar; }
    const std::vector<std::unique_ptr<RVTabviewItem>>& tabItems() const { return m_tabItems; }
    RVSheetView* shewetViewFromID(uint64_t windowID) const;
    // The view of the active sheet.
    RVSheetView* activeSheetView() const;

    // The window's command table and what its command items do.
    RVAxonTable& axonTable() const { return *m_axonTable; }
    RVFrameActions& frameActions() const { return *m_actions; }
    // What the window does with the shared panels' choices.
    RVPanelActions& panelActions() const { return *m_panelActions; }
    // The window's colour wells, of which at most one follows the colour panel.
    RVColorWells& colorWells() { return m_colorWells; }
    // The property side panel on the window's right; null once the window has closed.
    RVPropertyViewController* propertyViewController() const { return m_propertyView.get(); }
    // The window's toolbar; it lives as long as the window.
    RVToolbar* toolbarX() const { return m_toolbar; }

    void awakeFromNib();
    void initializeTabUI();
    // A tab of the sheet at the index, with its sheet view and the engine's view of it.
    RVTabviewItem* insertNewTab(const std::shared_ptr<RVSheet>& sheet, int index);
    // Takes the tab away with its sheet view once the document let go of the sheet.
    void removeTab(int index);
    // Keeps the tab items in the bar's order when a tab moved there.
    void moveTabItem(int from, int to);
    // What the window does with its sheets through the tabs.
    RVSheetTabs& sheetTabs() const { return *m_sheetTabs; }
    // The tab menu's item chosen for the tab of the sheet view; nothing for a view this
    // window does not show.
    void onTabbarMenuAxon(int64_t tag, const QWidget* sheetView);
    // Makes the sheet active in the engine and shows its tab; false when the engine refused.
    bool selectSheet(uint32_t sheetID);
    void loadcomplete_();
    // A sheet view's zoom changed since loading completed: the document has that to save.
    bool zoomChanged() const;
    void setZoomChanged(bool changed);
    QString windowTitleForDocumentDisplayName(const QString& displayName) const;

    void showWindow();
    bool isActiveWindow() const;
    // Full screen hides the toolbar, whichever way the window entered it; leaving gives
    // the toolbar back as it was.
    void toggleFullScreen();
    bool isFullScreen() const;
    // Whether the window may close: unsaved changes are reviewed first.
    bool windowShouldClose();
    // Asks about unsaved changes; false when the person cancelled or a save failed.
    bool reviewChanges();
    // Hides the window and lets it go once control returns to the event loop.
    void closeWindow();
    // Whether the window has begun closing: a pop-up closed then keeps its edits to itself.
    bool isClosing() const { return m_closing; }

    // 0x22008 selects the sheet whose id is the parameter in the engine and shows its
    // view, answering 0x8000400D when the document has no view of it; 0x40012 refreshes.
    int64_t dispatchWidgetCommand(uint32_t code, uint64_t windowID, uint64_t param = 0);
    // Mirrors the document's state into the window. Unless forced, the title, the menus
    // and the panels are left alone while neither the engine nor the edited mark changed.
    void updateUI_(bool force = true);
    // Tells every sheet's engine view whether the grid shows, as the preference says.
    void showHideGridLine();
    void updateFrame();
    // The window became the one the user works in: the engine's pointer handling moves to
    // its shown sheet (another window's sheet may have taken it, and gone with that
    // window), and the frame is refreshed.
    void windowBecameKey();
    void refreshScheduleFormatting();
    void fireScheduleFormatting_();
    bool validateUserInterfaceItem(QAction* item) const;
    // On-screen messages over the active sheet's view: by the engine's number, or as
    // texts for the seconds (0: the overlay's own time).
    void showOSDMessage(int32_t number);
    void showOSDMessage(const QString& title, const QString& comment, double seconds);
    // Fades the message of the number now when the active sheet shows it.
    void hideOSDMessage(int32_t number);
    // The shared font panel, when it shows, takes the selection's font.
    void fontPanelUpdate_();
    // The shared colour panel, when it shows, takes the selection's colour on the next
    // turn of the event loop, once the engine has handled the click that selected it;
    // nothing while one of the window's colour wells follows the panel.
    void colorPanelUpdate_();

    // This window's sort sheet, made on first use.
    void orderFrontSortPanel();
    RVSortPanel* sortSheet() const;

    // The menu commands.
    void newDocument();
    void openDocument();
    bool saveDocument();
    bool saveDocumentAs();
    // Asks first; a saved document that changed goes back to its file.
    bool revertDocumentToSaved();
    void undo();
    void redo();
    // The print dialog over the shared paper with the map's options; false when cancelled
    // or the pages cannot be made.
    bool printDocument();
    // The pages in the print preview on the shared paper; false when they cannot be made.
    bool printPreview();
    // The map's sheets as a PDF file the save panel names; false when cancelled or failed.
    bool exportPDF();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceNewWindow();
    void ApplyFullScreenPresentation();
    void MakeMenus();
    QAction* AddAction(QMenu* menu, const QString& text, QKeySequence::StandardKey key,
                       const std::function<void()>& run);
    void CreateEngineView(RVSheetView* view, uint32_t sheetID);
    void OnTabChanged(int index);
    int64_t ShowSelectedSheet(uint64_t sheetID);
    bool SaveAs(const QString& path);

    RVDocument* m_document;
    RVWindow* m_window;
    std::unique_ptr<RVAxonTable> m_axonTable;
    std::unique_ptr<RVFrameActions> m_actions;
    std::unique_ptr<RVSheetTabs> m_sheetTabs;
    std::unique_ptr<RVPanelActions> m_panelActions;
    RVColorWells m_colorWells;
    std::unique_ptr<RVPropertyViewController> m_propertyView;
    QPointer<RVSortPanel> m_sortSheet;
    QTabBar* m_tabBar = nullptr;
    RVToolbar* m_toolbar = nullptr;
    QStackedWidget* m_stack = nullptr;
    std::vector<std::unique_ptr<RVTabviewItem>> m_tabItems;
    std::map<uint64_t, RVSheetView*> m_sheetViewList;
    QTimer m_formatting;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_save = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_revert = nullptr;
    bool m_selecting = false;
    // The queued "load complete" has run.
    bool m_isComplete = false;
    bool m_closing = false;
    bool m_colorPanelUpdateQueued = false;
    // The toolbar showed when the window went full screen.
    bool m_toolbarBeforeFullScreen = true;
    bool m_presentsFullScreen = false;
};
