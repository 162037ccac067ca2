/*
 * Serves a dialog whose compound set carries topic properties and line properties side by side.
 * Filling takes both from the command's controller. Execution needs a scope controller first, then
 * follows the part number in the set, so one run applies one part even when the set holds both.
 */
#include "commands/format/dialogs/ABranchShapeDlg.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/dialogs/PlvApplyScope.h"
#include "commands/format/dialogs/PlvDialogSets.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The anchor, taken out of the topic part, goes to the command's own selection; whether
// it could does not decide the answer. The rest goes to the scope's topics.
bool ApplyKindAndAnchor(IPlvMarker* marker, IPlvMarker* scope, CKwzParameterSet& part)
{
    if (part.ItemExist(PLVTOPIC_ITEM_FIBER_ANCHOR)) {
        // The anchor travels in a set of its own, so that no other topic property reaches the
        // command's own selection.
        CKwzParameterSet anchor(KwzCreateParameterSet(PLVSET_TOPIC), false);
        anchor.SetUInt(PLVTOPIC_ITEM_FIBER_ANCHOR, KWZ_PARAM_UINT8, part.GetUInt(PLVTOPIC_ITEM_FIBER_ANCHOR));
        PlvSetTopicProperties(marker, anchor.GetInterface());
        // This must follow the copy above and precede the call below: the value is read from this
        // item, and the scope must not receive it.
        part.RemoveItem(PLVTOPIC_ITEM_FIBER_ANCHOR);
    }
    return PlvSetTopicProperties(scope, part.GetInterface());
}

}  // namespace

uint32_t ABranchShapeDlg::OnGetSetID()
{
    return PLVSET_COMPOUND;
}

bool ABranchShapeDlg::OnInitialize(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    CKwzParameterSet topic = PlvGetPartSet(set, PLVAPPLY_PART_TOPIC, PLVSET_TOPIC);
    CKwzParameterSet line = PlvGetPartSet(set, PLVAPPLY_PART_SHAPE, PLVSET_SHAPE);
    // Each fill runs whatever the other answers; joining the two calls directly with && would skip
    // the line after a failed kind.
    const bool kindFilled = PlvFillBranchKind(marker, topic);
    const bool lineFilled = PlvFillFromBranchLines(marker, line);
    return kindFilled && lineFilled;
}

bool ABranchShapeDlg::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    const CKwzComPtr<IPlvMarker> scope = PlvGetApplyScopeMarker(marker, PlvGetApplyMode(set));
    if (!scope)
        return false;
    const uint32_t which = PlvGetApplyPart(set);
    CKwzParameterSet part;
    // The number is tested first, so a set is fetched just for the two known parts.
    if ((which != PLVAPPLY_PART_TOPIC && which != PLVAPPLY_PART_SHAPE) || !set.GetItemSet(which, part))
        return true;
    if (which == PLVAPPLY_PART_TOPIC)
        return ApplyKindAndAnchor(marker, scope, part);
    return PlvSetFiberShapeProperties(scope, part.GetInterface());
}
