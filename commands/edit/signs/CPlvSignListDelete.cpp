/*
 * Works in two passes: _TakeOff looks at the items one by one and either changes an item or puts
 * it on the doomed list, and DeleteAll then removes the doomed ones. A caret topic is handled
 * through the command's own controller, a selection through a child made from it. The scratch set
 * is renewed up front because reading an item fails without it.
 */
#include "commands/edit/signs/CPlvSignListDelete.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"

namespace {

bool DeleteAll(CPlvMarker* marker, const std::vector<CPlvCtrl*>& doomed)
{
    for (CPlvCtrl* item : doomed)
        if (!marker->_DeleteCtrl(0, item))
            return false;
    return true;
}

}  // namespace

bool CPlvSignListDelete::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || !_RenewScratch())
        return false;
    if (m_showKind)
        PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(_GetKind()));
    _EndViewPointerMode(marker);
    CPlvRange* range = marker->_GetRange();
    std::vector<CPlvCtrl*> doomed;
    switch (PlvGetSelKind(range)) {
        case PLV_SELKIND_NONE: {
            CPlvCtrl* item = _ItemOf(range->_GetNeuron());
            return item != nullptr && _TakeOff(marker, item, set, doomed) && DeleteAll(marker, doomed);
        }
        case PLV_SELKIND_TOPIC: {
            CPlvChildMarker child(marker);
            if (!child)
                return false;
            for (CPlvNeuron* topic : PlvGetTargetTopics(range))
                if (CPlvCtrl* item = _ItemOf(topic);
                    item != nullptr && !_TakeOff(child._GetMarker(), item, set, doomed))
                    return false;
            // A selection in which no topic has an item leaves the doomed list empty, and the run
            // still answers true.
            return DeleteAll(child._GetMarker(), doomed);
        }
        default: return false;
    }
}

bool CPlvSignListDelete::_WriteKept(CPlvMarker* marker, CPlvCtrl* item, CKwzParameterSet& changed, bool hasList,
                                    const PlvSignList& kept)
{
    // For an item that listed nothing, only what the caller already put into the changed set is
    // written.
    return (!hasList || PlvSetSignList(changed, kept)) && marker->_SetCtrlProperty(false, item, changed.GetInterface());
}
