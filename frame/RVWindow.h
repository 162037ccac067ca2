// The map window: a main window whose closing asks its controller first, and which tells
// its controller when it becomes or stops being the active window.
#pragma once

#include <QDialog>
#include <QMainWindow>

class QAction;
class RVFrameController;

class RVWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit RVWindow(RVFrameController* controller);

    RVFrameController* controller() const { return m_controller; }
    // The controller lets go of a window it closed, which may still hear events before it
    // is deleted.
    void detach() { m_controller = nullptr; }
    // Whether a menu item may run now.
    bool validateUserInterfaceItem(QAction* item) const;
    void becomeKeyWindow();
    void resignKeyWindow();
    // Brings the window's state up to date after the events of a turn.
    void update();

    // The one window-modal run of panels and alerts: the sheet blocks only its parent
    // window; ending it with a code finishes it with that code.
    static void beginSheetForWindow(QWidget* parent, QDialog* sheet);
    static void endSheetForWindow(QWidget* parent, QDialog* sheet, int returnCode);
    // Shows the sheet and waits in a local event loop for its end; the code it ended with.
    static int runModalForSheet(QWidget* parent, QDialog* sheet);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    RVFrameController* m_controller;
};
