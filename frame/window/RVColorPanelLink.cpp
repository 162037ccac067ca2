#include "frame/window/RVColorPanelLink.h"

#include <QApplication>
#include <QWindow>

#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/window/RVPanelActions.h"

namespace {

RVWindow* MapWindowOf(const QWindow* window)
{
    if (window == nullptr)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return qobject_cast<RVWindow*>(widget);
    return nullptr;
}

}  // namespace

void RVColorPanelLink::link(RVColorPanel& panel)
{
    if (panel.findChild<RVColorPanelLink*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new RVColorPanelLink(panel);
}

RVColorPanelLink::RVColorPanelLink(RVColorPanel& panel) : QObject(&panel)
{
    m_main = qobject_cast<RVWindow*>(QApplication::activeWindow());
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &RVColorPanelLink::OnFocusWindowChanged);
    connect(&panel, &RVColorPanel::changeRvcolor, this, &RVColorPanelLink::OnChangeRvcolor);
}

void RVColorPanelLink::OnFocusWindowChanged(QWindow* window)
{
    // Panels and dialogs become active too; only a map window takes over as the target.
    if (RVWindow* map = MapWindowOf(window))
        m_main = map;
}

void RVColorPanelLink::OnChangeRvcolor(RVColorPanel* panel) const
{
    RVFrameController* controller = m_main != nullptr ? m_main->controller() : nullptr;
    if (panel != nullptr && controller != nullptr)
        controller->panelActions().changeRvcolor(panel->rvcolor(), false);
}
