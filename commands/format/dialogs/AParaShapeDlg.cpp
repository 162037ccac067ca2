/*
 * Fills from the paragraph shape handler, which must exist though it may have nothing to merge,
 * and applies the edited set on a scope built for the mode in item 3.
 */
#include "commands/format/dialogs/AParaShapeDlg.h"

#include "commands/format/dialogs/PlvDialogSets.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvApplyOnScope(marker, PlvGetApplyMode(set), &PlvSetParaShapeProperties, set.GetInterface());
}

}  // namespace

AParaShapeDlg::AParaShapeDlg() : TPlvAxon(PLVSET_PARA_SHAPE, PlvFillFromParaShapes, &Apply) {}
