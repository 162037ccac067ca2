// One item of a map window's toolbar, bound to a command by its identifier (a command
// key): its label, tooltip and picture come from the key, its tag is the key's command
// id in the window's command table (0 for a key the table lacks), and a key with a
// shared toolbar menu gets its own copy of that menu behind a pull-down face.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidgetAction>
#include <cstdint>

class QLabel;
class QMenu;
class QToolButton;
class RVBoundaryListView;
class RVFrameController;
class RVMenuItem;

class RVToolbarItem : public QWidgetAction {
    Q_OBJECT
public:
    static constexpr int kRegularSide = 50;
    static constexpr int kSmallSide = 42;
    // An item without a menu is this much smaller than one with a menu.
    static constexpr int kPlainInset = 10;
    // The toolbar pictures are drawn at this size.
    static constexpr int kPictureSide = 32;

    RVToolbarItem(const QString& identifier, RVFrameController& controller, bool small, QObject* parent = nullptr);

    const QString& itemIdentifier() const { return m_identifier; }
    int64_t tag() const { return m_tag; }
    QToolButton* view() const { return m_view; }
    // The item's name under its face.
    QLabel* label() const { return m_label; }
    // The item's own copy of its toolbar menu; null for an item without one.
    QMenu* itemMenu() const { return m_menu; }
    // The shape list inside the boundary item's menu; null for every other item.
    RVBoundaryListView* boundaryList() const { return m_boundaryList; }

    // Minimum and maximum size: the side for an item with a menu, 10 less without one.
    void applySize(bool small);
    // Enables the item exactly when its menu form may run now.
    void validate();
    bool validateMenuItem() const;

private:
    static constexpr int kLabelMargin = 4;

    void initialize(bool small);
    QWidget* MakeFace();
    void TakeMenu();
    void PutBoundaryList();
    void Run();
    // Items that act on a selected item only: they ask the engine whether anything is.
    bool NeedsSelection() const;
    bool SomethingSelected() const;

    QString m_identifier;
    QPointer<RVFrameController> m_controller;
    int64_t m_tag = 0;
    QToolButton* m_view = nullptr;
    QLabel* m_label = nullptr;
    QMenu* m_menu = nullptr;
    RVBoundaryListView* m_boundaryList = nullptr;
    RVMenuItem* m_menuForm = nullptr;
};
