/*
 * Starts the dialog from just the branch kind and anchor; the null step given to
 * PlvApplyOnBranches sends the edited set to the topics themselves, not to a shape handler.
 */
#include "commands/format/dialogs/ANeuronBranchDlg.h"

#include "commands/format/dialogs/PlvDialogSets.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvApplyOnBranches(marker, PlvGetApplyMode(set), nullptr, set.GetInterface());
}

}  // namespace

ANeuronBranchDlg::ANeuronBranchDlg() : TPlvAxon(PLVSET_TOPIC, PlvFillBranchKind, &Apply) {}
