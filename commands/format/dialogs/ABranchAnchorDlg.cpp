/*
 * Applies a topic set to the topics of a scope, reading the mode that selects the scope from the
 * very set that carries the properties.
 */
#include "commands/format/dialogs/ABranchAnchorDlg.h"

#include "commands/format/dialogs/PlvDialogSets.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvApplyTopicsOfScope(marker, PlvGetApplyMode(set), set.GetInterface());
}

}  // namespace

ABranchAnchorDlg::ABranchAnchorDlg() : TPlvAxon(PLVSET_TOPIC, &PlvFillFromBranchLines, &Apply) {}
