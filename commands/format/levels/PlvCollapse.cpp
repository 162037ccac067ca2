/*
 * Changes a topic's collapsed state only when it differs, and reads child topics straight from the
 * tree through a cursor that GetNextChild moves along.
 */
#include "commands/format/levels/PlvCollapse.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

bool PlvApplyCollapse(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set, bool collapsed)
{
    if (topic->_GetCollapse() == collapsed)
        return true;
    set.SetUInt(PLVTOPIC_ITEM_COLLAPSED, KWZ_PARAM_UINT8, collapsed ? 1 : 0);
    return marker->_SetCtrlProperty(false, topic, set.GetInterface());
}

std::vector<CPlvNeuron*> PlvChildTopics(CPlvNeuron* topic)
{
    std::vector<CPlvNeuron*> children;
    // The cursor starts at 1 when the topic has a child and at 0 otherwise; the walk ends at the
    // first null.
    int32_t cursor = topic->HasChild() ? 1 : 0;
    while (CPlvNeuron* child = topic->GetNextChild(&cursor))
        children.push_back(child);
    return children;
}

bool PlvHasChildTopics(CPlvNeuron* topic)
{
    int32_t cursor = topic->HasChild() ? 1 : 0;
    return topic->GetNextChild(&cursor) != nullptr;
}

bool PlvShowsNoLevel(CPlvNeuron* topic)
{
    if (topic->_GetNeuronID() == 0)
        return false;
    // Two callouts alone give true; one callout beside a child of another kind gives false.
    for (const CPlvNeuron* child : PlvChildTopics(topic))
        if (child->_GetKindNeuron() != PLVNEURON_KIND_CALLOUT)
            return false;
    return true;
}
