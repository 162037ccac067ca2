// The page of a paginated list whose laid-out text holds a position.
#pragma once

#include <cstdint>

#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzParaPos.h"

// The page whose laid-out text holds the position, with the division and column that
// hold it; -1 when no page does. The list's own search answers page 0 also when no page
// holds the position, so the page it finds is asked again.
inline int32_t PlvFindPageOfPos(CPlvList* list, const CKwzParaPos& pos, int32_t* division, int32_t* column)
{
    const int32_t page = list->_SearchColDes(pos, division, column);
    if (page < 0 || list->_GetColDes(static_cast<uint32_t>(page))->_ComparePos(list, pos, division, column) != 0)
        return -1;
    return page;
}
