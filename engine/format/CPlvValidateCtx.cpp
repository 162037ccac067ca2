/*
 * Fills the state of a formatting run from the outside in: the list first, then the column
 * definition of a paragraph's division, then the edges of one column. _InitSession must come
 * before _InitSection, which looks the definition up through m_list and falls back to the default
 * without one.
 */
#include "engine/format/CPlvValidateCtx.h"

#include <algorithm>

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/PlvLengthURC.h"

void CPlvValidateCtx::_InitSession(CPlvNerve* nerve, CPlvList* list)
{
    m_nerve = nerve;
    m_list = list;
    m_listFlags = list != nullptr ? static_cast<uint16_t>(list->_GetListAbleMask() & 0xFFFF) : 0;
    m_docOption = list != nullptr ? list->_GetDocOption() : nullptr;
    m_vertText = list != nullptr && list->_GetIsVertText() != 0 ? 1 : 0;
}

uint32_t CPlvValidateCtx::_InitSection(CKwzPara* para)
{
    m_colDefNode = m_list != nullptr && para != nullptr ? m_list->_GetColDefNode(para) : nullptr;
    m_colDef = m_list != nullptr && para != nullptr ? m_list->_GetColDef(para) : nullptr;
    if (m_colDef == nullptr)
        m_colDef = PlvGetDefaultColDef();
    // Every array sized by the column count is sized after this cap: a stored count
    // beyond the definition's limit never reaches an allocation.
    m_colCount = m_colDef != nullptr ? std::clamp<uint32_t>(m_colDef->_GetCount(), 1, PLVCOLDEF_MAX_COUNT) : 1;
    // At least 1: a stored count of 0 is raised by the clamp.
    return m_colCount;
}

void CPlvValidateCtx::_SetColumn(int32_t begin, int32_t end)
{
    m_colBegin = begin;
    m_colEnd = end;
    // Subtracted in 64 bits, since edges of opposite sign can lie further apart than 32 bits hold.
    m_colWidth = PlvClampLength32(int64_t{end} - begin);
}
