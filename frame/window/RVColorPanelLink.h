// Carries the shared colour panel's choice to the map window the person works in. The
// panel is a window of its own, so choosing a colour there makes it the active window:
// the colour goes to the map window that was active last, as the window's changeRvcolor.
#pragma once

#include <QObject>
#include <QPointer>

class QWindow;
class RVColorPanel;
class RVWindow;

class RVColorPanelLink : public QObject {
    Q_OBJECT
public:
    // Links the panel once for the life of the application; again, nothing more happens.
    static void link(RVColorPanel& panel);

private:
    explicit RVColorPanelLink(RVColorPanel& panel);
    void OnFocusWindowChanged(QWindow* window);
    void OnChangeRvcolor(RVColorPanel* panel) const;

    QPointer<RVWindow> m_main;
};
