// What every tool window of the application does as a window: it opens on the screen,
// centred there or beside the map window the person works in, and Escape closes it unless
// a control inside took the key first (an item being renamed, an open list). A window
// beside the map window leaves that window's menus free and stays above it as a window of
// it, following the person to another map window; without a map window on the screen it
// opens centred.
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
    void Settle();
    void FollowMapWindow();

    QWidget& m_tool;
    Placement m_placement;
    // Shown again for another map window, in its place.
    bool m_following = false;
};
