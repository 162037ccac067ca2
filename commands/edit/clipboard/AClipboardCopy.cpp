/*
 * Answers whether the selection can be copied or cut, and carries out the copy. CanCopy serves
 * both commands and tells them apart by the id in the context. Executing hands the work to
 * PlvCopyToClipboard and touches the selection only after that has succeeded.
 */
#include "commands/edit/clipboard/AClipboardCopy.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"

namespace {

// The selection mode bit of a block (multi-range) text selection.
constexpr uint32_t kBlockSelection = 0x10;

bool CanCopy(uint32_t id, CPlvMarker* marker)
{
    CPlvRange* range = marker->_GetRange();
    const uint32_t kind = PlvGetSelKind(range);
    switch (range->_GetEditMode()) {
        case PLV_EDITMODE_NONE: return false;
        // Text editing is decided here by the selection kind alone; the tests below concern the
        // remaining modes.
        case PLV_EDITMODE_TEXT: return kind == PLV_SELKIND_TEXT;
        default: break;
    }
    CPlvCtrl* caretItem = PlvGetSomaCtrl(range->_GetCaretSoma());
    // All three conditions must meet: a cut, the caret on the head topic, and a text box as the
    // caret's item. A copy there passes on to the kind tests.
    if (id == PLVAXON_EDIT_CUT && range->_GetNeuron() == marker->_GetHeadNeuron() && caretItem != nullptr &&
        caretItem->_GetCtrlID() == PLVCTRLID_TEXTBOX)
        return false;
    if (kind == PLV_SELKIND_RELATIONSHIP)
        return false;
    // One selected boundary passes and two are refused; for the other kinds the count does not
    // matter.
    return kind != PLV_SELKIND_BOUNDARY || range->_GetSelCount() < 2;
}

}  // namespace

bool AClipboardCopy::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (!state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    CPlvMarker* marker = PlvGetAxonController(ctx);
    // Without a controller there is nothing to ask, and the command shows as enabled.
    state->SetEnable(marker == nullptr || CanCopy(ctx->uID, marker) ? 1 : 0);
    return true;
}

bool AClipboardCopy::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || !PlvCopyToClipboard(marker))
        return false;
    CPlvRange* range = marker->_GetRange();
    if ((range->_GetSelectionMode() & kBlockSelection) != 0)
        range->_CancelSelection();
    return true;
}
