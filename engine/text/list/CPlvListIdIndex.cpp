/*
 * Finds a list by ID through a map that is rebuilt whenever the chain's head or stamp differs from
 * the last build; of lists sharing an ID, the first in the chain is kept.
 */
#include "engine/text/list/CPlvListIdIndex.h"

#include "engine/text/list/CPlvList.h"

CPlvList* CPlvListIdIndex::_Find(CPlvList* head, uint32_t id)
{
    if (!m_built || head != m_head || m_stamp != CPlvList::_GetChainStamp())
        Build(head);
    const auto found = m_lists.find(id);
    return found != m_lists.end() ? found->second : nullptr;
}

void CPlvListIdIndex::Build(CPlvList* head)
{
    m_lists.clear();
    for (CPlvList* list = head; list != nullptr; list = list->_GetNextList())
        m_lists.try_emplace(list->_GetListID(), list);
    m_head = head;
    m_stamp = CPlvList::_GetChainStamp();
    m_built = true;
}
