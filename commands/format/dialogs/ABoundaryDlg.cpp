/*
 * Pairs a fill function that reads the boundaries with an Apply that writes the shape set back
 * through the boundary setter, using the command's controller directly and no scope.
 */
#include "commands/format/dialogs/ABoundaryDlg.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/dialogs/PlvDialogSets.h"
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

ABoundaryDlg::ABoundaryDlg() : TPlvAxon(PLVSET_SHAPE, &PlvFillFromBoundaries, &Apply) {}
