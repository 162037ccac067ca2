/*
 * Applies a set prepared by the caller to relationships through the marker itself; unlike
 * ARelationShipDlg, which shares the applying step, it has no fill that could make initialization
 * fail.
 */
#include "commands/format/dialogs/APresentationRelationshipApply.h"

#include "commands/core/PlvShapeHandlers.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvSetRelationshipShapeProperties(marker, set.GetInterface());
}

}  // namespace

APresentationRelationshipApply::APresentationRelationshipApply() : TPlvAxon(PLVSET_SHAPE, nullptr, &Apply) {}
