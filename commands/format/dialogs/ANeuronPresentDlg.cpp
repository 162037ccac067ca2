/*
 * Fills from the draw shape handler of the user's marker but applies through a scope controller,
 * so mode 2 in item 3 changes the focused topic's descendants instead of the selection.
 */
#include "commands/format/dialogs/ANeuronPresentDlg.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/dialogs/PlvDialogSets.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvApplyOnScope(marker, PlvGetApplyMode(set), &PlvSetDrawShapeProperties, set.GetInterface());
}

}  // namespace

ANeuronPresentDlg::ANeuronPresentDlg() : TPlvAxon(PLVSET_SHAPE, &PlvFillFromTopicShapes, &Apply) {}
