/*
 * Reads the relationship handler's values into the set before the dialog is used, so
 * initialization fails without that handler, and applies the edited set on the marker itself with
 * no scope.
 */
#include "commands/format/dialogs/ARelationShipDlg.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/dialogs/PlvDialogSets.h"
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

ARelationShipDlg::ARelationShipDlg() : TPlvAxon(PLVSET_SHAPE, &PlvFillFromRelationships, &Apply) {}
