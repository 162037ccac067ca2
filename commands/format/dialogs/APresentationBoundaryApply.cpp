/*
 * Applies a set prepared by the caller directly on the marker; the null fill step makes
 * initialization leave the set as it came, with no current values read into it.
 */
#include "commands/format/dialogs/APresentationBoundaryApply.h"

#include "commands/core/PlvShapeHandlers.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvSetBoundaryShapeProperties(marker, set.GetInterface());
}

}  // namespace

APresentationBoundaryApply::APresentationBoundaryApply() : TPlvAxon(PLVSET_SHAPE, nullptr, &Apply) {}
