// What every tool window of the application does as a window: it opens on the screen,
// centred there or beside the map window the person works in, and Escape closes it unless
// a control inside took the key first (an item being renamed, an open list). A window
// beside the map window leaves that window's menus free and stays above it as a window of
// it, and of no other: another map window the person turns to comes above it. Brought
// forward again for another map window, it moves beside that one as a window of it;
// without a map window on the screen it opens centred. Undo and Redo pressed in a window
// beside the map window undo and redo the map's steps, as its Edit menu does.
#pragma once

#include <QObject>

class QWidget;

class RVToolWindow : public QObject {
    Q_OBJECT
public:
    enum class Placement { BesideMapWindow, CentredOnScreen };

    // Gives the window this behaviour for its life; the chooser dialogs laid inside it
    // are kept from taking Escape for themselves.
    static void install(QWidget& tool, Placement placement);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RVToolWindow(QWidget& tool, Placement placement);
    void ForwardUndoKeys();
    void Settle();
    // A window shown for another map window becomes one of the map window worked in.
    void MoveToServedWindow();

    QWidget& m_tool;
    Placement m_placement;
    // Shown and placed, until it hides.
    bool m_settled = false;
};
