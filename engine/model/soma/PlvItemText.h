// The text of an item emptied down to its head paragraph, as a reset leaves a title or a
// note: the layout goes, the other paragraphs are deleted and the head paragraph is
// emptied by the list kind's own paragraph reset.
#pragma once

#include "engine/text/para/CKwzPara.h"

class CPlvRootNerveCtx;

template <class List>
void PlvEmptyToHead(CPlvRootNerveCtx* ctx, List& list)
{
    CKwzPara* head = list._GetHeadPara();
    if (head == nullptr)
        return;
    list._InvalidateColDes(0, nullptr, false);
    while (head->_GetNext() != head)
        list._DeletePara(ctx, head->_GetNext(), true);
    list._ResetPara(head);
}
