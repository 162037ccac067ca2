// The map window the person works in: the one that was active last. The current document
// is its document, and the shared find, colour and font panels, the colour wells and the
// shape grids act for it: the panels are windows of their own and become the active
// window when used, so their choices go to this window.
#pragma once

#include <QObject>
#include <QPointer>

class QWindow;
class RVFrameController;
class RVWindow;

class RVMainWindow : public QObject {
    Q_OBJECT
public:
    // Starts following the application's focus, once for the application's life; the
    // one follower, null without an application.
    static RVMainWindow* follow();
    // The controller of the map window active last; null before one has been active, or
    // once it has closed.
    static RVFrameController* lastActive();
    // The controller of the map window active last; before one has been active, or once
    // it has closed, the current document's window; null without either.
    static RVFrameController* controller();

private:
    RVMainWindow();
    void OnFocusWindowChanged(QWindow* window);

    QPointer<RVWindow> m_main;
};
