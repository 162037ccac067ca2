/*
 * Lays a page out and then points the context at it, for a list or for a map. The members are
 * written after the last check that can fail, so a refused call keeps the earlier target. Taking a
 * list clears the map pointer and the reverse, so one of the two is set at a time.
 */
#include "engine/model/nerve/CPlvLoCtx.h"

#include "engine/format/PlvPaginateTo.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/text/list/CPlvList.h"

bool CPlvLoCtx::_InitAtPara(CPlvList* list, uint32_t page, int32_t flag)
{
    if (list == nullptr || page > static_cast<uint32_t>(INT32_MAX))
        return false;
    if (!PlvPaginateTo(list, static_cast<int32_t>(page), nullptr, nullptr, flag, 0))
        return false;
    // A list that ends before the page has no descriptor for it: walking the page would
    // read one that is not there.
    if (page >= list->_GetColDesCount() || list->_GetColDes(page) == nullptr)
        return false;
    PLVPGLO pglo{};
    list->_GetPageLayout(static_cast<int32_t>(page), &pglo);
    m_list = list;
    m_colDes = list->_GetColDes(page);
    m_nerve = nullptr;
    m_pageNo = page;
    m_pglo = pglo;
    // Clears two bits and leaves the rest of m_flags, where a scan context keeps its own flags.
    _SetParaMarks(false);
    _SetCtrlMarks(false);
    return true;
}

bool CPlvLoCtx::_InitAtNerve(CPlvNerve* nerve, uint32_t page, int32_t flag)
{
    if (nerve == nullptr || page > static_cast<uint32_t>(INT32_MAX))
        return false;
    if (!PlvMappingTo(nerve->_GetRootNerve(), nullptr, nullptr, flag != 0))
        return false;
    PLVPGLO pglo{};
    nerve->_GetPageLayout(static_cast<int32_t>(page), &pglo);
    m_list = nullptr;
    m_colDes = nullptr;
    m_nerve = nerve;
    m_pageNo = page;
    m_pglo = pglo;
    _SetParaMarks(false);
    _SetCtrlMarks(false);
    return true;
}
