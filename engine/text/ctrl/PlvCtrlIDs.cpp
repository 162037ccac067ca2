#include "engine/text/ctrl/PlvCtrlIDs.h"

#include <atomic>
#include <cstddef>

#include "engine/text/ctrl/CPlvCtrl.h"
#include "foundation/KwzCharClass.h"

namespace {

// Writes of item ids to controls in a chain since the process began.
std::atomic<uint64_t> g_chainedIDWrites{0};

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

void PlvNoteItemIDWrite(const CPlvCtrl* ctrl)
{
    if (ctrl->_GetChainNext() != nullptr || ctrl->_GetChainPrev() != nullptr)
        g_chainedIDWrites.fetch_add(1, std::memory_order_relaxed);
}

bool CPlvChainIDIndex::_Stands() const
{
    return m_taken && m_writes == g_chainedIDWrites.load(std::memory_order_relaxed);
}

void CPlvChainIDIndex::_Take(CPlvCtrl* first)
{
    m_ids.clear();
    std::size_t count = 0;
    for (CPlvCtrl* ctrl = first; ctrl != nullptr; ctrl = ctrl->_GetChainNext(), ++count)
        _Add(ctrl->_GetItemID());
    // A control alone in its chain has no neighbour to show that it is chained, so a
    // write to its id would go unnoticed: such ids serve the pass that took them only.
    m_taken = count > 1;
    m_writes = g_chainedIDWrites.load(std::memory_order_relaxed);
}

void CPlvChainIDIndex::_Forget()
{
    m_ids.clear();
    m_taken = false;
}

bool CPlvChainIDs::_Carries(CPlvCtrl* first, uint32_t id)
{
    if (m_index != nullptr)
        return m_index->_Carries(id);
    for (CPlvCtrl* ctrl = m_last != nullptr ? m_last->_GetChainNext() : first; ctrl != nullptr;
         ctrl = ctrl->_GetChainNext()) {
        m_ids.insert(ctrl->_GetItemID() & PLVCTRL_ID_MASK);
        m_last = ctrl;
    }
    return m_ids.contains(id);
}

void CPlvChainIDs::_Joined(const CPlvCtrl* ctrl)
{
    if (m_index != nullptr)
        m_index->_Add(ctrl->_GetItemID());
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
