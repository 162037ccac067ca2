/*
 * Forwards each colour change to the controller RVMainWindow names at that moment; none is stored,
 * so the link can outlast a window.
 */
#include "frame/window/RVColorPanelLink.h"

#include "frame/RVFrameController.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/window/RVMainWindow.h"
#include "frame/window/RVPanelActions.h"

void RVColorPanelLink::link(RVColorPanel& panel)
{
    // The link is a direct child of its panel, so finding one there means the panel is already
    // linked.
    if (panel.findChild<RVColorPanelLink*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new RVColorPanelLink(panel);
}

RVColorPanelLink::RVColorPanelLink(RVColorPanel& panel) : QObject(&panel)
{
    RVMainWindow::follow();
    connect(&panel, &RVColorPanel::changeRvcolor, this, &RVColorPanelLink::OnChangeRvcolor);
}

void RVColorPanelLink::OnChangeRvcolor(RVColorPanel* panel) const
{
    RVFrameController* controller = RVMainWindow::controller();
    // Without a controller the choice is dropped.
    if (panel != nullptr && controller != nullptr)
        controller->panelActions().changeRvcolor(panel->rvcolor(), RVColorWell::isActivating());
}
