/*
 * Merges the topic observer's values into the set, then gives the edited set to the scope's topics
 * one by one, each change made through the user's own marker.
 */
#include "commands/format/dialogs/ANeuronShapeDlg.h"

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

ANeuronShapeDlg::ANeuronShapeDlg() : TPlvAxon(PLVSET_TOPIC, PlvFillFromTopicInfo, &Apply) {}
