/*
 * Takes the requested text markers off one item at a time: an item with markers left is rewritten,
 * and an emptied one is added to the caller's list for deletion.
 */
#include "commands/edit/markers/ADeleteSomaTextMarker.h"

#include "commands/core/PlvItemCommands.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"

ADeleteSomaTextMarker::ADeleteSomaTextMarker() : TPlvAxon(PLVCTRLID_TEXTMARKER, PLVSET_TEXT_MARKER, true) {}

bool ADeleteSomaTextMarker::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvEnableForTopicItems(ctx, state, PLVCTRLID_TEXTMARKER);
}

bool ADeleteSomaTextMarker::_TakeOff(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set,
                                     std::vector<CPlvCtrl*>& doomed)
{
    PlvSignList listed;
    PlvSignList kept;
    bool hasList = false;
    CKwzParameterSet changed = _NewSet();
    // A failed read returns before the item is written or listed, so it stays as it was.
    if (changed.IsEmpty() || !_ReadItem(marker, item, listed, hasList))
        return false;
    if (_Subtract(set, kept))
        return _WriteKept(marker, item, changed, hasList, kept);
    doomed.push_back(item);
    return true;
}
