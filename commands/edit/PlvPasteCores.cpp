/*
 * Tests and moves the text caret through a range. Both paragraph tests hold together only when
 * nothing lies between the ends: a caret before "ab" passes just the first.
 */
#include "commands/edit/PlvPasteCores.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/select/CPlvRange.h"
#include "engine/select/CPlvTextPosInfo.h"

bool PlvIsCaretInEmptyPara(CPlvMarker* marker)
{
    CPlvTextPosInfo* caret = marker->_GetRange()->_GetTextPosInfo();
    return caret->_IsTextPos(PLVTEXTPOS_PARA_BEGIN) && caret->_IsTextPos(PLVTEXTPOS_PARA_END);
}

bool PlvSelectToTextEnd(CPlvRange* range)
{
    return range->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END);
}
