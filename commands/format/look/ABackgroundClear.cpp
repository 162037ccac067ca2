/*
 * Reads the background's shape properties into a working set, sets the fill kind to 0 and writes
 * the whole set back, which is how the other properties survive.
 */
#include "commands/format/look/ABackgroundClear.h"

#include "engine/edit/IPlvMarker.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The fill part of a drawing-shape set and its kind (0 no fill).
constexpr uint32_t kFill = 0x7001;
constexpr uint32_t kFillKind = 0x7000;

}  // namespace

uint32_t ABackgroundClear::OnGetSetID()
{
    return PLVSET_SHAPE;
}

bool ABackgroundClear::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    // An empty set from the caller is replaced by a new shape set, so the command also runs
    // without one.
    CKwzParameterSet working = set.IsEmpty() ? CKwzParameterSet(KwzCreateParameterSet(PLVSET_SHAPE), false) : set;
    if (marker == nullptr || !marker->_GetBackgroundShape(working.GetInterface()))
        return false;
    CKwzParameterSet fill;
    if (!working.GetItemSet(kFill, fill) && !working.CreateItemSet(kFill, PLVSET_FILL, fill))
        return false;
    // A missing kind counts as no fill, like 0.
    if (!fill.ItemExist(kFillKind) || fill.GetUInt(kFillKind) == 0)
        return false;
    fill.SetUInt(kFillKind, KWZ_PARAM_UINT8, 0);
    return marker->_SetBackgroundShape(false, working.GetInterface());
}
