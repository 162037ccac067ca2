/*
 * Fills a shape set from the branch lines and writes it back through the fiber setter, with the
 * apply mode taken from the set deciding how far the change reaches.
 */
#include "commands/format/dialogs/ABranchPresentDlg.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/dialogs/PlvDialogSets.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvApplyOnBranches(marker, PlvGetApplyMode(set), &PlvSetFiberShapeProperties, set.GetInterface());
}

}  // namespace

ABranchPresentDlg::ABranchPresentDlg() : TPlvAxon(PLVSET_SHAPE, &PlvFillFromBranchLines, &Apply) {}
