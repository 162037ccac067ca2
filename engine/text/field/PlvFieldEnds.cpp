/*
 * Finds where a field ends by walking the cells of a paragraph list group by group while counting
 * nested begins, and reads the field control behind a begin cell.
 */
#include "engine/text/field/PlvFieldEnds.h"

#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"

bool PlvFindFieldEnd(CKwzPara*& para, uint32_t& index, uint32_t fieldID, uint32_t zOrder)
{
    // Nested begins of the same id still waiting for their ends.
    uint32_t open = 0;
    auto* at = static_cast<CPlvPara*>(para);
    // Starting past the begin's whole group keeps the field's own begin from being counted as a
    // nested one.
    uint32_t i = index + KwzCellGroupSize(at->_GetChar(index));
    while (true) {
        for (; i < at->_GetCharCount(); i += KwzCellGroupSize(at->_GetChar(i))) {
            const uint32_t cell = at->_GetChar(i);
            if (cell == KWZ_CH_FIELDBEGIN) {
                const CPlvCtrl* nested = at->_GetCtrl(i);
                if (nested != nullptr && nested->_GetCtrlID() == fieldID)
                    ++open;
                continue;
            }
            if (cell != KWZ_CH_FIELDEND)
                continue;
            const CPlvFieldEnd end(*at->_GetCtrlCh(i));
            if (end._GetFieldID() != fieldID)
                continue;
            // For begin A, begin B, end B, end A of one id, open goes 0, 1, 0: B's end is passed
            // over and A's is tested for the z-order. An end met with open at 0 but another
            // z-order is skipped.
            if (open == 0 && end._GetZOrder() == zOrder) {
                para = at;
                index = i;
                return true;
            }
            if (open > 0)
                --open;
        }
        if (at->_IsLast())
            return false;
        at = static_cast<CPlvPara*>(at->_GetNext());
        i = 0;
    }
}

CPlvFieldCtrl* PlvFieldBeginAt(CKwzPara* para, uint32_t index)
{
    if (para->_GetChar(index) != KWZ_CH_FIELDBEGIN)
        return nullptr;
    return dynamic_cast<CPlvFieldCtrl*>(static_cast<CPlvPara*>(para)->_GetCtrl(index));
}
