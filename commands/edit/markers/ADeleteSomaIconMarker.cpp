/*
 * Removes at most one icon marker per topic, chosen by its sign. The execution settles the sign
 * once, from the set or else from the caret topic, then shows hidden markers and applies the same
 * sign to the caret topic or to each selected topic. A private helper does the matching and
 * answers with one of three results, which the execution combines into a single answer.
 */
#include "commands/edit/markers/ADeleteSomaIconMarker.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvItemCommands.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr int kDeleted = 1;
constexpr int kRefused = 0;
// Kept apart from a refusal, because a selected topic without a matching marker must not make the
// whole command fail.
constexpr int kNoMatch = -1;

}  // namespace

bool ADeleteSomaIconMarker::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvEnableForTopicItems(ctx, state, PLVCTRLID_ICONMARKER);
}

uint32_t ADeleteSomaIconMarker::OnGetSetID()
{
    return PLVSET_ICON_MARKER;
}

_GUID ADeleteSomaIconMarker::_GetCaretIconSign(CPlvMarker* marker)
{
    const std::vector<CPlvSomaComponent*> icons = PlvIconMarkersOf(marker->_GetRange()->_GetNeuron());
    return icons.empty() ? _GUID{} : PlvSignOf(icons.front());
}

bool ADeleteSomaIconMarker::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    // The caret topic's sign is a substitute only when the set has no sign item; a null sign given
    // in the set is not replaced and ends the command below, before any marker is shown.
    const _GUID sign = !set.IsEmpty() && set.ItemExist(PLVICONMARKER_ITEM_SIGN) ? set.GetGUID(PLVICONMARKER_ITEM_SIGN)
                                                                                : _GetCaretIconSign(marker);
    if (PlvIsNullGUID(sign))
        return false;
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_ICONMARKER));
    CPlvRange* range = marker->_GetRange();
    switch (PlvGetSelKind(range)) {
        case PLV_SELKIND_NONE:
            return range->_GetNeuron() != nullptr && _DeleteIconMarker(marker, range->_GetNeuron(), sign) == kDeleted;
        case PLV_SELKIND_TOPIC: {
            CPlvChildMarker child(marker);
            if (!child)
                return false;
            bool refused = false;
            bool deleted = false;
            for (CPlvNeuron* topic : PlvGetTargetTopics(range)) {
                const int result = _DeleteIconMarker(child._GetMarker(), topic, sign);
                refused = refused || result == kRefused;
                deleted = deleted || result == kDeleted;
            }
            // Results of 1, -1 and 1 answer true; 1, 0 and 1 answer false although two markers are
            // gone; -1 for each topic answers false as well.
            return deleted && !refused;
        }
        default: return false;
    }
}

int ADeleteSomaIconMarker::_DeleteIconMarker(CPlvMarker* marker, CPlvNeuron* topic, const _GUID& sign)
{
    CPlvSignManager* signs = PlvGetSignManager(_GetMarker());
    // Asked once before the loop, since it depends on the wanted sign and not on the marker at
    // hand.
    const bool exclusive = PlvIsExclusiveGroup(signs, sign);
    for (CPlvSomaComponent* icon : PlvIconMarkersOf(topic)) {
        const _GUID shown = PlvSignOf(icon);
        // Returning at the first match limits the deletion to one marker and leaves the list of
        // icons unused after one of them is gone.
        if (PlvSameGUID(shown, sign) || (exclusive && PlvSameSignGroup(signs, shown, sign)))
            return marker->_DeleteCtrl(0, icon) ? kDeleted : kRefused;
    }
    return kNoMatch;
}
