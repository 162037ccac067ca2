/*
 * Takes the set without filling it and applies it as branch line properties on a scope, so mode 1
 * in item 3 reaches the focused topic's plain siblings and not the selection.
 */
#include "commands/format/dialogs/APresentationBranchApply.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/dialogs/PlvDialogSets.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvApplyOnScope(marker, PlvGetApplyMode(set), &PlvSetFiberShapeProperties, set.GetInterface());
}

}  // namespace

APresentationBranchApply::APresentationBranchApply() : TPlvAxon(PLVSET_SHAPE, nullptr, &Apply) {}
