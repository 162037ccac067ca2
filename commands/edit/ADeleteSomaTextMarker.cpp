/*
 * Handles one text marker at a time. OnExecute finds the targets by selection kind, and
 * _DeleteTextMarker reads the item, takes the request's signs out and then either stores what is
 * left or deletes the item on the spot. A caret run works on the controller itself, a topic
 * selection through a child marker. The command is a single static object, so its scratch data is
 * renewed before an item is read.
 */
#include "commands/edit/ADeleteSomaTextMarker.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/PlvItemCommands.h"
#include "commands/edit/PlvShowItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

constexpr uint32_t kTextMarkerSet = 528;

}  // namespace

IKwzAxon* ADeleteSomaTextMarker::_GetInstance()
{
    static ADeleteSomaTextMarker axon;
    return &axon;
}

ADeleteSomaTextMarker::ADeleteSomaTextMarker() : CPlvSignListAxon(PLVCTRLID_TEXTMARKER, kTextMarkerSet) {}

bool ADeleteSomaTextMarker::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvEnableForTopicItems(ctx, state, PLVCTRLID_TEXTMARKER);
}

bool ADeleteSomaTextMarker::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || !_RenewScratch())
        return false;
    // Comes after the controller and scratch checks, so a run refused there leaves hidden items
    // hidden.
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_TEXTMARKER));
    _EndViewPointerMode(marker);
    CPlvRange* range = marker->_GetRange();
    switch (PlvGetSelKind(range)) {
        case PLV_SELKIND_NONE: {
            CPlvCtrl* item = _ItemOf(range->_GetNeuron());
            return item != nullptr && _DeleteTextMarker(marker, item, set);
        }
        case PLV_SELKIND_TOPIC: {
            CPlvChildMarker child(marker);
            if (!child)
                return false;
            for (CPlvNeuron* topic : PlvGetTargetTopics(range))
                if (CPlvCtrl* item = _ItemOf(topic);
                    item != nullptr && !_DeleteTextMarker(child._GetMarker(), item, set))
                    return false;
            return true;
        }
        default: return false;
    }
}

bool ADeleteSomaTextMarker::_DeleteTextMarker(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set)
{
    PlvSignList listed;
    PlvSignList kept;
    bool hasList = false;
    CKwzParameterSet changed = _NewSet();
    // _Subtract is not handed the item, so the reading has to come first.
    if (changed.IsEmpty() || !_ReadItem(marker, item, listed, hasList))
        return false;
    // From signs A and B, a request for B leaves A to be stored below; a request for both leaves
    // nothing, and the item goes.
    if (!_Subtract(set, kept))
        return marker->_DeleteCtrl(0, item);
    return PlvSetSignList(changed, kept) && marker->_SetCtrlProperty(false, item, changed.GetInterface());
}
