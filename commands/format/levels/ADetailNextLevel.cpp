/*
 * Opens topics one level further by working out how much each shows now and running the matching
 * show-levels command. Classify reads the collapse flags, and _Step turns the result into a
 * command or an answer. Those commands act on a controller's selection, so with several topics
 * selected each gets a child controller with just that topic selected.
 */
#include "commands/format/levels/ADetailNextLevel.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/format/levels/PlvCollapse.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

enum class Shown { kHidden, kOneLevel, kTwoLevels, kDeeper };

// Whether every child that has children of its own is collapsed.
bool ChildrenClosed(CPlvNeuron* topic)
{
    // Children without children of their own are passed over, so a topic with nothing but leaves
    // below counts as closed.
    for (CPlvNeuron* child : PlvChildTopics(topic))
        if (PlvHasChildTopics(child) && !child->_GetCollapse())
            return false;
    return true;
}

// Take a topic A with child B, and B with child C that has children. A collapsed is kHidden; A
// open with B collapsed is kOneLevel; B open with C collapsed is kTwoLevels; C open as well is
// kDeeper.
Shown Classify(CPlvNeuron* topic)
{
    if (topic->_GetCollapse())
        return Shown::kHidden;
    if (ChildrenClosed(topic))
        return Shown::kOneLevel;
    for (CPlvNeuron* child : PlvChildTopics(topic))
        if (!child->_GetCollapse() && !ChildrenClosed(child))
            return Shown::kDeeper;
    return Shown::kTwoLevels;
}

}  // namespace

uint32_t ADetailNextLevel::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool ADetailNextLevel::_Step(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set)
{
    // A topic without a parent stands in for its own, so a collapsed root answers false here and
    // never reaches the kHidden case.
    CPlvNeuron* parent = topic->_GetParentNeuron() != nullptr ? topic->_GetParentNeuron() : topic;
    if (parent->_GetCollapse())
        return false;
    switch (Classify(topic)) {
        case Shown::kHidden: return PlvAxonExecuteWithSet(PLVAXON_SHOW_1_LEVEL, marker, set.GetInterface());
        case Shown::kOneLevel: return PlvAxonExecuteWithSet(PLVAXON_SHOW_2_LEVEL, marker, set.GetInterface());
        case Shown::kTwoLevels: return false;
        default: return true;
    }
}

bool ADetailNextLevel::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    CPlvRange* range = marker->_GetRange();
    const uint32_t kind = PlvGetSelKind(range);
    if (kind == PLV_SELKIND_NONE) {
        CPlvNeuron* topic = range->_GetNeuron();
        return topic == nullptr || _Step(marker, topic, set);
    }
    if (kind != PLV_SELKIND_TOPIC)
        return true;
    for (CPlvNeuron* topic : PlvGetTargetTopics(range)) {
        CPlvChildMarker child(marker);
        if (!child)
            return false;
        child._GetRange()->_SetNeuronSelect(false, topic, false);
        // Ends the whole run; topics stepped earlier in the loop keep their new state.
        if (topic->_GetParentNeuron() != nullptr && topic->_GetParentNeuron()->_GetCollapse())
            return false;
        // The answer is dropped on purpose of the loop: a topic already at two levels answers
        // false and must not stop the others.
        _Step(child._GetMarker(), topic, set);
    }
    return true;
}
