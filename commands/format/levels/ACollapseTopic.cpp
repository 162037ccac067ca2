#include "commands/format/levels/ACollapseTopic.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/format/levels/PlvCollapse.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The central topic and floating topics pass the state on to their children.
bool ActsOnChildren(const CPlvNeuron* topic)
{
    return PlvIsCentralTopic(topic) || topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
}

bool ApplyToChildren(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set, bool collapsed)
{
    const std::vector<CPlvNeuron*> children = PlvChildTopics(topic);
    if (children.empty())
        return false;
    for (CPlvNeuron* child : children)
        if (!PlvApplyCollapse(marker, child, set, collapsed))
            return false;
    return true;
}

// The map of main topics is far smaller than the one it was: the window shows it anew, as
// it shows a map first, with the caret at its start (the central topic); left where it
// was, the map could lie at an edge of the window or out of it.
void ShowMapAnew(CPlvMarker* marker)
{
    CPlvTopicPos2 start;
    start._SetCaretBegin(marker->_GetRootNerve());
    marker->_GetRange()->_SetTopicPos(&start, PLV_CARET_NOTIFY_FRESH);
}

}  // namespace

uint32_t ACollapseTopic::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool ACollapseTopic::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    CPlvRange* range = marker->_GetRange();
    const uint32_t id = GetID();
    const bool collapse = id == PLVAXON_COLLAPSE_TOPIC || id == PLVAXON_COLLAPSE_MAP;
    if (id != PLVAXON_EXPAND_TOPIC && id != PLVAXON_COLLAPSE_MAP && range->_GetEditMode() == PLV_EDITMODE_NONE)
        return false;
    if (id == PLVAXON_COLLAPSE_MAP)
        range->_SetNeuronSelect(false, marker->_GetHeadNeuron(), false);
    const uint32_t kind = PlvGetSelKind(range);
    if (kind == PLV_SELKIND_NONE) {
        CPlvNeuron* topic = range->_GetNeuron();
        if (topic == nullptr)
            return false;
        const bool applied = ActsOnChildren(topic) ? ApplyToChildren(marker, topic, set, collapse)
                                                   : PlvApplyCollapse(marker, topic, set, collapse);
        if (applied && id == PLVAXON_COLLAPSE_MAP)
            ShowMapAnew(marker);
        return applied;
    }
    if (kind != PLV_SELKIND_TOPIC)
        return false;
    for (CPlvNeuron* topic : PlvGetTargetTopics(range))
        if (!PlvApplyCollapse(marker, topic, set, collapse))
            return false;
    return true;
}
