/*
 * Gathers borrowed field pointers and sorts them in place; running out of memory while adding
 * comes back as false, not as an exception.
 */
#include "engine/model/nerve/CPlvFieldCtrlList.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/text/field/CPlvFieldCtrl.h"

CPlvFieldCtrlList::CPlvFieldCtrlList(IPlvMarkerCore*) {}

bool CPlvFieldCtrlList::_Add(CPlvFieldCtrl* field)
{
    try {
        m_fields.push_back(field);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CPlvFieldCtrlList::_Sort(bool ascending)
{
    std::sort(m_fields.begin(), m_fields.end(), [ascending](const CPlvFieldCtrl* a, const CPlvFieldCtrl* b) {
        const auto key = [](const CPlvFieldCtrl* field) {
            return std::pair<uint32_t, uint32_t>(field->_GetZOrder(), field->_GetItemID());
        };
        // Descending order swaps the operands instead of negating the result, so equal keys
        // compare false both ways, as std::sort requires.
        return ascending ? key(a) < key(b) : key(b) < key(a);
    });
}
