/*
 * Pastes through the same routines as the ordinary paste, with the callout mode carried in the
 * flags that open the session. Execution opens the session, sorts the content by kind, asks the
 * targets, records the selection and then calls the routine for text, an item or topics. The menu
 * state and the execution each check the edit mode for themselves.
 */
#include "commands/edit/clipboard/AClipboardPasteCallout.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "commands/edit/clipboard/PlvSpecialPaste.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"

namespace {

constexpr PlvPasteShapes kShapes[3] = {{false, -1}, {true, -1}, {false, -1}};
// The mode is a number shifted into its own field of the flag word, next to the classify bit, so
// the session carries both in one value.
constexpr uint32_t kCalloutFlags = PLVPASTE_CLASSIFY | (PLVPASTE_MODE_CALLOUT << PLVPASTE_MODE_SHIFT);

}  // namespace

bool AClipboardPasteCallout::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    // With two or more objects selected the state is not written, so it keeps whatever value it
    // came with.
    if (range == nullptr || range->_GetSelCount() >= 2 || !state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    IPlvClipboard* clipboard = marker->_GetEngine() != nullptr ? marker->_GetEngine()->GetClipboard() : nullptr;
    const bool filled = clipboard != nullptr && !clipboard->IsEmpty();
    const bool onCentral = range->_GetNeuron() == marker->_GetHeadNeuron();
    state->SetEnable(filled && !onCentral && range->_GetEditMode() != PLV_EDITMODE_NONE ? 1 : 0);
    return true;
}

uint32_t AClipboardPasteCallout::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AClipboardPasteCallout::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    PlvPasteSession session;
    // The edit mode is tested before the session begins, so a refusal here has not touched the
    // clipboard's data.
    if (marker == nullptr || marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_NONE ||
        !PlvBeginSpecialPaste(marker, kShapes, false, kCalloutFlags, session))
        return false;
    const int kind = PlvSpecialContentKind(session.source);
    // Text goes into a new callout topic of each target. Every target is asked before the
    // selection is recorded: a refusal leaves no step.
    const bool text = kind == PLVCLIP_NOTHING || kind == PLVCLIP_TEXT;
    if (!PlvPasteFitsTargets(marker, session.source, session.flags, text) || !marker->_RecordSelection())
        return false;
    CPlvAxonDataStore& store = *PlvGetAxonDataStore();
    bool pasted = false;
    switch (kind) {
        case PLVCLIP_NOTHING:
        // The last argument is false here, where the ordinary paste into a topic's text passes
        // true.
        case PLVCLIP_TEXT: pasted = PlvPasteIntoTopicText(store, marker, session.source, session.flags, false); break;
        // No separate subtopic is requested for the item, whatever its kind, unlike in the
        // ordinary paste.
        case PLVCLIP_ITEM: pasted = PlvPasteSoma(store, marker, session.source, session.flags, false); break;
        case PLVCLIP_TOPICS: pasted = PlvPasteTopics(store, marker, session.source, session.flags); break;
        default: break;
    }
    // The text steps are committed only when something was pasted; a failed paste returns without
    // it.
    if (pasted)
        PlvCommitTextSteps(marker);
    return pasted;
}
