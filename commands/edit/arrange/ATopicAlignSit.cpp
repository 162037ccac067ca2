/*
 * Moves the other selected topics so that one chosen line of each meets the same line of the caret
 * topic. The command id picks both the axis and the line: KeyOf turns a topic into the coordinate
 * of that line, and Shift adds the missing distance to the topic's local offset on the same axis.
 * The caret topic is the fixed reference: its key is taken before anything moves, and the loop
 * passes over it.
 */
#include "commands/edit/arrange/ATopicAlignSit.h"

#include <limits>

#include "commands/core/PlvAxonContext.h"
#include "commands/edit/arrange/PlvTopicAlign.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool IsHorizontal(uint32_t id)
{
    // The ids come in two groups of three: with the first at 33099, 33101 is still horizontal and
    // 33102 is already vertical.
    return id < PLVAXON_ALIGN_FIRST + 3;
}

// The place on the topic the id aligns: its edge, centre or far edge; the centre and far
// edge count from the place alone when the size cannot be read.
int64_t KeyOf(IPlvMarker* marker, CPlvNeuron* topic, uint32_t id)
{
    const bool horizontal = IsHorizontal(id);
    const int64_t place = PlvGetTopicPlace(topic, horizontal);
    // The remainder is the line within the group: 33100 gives 1, the centre, and 33104 gives 5 % 3
    // = 2, the far edge.
    const uint32_t part = (id - PLVAXON_ALIGN_FIRST) % 3;
    if (part == 0)
        return place;
    const auto size = PlvGetTopicSize(marker, topic);
    const int64_t extent = size ? (horizontal ? size->width : size->height) : 0;
    if (extent == 0)
        return 0;
    // Halving rounds down: a topic at 40 with a width of 25 has its centre at 52 and its far edge
    // at 65.
    return place + (part == 1 ? static_cast<int64_t>(static_cast<uint32_t>(extent) / 2) : extent);
}

// Moves the topic by the distance through its local offset; false when the controller
// refuses or the offset would leave its range.
bool Shift(CPlvMarker* marker, CPlvNeuron* topic, uint32_t id, int64_t distance, CKwzParameterSet& set)
{
    const bool horizontal = IsHorizontal(id);
    const int64_t offset = distance + (horizontal ? topic->GetHorzLocalOffset() : topic->GetVertLocalOffset());
    // The sum is formed in 64 bits and tested before the cast below, which would otherwise store a
    // different offset without notice.
    if (offset < std::numeric_limits<int32_t>::min() || offset > std::numeric_limits<int32_t>::max())
        return false;
    set.SetInt(horizontal ? PLVTOPIC_ITEM_HORZ_OFFSET : PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32,
               static_cast<int32_t>(offset));
    marker->_SetGrowthSplit(topic, 0);
    return marker->_SetCtrlProperty(false, topic, set.GetInterface());
}

}  // namespace

bool ATopicAlignSit::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvUpdateAlignState(ctx, state, 2);
}

uint32_t ATopicAlignSit::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool ATopicAlignSit::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    CPlvNeuron* reference = range != nullptr ? range->_GetNeuron() : nullptr;
    if (reference == nullptr)
        return false;
    const uint32_t id = GetID();
    const int64_t key = KeyOf(marker, reference, id);
    // A selection of another kind is not a failure: the command answers true and moves nothing.
    if (PlvGetSelKind(range) != PLV_SELKIND_TOPIC)
        return true;
    CKwzParameterSet working = set.IsEmpty() ? CKwzParameterSet(KwzCreateParameterSet(PLVSET_TOPIC), false) : set;
    for (int32_t index = 0; index < range->_GetSelCount(); ++index) {
        CPlvNeuron* topic = range->_GetSelectedNeuron(index);
        if (topic == nullptr || topic == reference)
            continue;
        const int64_t own = KeyOf(marker, topic, id);
        // A topic already in line is not written at all. With the key at 100 and the topic's own
        // line at 130 the distance is -30, so a local offset of 10 becomes -20.
        if (own != key && !Shift(marker, topic, id, key - own, working))
            return false;
    }
    return true;
}
