/*
 * Deletes the selected boundaries through the command's own marker, or works through the target
 * topics in a child marker, taking the first boundary of each. Every deletion is a pair of
 * _DeleteSelSomas calls, 1 to test and 0 to delete. A topic without a boundary, or whose boundary
 * fails the test, is passed over, while a failed deletion ends the run.
 */
#include "commands/edit/relations/ADeleteBoundary.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvItemState.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/axon/CKwzAxonState.h"

namespace {

constexpr uint32_t kBoundaryBit = 0x8000;

// The outcome of one topic's boundary: none to delete, deleted, or failed.
enum class Outcome { kNone, kDeleted, kFailed };

// Selects the topic's first boundary alone in the child controller and deletes it.
Outcome DeleteFirstBoundary(CPlvMarker* child, CPlvNeuron* topic)
{
    CPlvCtrl* boundary = PlvGetTopicSoma(topic, PLVCTRLID_BOUNDARY);
    if (boundary == nullptr)
        return Outcome::kNone;
    CPlvRange* range = child->_GetRange();
    // _DeleteSelSomas works on the selection, so anything left from the topic before has to go
    // first.
    range->_CancelSelection();
    if (!range->_SelectBoundary(boundary) || !child->_DeleteSelSomas(1))
        return Outcome::kNone;
    return child->_DeleteSelSomas(0) ? Outcome::kDeleted : Outcome::kFailed;
}

bool DeleteOfTopics(CPlvMarker* child, const std::vector<CPlvNeuron*>& topics)
{
    bool deleted = false;
    for (CPlvNeuron* topic : topics) {
        const Outcome outcome = DeleteFirstBoundary(child, topic);
        // The result is false here even when earlier topics have already lost their boundaries.
        if (outcome == Outcome::kFailed)
            return false;
        deleted = deleted || outcome == Outcome::kDeleted;
    }
    return deleted;
}

}  // namespace

bool ADeleteBoundary::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(PlvEnableForItemKind(PlvGetAxonRange(ctx), kBoundaryBit));
    return true;
}

bool ADeleteBoundary::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    CPlvRange* range = marker->_GetRange();
    // The kind is read before the pointer mode ends, so the branch follows the selection as the
    // command found it.
    const uint32_t kind = PlvGetSelKind(range);
    PlvEndPointerMode(marker);
    if (kind == PLV_SELKIND_BOUNDARY)
        return marker->_DeleteSelSomas(1) && marker->_DeleteSelSomas(0);
    if (kind != PLV_SELKIND_NONE && kind != PLV_SELKIND_TOPIC)
        return false;
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    // The topics are collected from the command's own range before the child starts changing its
    // selection.
    return DeleteOfTopics(child._GetMarker(), PlvGetTargetTopics(range));
}
