#include "engine/text/ctrl/PlvCtrlIDs.h"

#include "engine/text/ctrl/CPlvCtrl.h"
#include "foundation/KwzCharClass.h"

namespace {
bool ChainCarries(CPlvCtrl* first, uint32_t candidate)
{
    for (CPlvCtrl* ctrl = first; ctrl != nullptr; ctrl = ctrl->_GetChainNext()) {
        if ((ctrl->_GetItemID() & PLVCTRL_ID_MASK) == candidate)
            return true;
    }
    return false;
}

// The id rule itself; carries tells whether a control of the chain holds a candidate.
template <class Carries>
bool AssignItemID(CPlvCtrl* ctrl, Carries carries)
{
    const uint32_t id = ctrl->_GetItemID();
    if (PlvIsAssignedID(id))
        return false;
    uint32_t candidate = id & PLVCTRL_ID_MASK;
    if (candidate == 0)
        candidate = PlvGenerateID() & PLVCTRL_ID_MASK;
    while (carries(candidate))
        candidate = PlvGenerateID() & PLVCTRL_ID_MASK;
    ctrl->_SetItemID(candidate | PLVCTRL_ID_LINKED);
    return true;
}
}  // namespace

bool PlvValidateItemID(CPlvCtrl* ctrl, CPlvCtrl* first)
{
    return AssignItemID(ctrl, [first](uint32_t candidate) { return ChainCarries(first, candidate); });
}

bool CPlvChainIDs::_Carries(CPlvCtrl* first, uint32_t id)
{
    if (m_walk)
        return ChainCarries(first, id);
    for (CPlvCtrl* ctrl = m_last != nullptr ? m_last->_GetChainNext() : first; ctrl != nullptr;
         ctrl = ctrl->_GetChainNext()) {
        m_ids.insert(ctrl->_GetItemID() & PLVCTRL_ID_MASK);
        m_last = ctrl;
    }
    return m_ids.contains(id);
}

bool PlvValidateItemID(CPlvCtrl* ctrl, CPlvCtrl* first, CPlvChainIDs& chainIDs)
{
    return AssignItemID(ctrl, [first, &chainIDs](uint32_t candidate) { return chainIDs._Carries(first, candidate); });
}

bool PlvValidateCtrlSerial(CPlvCtrl* ctrl)
{
    if (PlvIsAssignedID(ctrl->_GetCtrlSerial()))
        return false;
    ctrl->_SetCtrlSerial(PlvGenerateID() | PLVCTRL_ID_LINKED);
    return true;
}
