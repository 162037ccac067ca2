/*
 * Runs the font dialog: the character shape handler's current values fill the set, and the edited
 * set is applied on a scope built for the mode in its item 3.
 */
#include "commands/format/dialogs/ACharShapeDlg.h"

#include "commands/format/dialogs/PlvDialogSets.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvApplyOnScope(marker, PlvGetApplyMode(set), &PlvSetCharShapeProperties, set.GetInterface());
}

}  // namespace

ACharShapeDlg::ACharShapeDlg() : TPlvAxon(PLVSET_CHAR_SHAPE, PlvFillFromCharShapes, &Apply) {}
