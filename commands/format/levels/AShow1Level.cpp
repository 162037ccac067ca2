/*
 * Sets how many levels show below the target topics, for both the one-level and the two-level
 * command. _ShowOnTargets checks the selection and picks the topics, and _ShowLevels opens each
 * one and closes what lies below the wanted depth.
 */
#include "commands/format/levels/AShow1Level.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/format/levels/PlvCollapse.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The children shown, each collapsed unless it already is.
bool CollapseChildren(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set)
{
    // Skipping collapsed children avoids applying a change that is already in place.
    for (CPlvNeuron* child : PlvChildTopics(topic))
        if (!child->_GetCollapse() && !PlvApplyCollapse(marker, child, set, true))
            return false;
    return true;
}

}  // namespace

// Works from the topic downwards. With levels 2, a topic A with child B and grandchild C ends with
// A and B expanded and C collapsed. Any value above 1 is treated as 2.
bool AShow1Level::_ShowLevels(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set, int levels)
{
    if (!PlvApplyCollapse(marker, topic, set, false))
        return false;
    if (PlvShowsNoLevel(topic))
        return true;
    if (levels <= 1)
        return CollapseChildren(marker, topic, set);
    for (CPlvNeuron* child : PlvChildTopics(topic)) {
        if (!PlvApplyCollapse(marker, child, set, false))
            return false;
        if (!PlvShowsNoLevel(child) && !CollapseChildren(marker, child, set))
            return false;
    }
    return true;
}

bool AShow1Level::_ShowOnTargets(CPlvMarker* marker, CKwzParameterSet& set, int levels)
{
    CPlvRange* range = marker->_GetRange();
    const uint32_t kind = PlvGetSelKind(range);
    if (range->_GetEditMode() == PLV_EDITMODE_NONE || (kind != PLV_SELKIND_NONE && kind != PLV_SELKIND_TOPIC))
        return false;
    const std::vector<CPlvNeuron*> topics = PlvGetTargetTopics(range);
    // No target topics counts as failure, not as nothing to do.
    bool done = !topics.empty();
    // The call stands left of && so that it runs for every topic, even after one has failed.
    for (CPlvNeuron* topic : topics)
        done = _ShowLevels(marker, topic, set, levels) && done;
    return done;
}

uint32_t AShow1Level::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AShow1Level::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    return marker != nullptr && !set.IsEmpty() && _ShowOnTargets(marker, set, 1);
}
