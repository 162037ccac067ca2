/*
 * Hands a shape set straight to the boundary setter and returns its answer. The null in the
 * constructor stands where the boundary dialog passes its fill function, so this command brings
 * none of its own.
 */
#include "commands/format/APresentationBoundaryApply.h"

#include "commands/core/PlvShapeHandlers.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvSetBoundaryShapeProperties(marker, set.GetInterface());
}

}  // namespace

IKwzAxon* APresentationBoundaryApply::_GetInstance()
{
    static APresentationBoundaryApply axon;
    return &axon;
}

APresentationBoundaryApply::APresentationBoundaryApply() : CPlvDialogAxon(PLV_PRESENTSHAPE_SET, nullptr, &Apply) {}
