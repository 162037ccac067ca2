/*
 * Applies a branch line set to the scope chosen by the apply mode inside that set. It supplies no
 * fill function, and it goes through the plain scope call, not the one for branches that the
 * branch line dialog uses.
 */
#include "commands/format/APresentationBranchApply.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/PlvDialogSets.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvApplyOnScope(marker, PlvGetApplyMode(set), &PlvSetFiberShapeProperties, set.GetInterface());
}

}  // namespace

IKwzAxon* APresentationBranchApply::_GetInstance()
{
    static APresentationBranchApply axon;
    return &axon;
}

APresentationBranchApply::APresentationBranchApply() : CPlvDialogAxon(PLV_PRESENTSHAPE_SET, nullptr, &Apply) {}
