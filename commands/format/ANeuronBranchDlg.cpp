/*
 * Fills a topic information set with the branch kind and applies it to the branches under the
 * apply mode carried in the same set.
 */
#include "commands/format/ANeuronBranchDlg.h"

#include "commands/format/PlvDialogSets.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    // No shape setter is passed, since the set holds topic information.
    return PlvApplyOnBranches(marker, PlvGetApplyMode(set), nullptr, set.GetInterface());
}

}  // namespace

IKwzAxon* ANeuronBranchDlg::_GetInstance()
{
    static ANeuronBranchDlg axon;
    return &axon;
}

ANeuronBranchDlg::ANeuronBranchDlg() : CPlvDialogAxon(PLV_TOPICINFO_SET, PlvFillBranchKind, &Apply) {}
