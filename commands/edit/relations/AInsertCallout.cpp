/*
 * Shows hidden callouts, then routes by selection kind: with nothing selected the insertion
 * happens at the caret topic, selected topics are visited one by one, and boundaries or
 * relationships go through PlvInsertCalloutTopic. The caller's set is handed unchanged to each
 * insertion.
 */
#include "commands/edit/relations/AInsertCallout.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvEachTargetTopic.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/insert/PlvTopicInsertion.h"
#include "commands/edit/relations/PlvCalloutTopic.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/format/CPlvFormatter.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

bool AInsertCallout::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvRange* range = PlvGetAxonRange(ctx);
    if (range == nullptr || !state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    // The kind is tested first, so a relationship selection stays enabled even when the caret
    // topic is the central one.
    const bool centralAlone = PlvGetSelKind(range) != PLV_SELKIND_RELATIONSHIP && range->_GetSelCount() < 2 &&
                              PlvIsCentralTopic(range->_GetNeuron());
    state->SetEnable(centralAlone ? 0 : 1);
    return true;
}

uint32_t AInsertCallout::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AInsertCallout::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    PlvShowHiddenItems(_GetSheet(), PLVSHOWHIDE_CALLOUTS);
    CPlvRange* range = marker->_GetRange();
    switch (PlvGetSelKind(range)) {
        case PLV_SELKIND_NONE:
            // Without a caret topic the left side is already true, and no insertion is tried.
            return range->_GetNeuron() == nullptr ||
                   PlvInsertTopicTested(marker, PLV_INSERTTOPIC_CALLOUT, set.GetInterface());
        case PLV_SELKIND_TOPIC: return _InsertOnTopics(marker, set);
        case PLV_SELKIND_BOUNDARY:
        case PLV_SELKIND_RELATIONSHIP: return _InsertOnItems(marker, set);
        default: return true;
    }
}

bool AInsertCallout::_InsertOnTopics(CPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvEachTargetTopic(marker, PlvTopicFocus::Selection, [&](CPlvMarker* child, CPlvNeuron* topic) {
        // True passes over the central topic without counting it as a failure.
        if (PlvIsCentralTopic(topic))
            return true;
        // The insertion takes no topic argument, so the topic has to be selected in the child's
        // range first.
        child->_GetRange()->_SetNeuronSelect(false, topic, false);
        return PlvInsertTopicTested(child, PLV_INSERTTOPIC_CALLOUT, set.GetInterface());
    });
}

bool AInsertCallout::_InsertOnItems(CPlvMarker* marker, CKwzParameterSet& set)
{
    // PlvInsertCalloutTopic moves the selection of the marker it is given. Working on a child
    // marker lets the loop go on reading the selected items by index from the original range.
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    CPlvRange* range = marker->_GetRange();
    const uint32_t kind = PlvGetSelKind(range);
    const int32_t count = range->_GetSelCount();
    CPlvNeuron* callout = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        callout = PlvInsertCalloutTopic(child._GetMarker(), kind, range->_GetSelectedSoma(i), set.GetInterface());
        if (callout == nullptr)
            return false;
    }
    // With three items, for example, callout holds just the last one made, and the selection is
    // left as it is.
    if (count == 1 && callout != nullptr) {
        range->_CancelSelection();
        range->_SetNeuronSelect(false, callout, true);
    }
    return true;
}
