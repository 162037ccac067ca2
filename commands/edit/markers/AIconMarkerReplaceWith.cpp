/*
 * Moves a new sign onto the selected icon marker, or onto another marker of the topic that is
 * already tied to that sign or its group. The request and the selection are checked before
 * anything changes. A scan of the topic's other markers then settles which marker is deleted and
 * which is written.
 */
#include "commands/edit/markers/AIconMarkerReplaceWith.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/position/CPlvTopicPosInfo.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

bool AIconMarkerReplaceWith::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || set.IsEmpty() || !set.ItemExist(PLVICONMARKER_ITEM_SIGN) ||
        marker->_GetRange()->_GetSelCount() > 1)
        return false;
    const _GUID sign = set.GetGUID(PLVICONMARKER_ITEM_SIGN);
    CPlvRange* range = marker->_GetRange();
    CPlvSomaComponent* selected = range->_GetTopicPosInfo()->_GetSomaAt(0);
    if (selected == nullptr || selected->_GetCtrlID() != PLVCTRLID_ICONMARKER || range->_GetNeuron() == nullptr)
        return false;
    CPlvSignManager* signs = PlvGetSignManager(marker);
    CPlvSomaComponent* changed = selected;
    for (CPlvSomaComponent* icon : PlvIconMarkersOf(range->_GetNeuron())) {
        if (icon == selected)
            continue;
        if (PlvSameGUID(PlvSignOf(icon), sign))
            return marker->_DeleteCtrl(0, selected);
        // The group need not be exclusive here, unlike in the insert command. A sign without a
        // group in the sheet matches no marker, so the selected marker itself takes it.
        if (PlvSameSignGroup(signs, PlvSignOf(icon), sign)) {
            changed = icon;
            break;
        }
    }
    // The marker at the caret gives way to its group's marker, which takes the sign.
    if (changed != selected)
        marker->_DeleteCtrl(0, selected);
    return marker->_SetCtrlProperty(false, changed, set.GetInterface());
}
