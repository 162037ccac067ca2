/*
 * Sets up a position context for a text list in two steps. The first takes the page's size,
 * direction and vertical offset from the list; the second places one column of one division on it.
 * The second reads the page width and text offset stored by the first, so _SetList has to come
 * before _SetColumn.
 */
#include "engine/text/para/PLVPOSCTX.h"

#include <utility>

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/list/CPlvList.h"

void PLVPOSCTX::_SetList(const CKwzPoint& origin, CPlvList* list, int32_t pageNo, IPlvDrawView* view, uint32_t flags)
{
    m_vertical = list != nullptr && list->_GetIsVertText() != 0;
    m_origin = origin;
    m_pageNo = pageNo;
    m_nerve = nullptr;
    m_view = view;
    m_drawFlags = flags;
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    // Without a list the page size and text offset stay 0, so nothing of an earlier page survives.
    if (list != nullptr) {
        list->_GetPaperInfo(pageNo, &width, &height, margins);
        m_textOffset = list->_GetVertAlignOffset(pageNo);
    } else {
        m_textOffset = 0;
    }
    if (m_vertical)
        std::swap(width, height);
    m_pageSize = CKwzSize(width, height);
    _ResetColumn();
}

bool PLVPOSCTX::_SetColumn(CPlvList* list, int32_t pageNo, uint32_t division, uint32_t column)
{
    // Page -1 is a topic's text as the map shows it: the list's one descriptor.
    if (list == nullptr || list->_GetColDesCount() == 0)
        return false;
    const CPlvColDes* des = list->_GetColDes(static_cast<uint32_t>(pageNo));
    if (des == nullptr || division >= des->_GetDivCount())
        return false;
    const CPlvColDef* def = des->_GetDivColDef(division);
    if (def == nullptr)
        def = PlvGetDefaultColDef();
    const int32_t total = static_cast<int32_t>(m_pageSize.cx);
    // Preset to the page width: without any definition the column spans the whole page and its gap
    // is 0.
    int32_t end = total;
    int32_t next = total;
    const int32_t begin =
        def != nullptr ? def->_GetColumnOffset(des->_GetDivFlag(division), column, total, &end, &next) : 0;
    m_colY = static_cast<int32_t>(m_textOffset + des->_GetDivPos(division));
    m_colX = begin;
    m_colEnd = end;
    m_colWidth = end - begin;
    m_colGap = next - end;
    return true;
}
