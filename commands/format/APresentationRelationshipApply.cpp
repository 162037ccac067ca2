/*
 * Passes a shape set to the relationship setter, whose answer becomes the command's. No apply mode
 * is read, so the controller's own state decides what is reached, and no fill function is supplied
 * for the set.
 */
#include "commands/format/APresentationRelationshipApply.h"

#include "commands/core/PlvShapeHandlers.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvSetRelationshipShapeProperties(marker, set.GetInterface());
}

}  // namespace

IKwzAxon* APresentationRelationshipApply::_GetInstance()
{
    static APresentationRelationshipApply axon;
    return &axon;
}

APresentationRelationshipApply::APresentationRelationshipApply() : CPlvDialogAxon(PLV_PRESENTSHAPE_SET, nullptr, &Apply)
{
}
