// What any text list a reader accepts must hold, however broken its input was: whole
// control groups ended by a paragraph end, an object behind every object group, runs,
// tags and stored line segments inside the cells.
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "fuzz/support/FuzzCheck.h"

inline void CheckParaList(const CPlvList& list)
{
    CKwzPara* head = list._GetHeadPara();
    if (head == nullptr)
        return;
    CKwzPara* para = head;
    do {
        auto* plv = static_cast<CPlvPara*>(para);
        const uint32_t count = plv->_GetCharCount();
        FuzzCheck(count > 0 && plv->_GetChar(count - 1) == KWZ_CH_PARAEND);
        uint32_t pos = 0;
        while (pos + 1 < count) {
            const uint32_t cell = plv->_GetChar(pos);
            FuzzCheck(cell != KWZ_CH_PARAEND);
            if (KwzIsCtrlInMask(cell, KWZ_CTRLMASK_OBJECT))
                FuzzCheck(plv->_GetCtrl(pos) != nullptr);
            pos += KwzCellGroupSize(cell);
        }
        FuzzCheck(pos + 1 == count);
        for (uint32_t k = 0; k < plv->_GetCharShapeCount(); ++k)
            FuzzCheck(plv->_GetCharShapeBuf(k)->_GetStart() < count);
        for (uint32_t k = 0; k < plv->_GetRangeTagCount(); ++k)
            FuzzCheck(plv->_GetRangeTagBuf(k)->_GetEnd() <= count);
        for (uint32_t k = 0; k < plv->_GetLineSegCount(); ++k)
            FuzzCheck(plv->_GetLineSegBuf(k)->_GetTextPos() <= count);
        para = para->_GetNext();
    } while (para != head);
}
