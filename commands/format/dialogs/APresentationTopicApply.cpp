/*
 * Uses the same applying step as ANeuronPresentDlg, but on the user's marker directly: no scope is
 * built, no mode is read and no current values are filled in.
 */
#include "commands/format/dialogs/APresentationTopicApply.h"

#include "commands/core/PlvShapeHandlers.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvSetDrawShapeProperties(marker, set.GetInterface());
}

}  // namespace

APresentationTopicApply::APresentationTopicApply() : TPlvAxon(PLVSET_SHAPE, nullptr, &Apply) {}
