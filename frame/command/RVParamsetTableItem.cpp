/*
 * Carries a parameter set on its round trip: the engine's command fills it, the member rows edit
 * it, and apply() sends it back for the window active at that moment.
 */
#include "frame/command/RVParamsetTableItem.h"

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "frame/command/RVAxonTable.h"

RVParamsetTableItem::RVParamsetTableItem(uint64_t axonID, RVAxonTable* table, bool autoApply)
    : m_table(table), m_axonID(axonID), m_autoApply(autoApply)
{
    m_parameterset = KwzCreateParameterSet(0);
}

int64_t RVParamsetTableItem::updateWithWindowID(uint64_t windowID)
{
    CKwzParameterSet read;
    const int64_t result = PortalManager::openAxonOnInitialize(m_axonID, windowID, read);
    // A read that succeeds but brings an empty set also keeps the set held before.
    if (PlvSucceeded(result) && !read.IsEmpty())
        m_parameterset = read;
    return result;
}

bool RVParamsetTableItem::apply()
{
    return apply(m_axonID);
}

bool RVParamsetTableItem::apply(uint64_t axonID)
{
    const uint64_t windowID = m_table->activeWindowID();
    // Comes ahead of the emptiness check, so the undo hold is told even when nothing is sent.
    m_table->undoHold().beforeApply(windowID);
    if (m_parameterset.IsEmpty())
        return false;
    return PlvSucceeded(PortalManager::openAxonOnApply(axonID, windowID, m_parameterset));
}
