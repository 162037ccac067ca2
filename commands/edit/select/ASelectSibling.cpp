/*
 * Picks the children of each target topic's parent. The targets are collected before the selection
 * is cancelled, and the enable state is answered separately from the selection count and the
 * caret.
 */
#include "commands/edit/select/ASelectSibling.h"

#include <vector>

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/core/PlvTopicWalk.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/axon/CKwzAxonState.h"

namespace {

// The topic's siblings in order, the topic among them; the central topic alone.
void SelectSiblings(CPlvRange* range, CPlvNeuron* topic)
{
    CPlvNeuron* parent = topic->_GetParentNeuron();
    if (parent == nullptr) {
        range->_PickNeuron(topic);
        return;
    }
    // The cursor starts at 1 when there are children and at 0 when there are none; GetNextChild
    // moves it on until it returns null.
    int32_t cursor = parent->HasChild() ? 1 : 0;
    while (CPlvNeuron* sibling = parent->GetNextChild(&cursor))
        range->_PickNeuron(sibling);
}

}  // namespace

bool ASelectSibling::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (!state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    CPlvMarker* marker = PlvGetAxonController(ctx);
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    const bool alone = range != nullptr && range->_GetSelCount() <= 1;
    // Without a controller alone is false, so range is not dereferenced and the command is
    // reported as enabled.
    state->SetEnable(alone && range->_GetNeuron() == marker->_GetHeadNeuron() ? 0 : 1);
    return true;
}

bool ASelectSibling::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr)
        return false;
    // Read before text editing is left and used again below. Kinds other than topic or none are
    // refused while nothing has changed yet.
    const uint32_t kind = PlvGetSelKind(range);
    if (kind != PLV_SELKIND_TOPIC && kind != PLV_SELKIND_NONE)
        return false;
    PlvLeaveTextEdit(range);
    const std::vector<CPlvNeuron*> topics = PlvGetTargetTopics(range);
    if (topics.empty())
        return false;
    // With nothing selected there is no selection to replace.
    if (kind == PLV_SELKIND_TOPIC)
        range->_CancelSelection();
    // Two targets under one parent go through the same children twice.
    for (CPlvNeuron* topic : topics)
        SelectSiblings(range, topic);
    return true;
}
