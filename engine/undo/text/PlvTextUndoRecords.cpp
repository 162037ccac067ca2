#include "engine/undo/text/PlvTextUndoRecords.h"

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListIdsHold.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

namespace {

// Whether the list's id may have changed since the map's last link pass. Under a hold
// only a change of the map's structure still pending (a control or topic added or gone)
// asks for the pass; re-mapping alone (text laid out again) renumbers no list.
bool ListIdsStale(CPlvList& list)
{
    if (!CPlvListIdsHold::_IsHeld())
        return true;
    const CPlvRootNerve* root = list._GetRootNerve();
    return root == nullptr || (root->_GetUpdateFlags() & (PLVNERVE_UPDATE_INVALID | PLVNERVE_UPDATE_NEURONINFO)) != 0;
}

}  // namespace

void PlvSaveTextPos(const CPlvListPos& pos, tagPLVTEXTPOS& record)
{
    CPlvList* list = pos._GetList();
    if (list == nullptr)
        return;
    if (ListIdsStale(*list))
        list->_UpdateLink();
    list->_UpdateParaInfo();
    pos._ToTextPos(record);
}

void PlvRecordTextPos(const CPlvListPos& pos, tagPLVTEXTPOS& record)
{
    if (CPlvList* list = pos._GetList())
        PlvUndoLinkNewTopics(list->_GetRootNerve());
    pos._ToTextPos(record);
}
