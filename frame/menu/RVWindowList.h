// The open map windows at the end of a map window's Window menu, listed afresh each time
// the menu opens: after a separator, one item per window in the order its map was opened,
// titled with the map's name, the window the menu belongs to checked. Choosing one brings
// that window to the front with the keys.
#pragma once

#include <QObject>
#include <vector>

class QAction;
class QMenu;
class QWidget;

class RVWindowList : public QObject {
    Q_OBJECT
public:
    // Keeps the list at the end of the menu of the window for the menu's life.
    static void follow(QMenu& menu, const QWidget& window);

private:
    RVWindowList(QMenu& menu, const QWidget& window);
    void Fill();

    QMenu& m_menu;
    const QWidget& m_window;
    // What the list put in the menu the last time it opened.
    std::vector<QAction*> m_items;
};
