/*
 * Turns a command id into a direction word through a table and writes it, as one item of a topic
 * set, to the caret topic or to each selected topic. Execution checks the id, prepares the set and
 * then branches on the selection kind. Both branches compare a topic's effective direction with
 * the wanted one before writing, since the comparison needs the old value. The menu state reads
 * the same table, so the ticked entry and the written word agree.
 */
#include "commands/format/look/AChangeGrowthDirection.h"

#include <vector>

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The direction word of each id from 34048 on: family in the high byte, side in the low.
constexpr uint32_t kDirections[] = {0x000, 0x100, 0x102, 0x101, 0x202, 0x201, 0x302, 0x301, 0x405, 0x404, 0x403};

// The index is the id's distance from the first id: 34052 gives entry 4, which is 0x202. The id
// must lie in the command's range, which OnExecute checks before calling.
uint32_t DirectionOf(uint32_t id)
{
    return kDirections[id - PLVAXON_GROWTH_FIRST];
}

// The same direction, or the two opposite sides of one family (map, tree and class left
// and right, org-chart up and down).
bool Compatible(uint32_t current, uint32_t wanted)
{
    if (current == wanted)
        return true;
    const uint32_t family = current >> 8;
    // Both side bytes are packed into one number, current low and wanted high, so one comparison
    // tests an ordered pair: going from 0x202 to 0x201 gives 0x0102.
    const uint32_t sides = (current & 0xFF) | ((wanted & 0xFF) << 8);
    if (family != wanted >> 8)
        return false;
    // In family 4 just the sides 4 and 5 are opposites: 0x405 to 0x404 gives 0x0405 and passes,
    // while a move between 0x403 and either of them counts as a change of family.
    if (family == 4)
        return sides == 0x0405 || sides == 0x0504;
    // Side 0 has no opposite, so 0x100 to 0x102 gives 0x0200 and is not compatible although the
    // family is the same.
    return family != 0 && (sides == 0x0102 || sides == 0x0201);
}

bool ChangesFamily(CPlvNeuron* topic, uint32_t wanted)
{
    return !Compatible(topic->_GetEffectiveGrowthDir(true), wanted);
}

bool ApplyToCaretTopic(CPlvMarker* marker, CPlvRange* range, uint32_t wanted, IKwzParameterSet* set)
{
    CPlvNeuron* topic = range->_GetNeuron();
    if (topic == nullptr)
        return false;
    // The test comes before the property write because it has to see the direction the topic still
    // has.
    if (ChangesFamily(topic, wanted)) {
        marker->_ResetTopicPositions(0);
        marker->_RecordPaginateAll();
    }
    return marker->_SetCtrlProperty(false, topic, set);
}

// The balances of the branches that change family come first, then one paginate-all
// record, then the directions, all through a private controller so that the view's
// selection stays.
bool ApplyToSelection(CPlvMarker* marker, CPlvRange* range, uint32_t wanted, IKwzParameterSet* set)
{
    const CPlvChildMarker child(marker);
    if (!child)
        return false;
    CPlvRange* childRange = child._GetRange();
    childRange->_CancelSelection();
    // The targets come from the view's range, not from the private one, whose selection has just
    // been cancelled.
    const std::vector<CPlvNeuron*> topics = PlvGetTargetTopics(range);
    bool balanced = false;
    for (CPlvNeuron* topic : topics)
        if (ChangesFamily(topic, wanted)) {
            // _ResetTopicPositions is not told which topic to work on, so the private range is
            // moved onto the topic first.
            childRange->_SetNeuronSelect(false, topic, false);
            child._GetMarker()->_ResetTopicPositions(0);
            balanced = true;
        }
    if (balanced)
        child._GetMarker()->_RecordPaginateAll();
    // This pass covers all the targets, including those that stay in their family and needed no
    // reset.
    for (CPlvNeuron* topic : topics)
        if (!child._GetMarker()->_SetCtrlProperty(false, topic, set))
            return false;
    return true;
}

}  // namespace

bool AChangeGrowthDirection::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr)
        return false;
    if (state->IsFlag(AXON_QUERY_ENABLE)) {
        // A count below two takes in both the bare caret and a single selected topic.
        const bool centralAlone = range->_GetSelCount() < 2 && range->_GetNeuron() == marker->_GetHeadNeuron();
        state->SetEnable(ctx->uID == PLVAXON_GROWTH_FIRST && centralAlone ? 0 : 1);
    }
    if (state->IsFlag(AXON_QUERY_SELECT)) {
        CPlvTopicInfoObserver* observer = marker->_GetTopicInfoObserver();
        const CKwzParameterSet current(observer != nullptr ? observer->_GetProperties() : nullptr, true);
        if (current.IsEmpty())
            return false;
        // Presence is tested apart from the value because the automatic direction is the word 0,
        // which must not be confused with an absent item.
        const bool chosen = current.ItemExist(PLVTOPIC_ITEM_GROWTH_DIR) &&
                            current.GetUInt(PLVTOPIC_ITEM_GROWTH_DIR) == DirectionOf(ctx->uID);
        state->SetSelect(chosen ? 1 : 0);
    }
    return true;
}

uint32_t AChangeGrowthDirection::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AChangeGrowthDirection::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    const uint32_t id = GetID();
    if (marker == nullptr || id < PLVAXON_GROWTH_FIRST || id > PLVAXON_GROWTH_LAST)
        return false;
    // The command also runs without arguments: an empty incoming set is replaced by a new topic
    // set that then receives the direction.
    CKwzParameterSet working = set.IsEmpty() ? CKwzParameterSet(KwzCreateParameterSet(PLVSET_TOPIC), false) : set;
    const uint32_t wanted = DirectionOf(id);
    working.SetUInt(PLVTOPIC_ITEM_GROWTH_DIR, KWZ_PARAM_ULONG, wanted);
    CPlvRange* range = marker->_GetRange();
    switch (PlvGetSelKind(range)) {
        case PLV_SELKIND_NONE: return ApplyToCaretTopic(marker, range, wanted, working.GetInterface());
        case PLV_SELKIND_TOPIC: return ApplyToSelection(marker, range, wanted, working.GetInterface());
        default: return false;
    }
}
