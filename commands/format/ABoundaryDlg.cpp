/*
 * Connects a dialog's set with the boundaries in both directions: one function fills it from them,
 * and Apply passes it to their setter without reading an apply mode.
 */
#include "commands/format/ABoundaryDlg.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/PlvDialogSets.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvSetBoundaryShapeProperties(marker, set.GetInterface());
}

}  // namespace

ABoundaryDlg::ABoundaryDlg() : TPlvAxon(PLV_PRESENTSHAPE_SET, &PlvFillFromBoundaries, &Apply) {}
