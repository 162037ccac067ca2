/*
 * Captures the selection's format and starts the painter mode with it. The data store is the link
 * to the paste command: the run's set is stored there before the mode starts, so the first click
 * already finds a format. The order is fixed: end the old mode, clear the store, capture, leave
 * text editing, start the mode.
 */
#include "commands/edit/painter/AFormatCopy.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/edit/painter/PlvFormatPainter.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Two or more selected objects qualify only in topic editing: one selected boundary outside it can
// be copied, two cannot.
bool CanCopy(const CPlvRange* range)
{
    const uint32_t kind = PlvGetSelKind(range);
    const bool topicEditing = range->_GetEditMode() == PLV_EDITMODE_TOPIC;
    if (range->_GetSelCount() >= 2)
        return topicEditing;
    return topicEditing || kind == PLV_SELKIND_BOUNDARY || kind == PLV_SELKIND_RELATIONSHIP;
}

// Keeps a copy of the captured format, marked to stay after each application.
bool KeepFormat(CPlvAxonDataStore& store, const CKwzParameterSet& set)
{
    if (!store.PlvStoreSet(PLVSET_FORMAT, set))
        return false;
    // The flag goes onto the stored set, not the run's own, so it can be written only after
    // storing has succeeded.
    CKwzParameterSet(store.PlvGetStoredSet(PLVSET_FORMAT), true)
        .SetUInt(PLVFORMAT_ITEM_KEEP_PAINTING, KWZ_PARAM_UINT8, 1);
    return true;
}

}  // namespace

bool AFormatCopy::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    bool enable = marker != nullptr && CanCopy(marker->_GetRange());
    if (marker == nullptr || marker->_GetView() == nullptr)
        enable = false;
    else if (state->IsFlag(AXON_QUERY_SELECT))
        state->SetSelect(PlvIsPointerMode(marker, PLVMODE_KIND_FORMAT_PAINTER) ? 1 : 0);
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(enable ? 1 : 0);
    return true;
}

uint32_t AFormatCopy::OnGetSetID()
{
    return PLVSET_FORMAT;
}

bool AFormatCopy::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || marker->_GetView() == nullptr)
        return false;
    // The running mode's end forgets the stored format: it goes before the new one is kept.
    PlvEndPointerMode(marker);
    CPlvAxonDataStore& store = *PlvGetAxonDataStore();
    store.PlvRemoveStoredSet(PLVSET_FORMAT);
    // The former format is already gone at this point, so a failed capture leaves nothing stored
    // to paste.
    if (!PlvFormatCopy(store, marker, set) || !KeepFormat(store, set))
        return false;
    // This asks the engine, not the marker whose mode was ended above. On a refusal here the new
    // format stays in the store.
    if (PlvIsAnyPointerModeOn(_GetEngine()))
        return false;
    CPlvRange* range = marker->_GetRange();
    // Text editing ends only after the capture, because the character and paragraph formats are
    // read where the caret stands.
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT)
        range->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    if (!PlvBeginPointerMode(marker, PLVMODE_KIND_FORMAT_PAINTER, PLVMODE_ARGUMENT_MANY))
        return false;
    PlvShowPointerHint(marker, PLV_ONSCREEN_FORMAT_PAINTER);
    return true;
}
