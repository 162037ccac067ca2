/*
 * Gives a control an item ID or a serial when it has none assigned yet, and answers whether it
 * changed the control.
 */
#include "engine/text/PlvCtrlIDs.h"

#include "engine/text/CPlvCtrl.h"
#include "foundation/KwzCharClass.h"

namespace {
bool ChainCarries(CPlvCtrl* first, uint32_t candidate)
{
    for (CPlvCtrl* ctrl = first; ctrl != nullptr; ctrl = ctrl->_GetNextLink()) {
        // Both sides are compared without the bits outside the mask, so those bits cannot hide a
        // duplicate.
        if ((ctrl->_GetItemID() & PLVCTRL_ID_MASK) == candidate)
            return true;
    }
    return false;
}
}  // namespace

bool PlvValidateItemID(CPlvCtrl* ctrl, CPlvCtrl* first)
{
    const uint32_t id = ctrl->_GetItemID();
    if (PlvIsAssignedID(id))
        return false;
    uint32_t candidate = id & PLVCTRL_ID_MASK;
    if (candidate == 0)
        candidate = PlvGenerateID() & PLVCTRL_ID_MASK;
    // A control already in the chain meets its own nonzero ID here and draws a new one.
    while (ChainCarries(first, candidate))
        candidate = PlvGenerateID() & PLVCTRL_ID_MASK;
    ctrl->_SetItemID(candidate | PLVCTRL_ID_LINKED);
    return true;
}

bool PlvValidateCtrlSerial(CPlvCtrl* ctrl)
{
    if (PlvIsAssignedID(ctrl->_GetCtrlSerial()))
        return false;
    ctrl->_SetCtrlSerial(PlvGenerateID() | PLVCTRL_ID_LINKED);
    return true;
}
