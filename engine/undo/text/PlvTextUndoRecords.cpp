#include "engine/undo/text/PlvTextUndoRecords.h"

#include "engine/text/list/CPlvList.h"

void PlvSaveTextPos(const CPlvListPos& pos, tagPLVTEXTPOS& record)
{
    if (pos._GetList() == nullptr)
        return;
    pos._GetList()->_UpdateLink();
    pos._GetList()->_UpdateParaInfo();
    pos._ToTextPos(record);
}
