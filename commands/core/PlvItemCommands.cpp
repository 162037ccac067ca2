/*
 * Answers the menu state and does the deletion for commands that remove one kind of attached item.
 * Both take the kind from the last character of the control id: an id ending in '3' gives bit 3,
 * mask 8.
 */
#include "commands/core/PlvItemCommands.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/axon/CKwzAxonState.h"

namespace {

// The controller of a view, as against a child or a view-less one.
constexpr int kViewMarker = 0;

}  // namespace

bool PlvEnableForTopicItems(const tagAxonCtx* ctx, CKwzAxonState* state, uint32_t ctrlID)
{
    // A query for other parts of the state counts as handled and leaves the enable part as it is.
    if (!state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    CPlvRange* range = PlvGetAxonRange(ctx);
    CPlvNeuron* caret = range != nullptr ? range->_GetNeuron() : nullptr;
    // Several selected objects enable the command without a look at what they hold.
    const bool enabled =
        range != nullptr &&
        (range->_GetSelCount() > 1 || (caret != nullptr && caret->_SomaExistMask(PlvItemHiddenBit(ctrlID)) != 0));
    state->SetEnable(enabled ? 1 : 0);
    return true;
}

bool PlvDeleteTopicItems(IPlvMarkerCore* marker, IPlvSheet* sheet, uint32_t ctrlID)
{
    CPlvMarker* controller = PlvGetController(marker);
    if (controller == nullptr)
        return false;
    // The kind is shown before the deletion and stays shown even when an item is then refused.
    PlvShowHiddenItems(sheet, PlvItemHiddenBit(ctrlID));
    if (controller->_GetMarkerType() == kViewMarker)
        PlvEndPointerMode(controller);
    return PlvDeleteSomasOfType(controller, (ctrlID & 0xFFu) - '0', ctrlID);
}
