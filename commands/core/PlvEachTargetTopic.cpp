/*
 * Lists the target topics once from the command's own range, then runs the step on each through
 * one shared child controller.
 */
#include "commands/core/PlvEachTargetTopic.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"

bool PlvEachTargetTopic(CPlvMarker* marker, PlvTopicFocus focus,
                        const std::function<bool(CPlvMarker* child, CPlvNeuron* topic)>& step)
{
    const CPlvChildMarker child(marker);
    if (!child)
        return false;
    // The vector is a snapshot, so a step that changes a selection does not alter which topics
    // follow.
    for (CPlvNeuron* topic : PlvGetTargetTopics(marker->_GetRange())) {
        if (focus == PlvTopicFocus::EachAlone)
            child._GetRange()->_SetNeuronSelect(false, topic, false);
        if (!step(child._GetMarker(), topic))
            return false;
    }
    return true;
}
