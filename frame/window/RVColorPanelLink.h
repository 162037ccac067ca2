// Carries the shared colour panel's choice to the map window the person works in, as the
// window's changeRvcolor.
#pragma once

#include <QObject>

class RVColorPanel;

class RVColorPanelLink : public QObject {
    Q_OBJECT
public:
    // Links the panel once for the life of the application; again, nothing more happens.
    static void link(RVColorPanel& panel);

private:
    explicit RVColorPanelLink(RVColorPanel& panel);
    void OnChangeRvcolor(RVColorPanel* panel) const;
};
