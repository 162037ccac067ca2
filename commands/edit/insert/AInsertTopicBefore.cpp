/*
 * Puts a new topic in front of the focused topic or of each selected one and formats it. The
 * execution chooses by selection kind: a topic selection runs through a child controller, a bare
 * caret through the view's own. Both ways meet in one helper that inserts first and formats
 * second, and the caret of the controller in use links the two steps.
 */
#include "commands/edit/insert/AInsertTopicBefore.h"

#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/insert/PlvFormatNewTopic.h"
#include "commands/edit/insert/PlvTopicInsertion.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Inserts before the topic through the controller and gives the new topic its look.
bool InsertFormatted(CPlvMarker* marker, CPlvNeuron* topic, IKwzParameterSet* set)
{
    CPlvRange* range = marker->_GetRange();
    // The caret topic is read only after the insertion has succeeded, when it is the new topic;
    // read earlier, it would still be the old one and would be formatted instead.
    return PlvInsertTopicBefore(marker, topic, set) &&
           PlvFormatNewTopic(*PlvGetAxonDataStore(), range->_GetNeuron(), marker, range, PLVNEWTOPIC_NEXT_FIRST);
}

// Before every selected topic, through a child controller so that the view's selection
// stays as it is.
bool InsertBeforeSelected(CPlvMarker* marker, IKwzParameterSet* set)
{
    // The targets are collected before the first insertion, so new topics never become targets.
    // With siblings A and B selected, the first goes in as first child of their parent and the
    // second after A, giving new, A, new, B.
    const std::vector<CPlvNeuron*> selected = PlvGetTargetTopics(marker->_GetRange());
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    for (CPlvNeuron* topic : selected) {
        child._GetRange()->_SetNeuronSelect(false, topic, false);
        // A failure ends the loop, and topics inserted in earlier rounds stay.
        if (!InsertFormatted(child._GetMarker(), topic, set))
            return false;
    }
    return true;
}

}  // namespace

bool AInsertTopicBefore::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (!state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    CPlvRange* range = PlvGetAxonRange(ctx);
    const CPlvNeuron* focused = range != nullptr ? range->_GetNeuron() : nullptr;
    // The null test of the focused topic comes first because it also covers a null range, which
    // the next operand uses.
    const bool enable = focused != nullptr && range->_GetSelCount() <= 1 &&
                        focused->_GetKindNeuron() == PLVNEURON_KIND_TOPIC && !PlvIsCentralTopic(focused);
    state->SetEnable(enable ? 1 : 0);
    return true;
}

uint32_t AInsertTopicBefore::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AInsertTopicBefore::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    CPlvRange* range = marker->_GetRange();
    switch (PlvGetSelKind(range)) {
        case PLV_SELKIND_TOPIC: return InsertBeforeSelected(marker, set.GetInterface());
        case 0: {
            CPlvNeuron* focused = range->_GetNeuron();
            return focused != nullptr && InsertFormatted(marker, focused, set.GetInterface());
        }
        default: return false;
    }
}
