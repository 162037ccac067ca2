/*
 * Picks a context menu from the engine's state in two steps: the edit mode first, then, only when
 * something is selected, the kind of the selected object. A failed query at either step gives no
 * menu.
 */
#include "frame/window/RVContextMenuChooser.h"

#include <optional>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/RVApplicationSite.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "frame/command/RVEngineModes.h"
#include "frame/menu/RVContextMenu.h"

namespace {

constexpr uint32_t kNothingEdited = 0;
constexpr uint32_t kTopicsSelected = 1;

}  // namespace

bool RVContextMenuChooser::kindHasTopicMenu(uint32_t kind)
{
    // Relies on the numeric order of the kinds: everything from ICONMARKER to ATTACHMENT counts as
    // a topic item. A kind added inside that range loses the topic menu, while one added outside
    // it gets that menu.
    const bool topicItem = kind >= PLVCTRLID_ICONMARKER && kind <= PLVCTRLID_ATTACHMENT;
    return !topicItem && kind != PLVCTRLID_RELATIONSHIP;
}

RVContextMenu* RVContextMenuChooser::ctxMenu_(const RVApplicationSite& menus, uint64_t windowID)
{
    const std::optional<PLVMODES> modes = RVEngineModes::read(windowID);
    if (!modes)
        return nullptr;
    if (modes->editMode == kNothingEdited)
        return menus.sharedDocumentAreaMenu();
    // Modes other than 0 and 1 end here without a menu.
    if (modes->editMode != kTopicsSelected)
        return nullptr;
    uint32_t kind = 0;
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_CARET_KIND, windowID, 0, &kind)))
        return nullptr;
    // Tested before kindHasTopicMenu, which also answers false for a relationship and would leave
    // it without a menu.
    if (kind == PLVCTRLID_RELATIONSHIP)
        return menus.sharedRelationshipMenu();
    return kindHasTopicMenu(kind) ? menus.sharedTopicMenu() : nullptr;
}

RVContextMenu* RVContextMenuChooser::ctxMenu_(uint64_t windowID)
{
    RVApplicationSite* controller = RVApplicationSite::current();
    return controller != nullptr ? ctxMenu_(*controller, windowID) : nullptr;
}

void RVContextMenuChooser::dismissCtxMenu_()
{
    RVApplicationSite* controller = RVApplicationSite::current();
    if (controller == nullptr)
        return;
    for (RVContextMenu* menu :
         {controller->sharedDocumentAreaMenu(), controller->sharedTopicMenu(), controller->sharedRelationshipMenu()})
        if (menu != nullptr)
            menu->hide();
}
