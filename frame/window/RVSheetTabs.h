// What a map window does with its sheets through the tab bar: adding a sheet, closing
// one tab or all others, renaming, reordering by dragging and inserting the sheets of
// another map file. The document changes its sheets first; a tab changes only when the
// document's sheet did.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

class QMenu;
class QPoint;
class QToolButton;
class QWidget;
class RVDocument;
class RVFrameController;
class RVTabBar;
class RVThemeController;

class RVSheetTabs : public QObject {
    Q_OBJECT
public:
    // The tags of the tab menu's items.
    static constexpr int kInsertSheetsOfFile = 53272;
    static constexpr int kCloseOtherSheets = 53361;
    static constexpr int kMoveSheet = 53560;
    static constexpr int kRenameSheet = 53559;

    RVSheetTabs(RVFrameController& frame, RVTabBar& bar);
    ~RVSheetTabs() override;

    // The bar with the button that adds a sheet, as the window lays it out.
    QWidget* barRow();
    RVTabBar& bar() const { return m_bar; }
    QToolButton* addButton() const { return m_addButton; }
    uint64_t nextNewSheetCount() const { return m_nextNewSheetCount; }

    // A tab can be closed only while there is another.
    void refreshCloseButtons();
    bool isAlreadySheetName(const QString& title) const;

    // A new sheet from the theme the person picks on the window's chooser (or the default
    // theme when the preferences say to use it without asking), named after the localized
    // word and the first free number, as the last tab, selected; false when the chooser was
    // cancelled or the engine refused.
    bool onAddNewMap();
    RVThemeController& themeController() const { return *m_themeController; }
    // Asks first; false when the person kept the tab or the engine refused.
    bool closeTab(int index);
    // The title editor's answer: false, with the title unchanged, for the title of another
    // sheet or when the engine refused.
    bool editedTabTitle(int index, const QString& title);
    void onTabbarMenuAxon(int tag, int index);
    // The menu of the tab at the index, whose items run onTabbarMenuAxon.
    std::unique_ptr<QMenu> tabMenu(int index);
    // Adds tabs, after the tab at the index, for the sheets the book has and the document
    // does not, in the book's order, and selects the first of them.
    void insertSheets_(int index);
    // Replaces every tab with one per sheet of the document, as after a revert, and shows
    // the active sheet.
    void rebuildTabs();
    // The map file whose sheets go into this one; none when cancelled or when it is this
    // document's own file.
    QString onOpenFile_();

private:
    void ShowMenu(int index, const QPoint& globalPoint);
    void OnTabMoved(int from, int to);
    bool InsertSheetsOfFile(int index);
    bool CloseOtherSheets(int index);
    void SelectTab(int index);
    RVDocument& Document() const;

    RVFrameController& m_frame;
    RVTabBar& m_bar;
    QToolButton* m_addButton = nullptr;
    // The chooser of this window's new sheets.
    std::unique_ptr<RVThemeController> m_themeController;
    uint64_t m_nextNewSheetCount = 2;
    // A refused move puts the tab back, which the bar reports as a move again.
    bool m_revertingMove = false;
};
