/*
 * Reads the caret topic's size once, puts it into one topic set and applies that set to each other
 * selected topic. The command id decides which of the two dimensions enter the set; the mark for a
 * size set by hand goes in for each id.
 */
#include "commands/edit/arrange/ATopicAlignSize.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/edit/arrange/PlvTopicAlign.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

bool ATopicAlignSize::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvUpdateAlignState(ctx, state, 2);
}

uint32_t ATopicAlignSize::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool ATopicAlignSize::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    CPlvNeuron* reference = range != nullptr ? range->_GetNeuron() : nullptr;
    const auto size = PlvGetTopicSize(marker, reference);
    // PlvGetTopicSize accepts a null controller or topic, so this one test also covers a missing
    // range, which the code below uses unchecked.
    if (!size)
        return false;
    CKwzParameterSet working = set.IsEmpty() ? CKwzParameterSet(KwzCreateParameterSet(PLVSET_TOPIC), false) : set;
    working.SetInt(PLVTOPIC_ITEM_USER_LAYOUT, KWZ_PARAM_INT8, 1);
    const uint32_t id = GetID();
    // The two tests overlap on purpose: 33105 skips the height, 33106 skips the width, and 33107
    // passes both and writes the full size.
    if (id != PLVAXON_ALIGN_SIZE_FIRST + 1)
        working.SetUInt(PLVTOPIC_ITEM_WIDTH, KWZ_PARAM_ULONG, static_cast<uint32_t>(size->width));
    if (id != PLVAXON_ALIGN_SIZE_FIRST)
        working.SetUInt(PLVTOPIC_ITEM_HEIGHT, KWZ_PARAM_ULONG, static_cast<uint32_t>(size->height));
    if (PlvGetSelKind(range) != PLV_SELKIND_TOPIC)
        return true;
    for (int32_t index = 0; index < range->_GetSelCount(); ++index) {
        CPlvNeuron* topic = range->_GetSelectedNeuron(index);
        if (topic == nullptr || topic == reference)
            continue;
        // Both calls must succeed for a topic, the one with true first. A refusal ends the loop,
        // and nothing here takes back the topics already sized.
        if (!marker->_SetCtrlProperty(true, topic, working.GetInterface()) ||
            !marker->_SetCtrlProperty(false, topic, working.GetInterface()))
            return false;
    }
    return true;
}
