/*
 * Flips a stored value with inverted meaning: 0 includes the fonts and shows the command as
 * selected, while the topic capture leaves them out for a nonzero value.
 */
#include "commands/edit/painter/AFormatIncludeFont.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"

bool AFormatIncludeFont::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (PlvGetAxonMarker(ctx) != nullptr && state->IsFlag(AXON_QUERY_SELECT))
        state->SetSelect(PlvGetAxonDataStore()->PlvGetStoredValue(PLVAXON_FORMAT_INCLUDE_FONT) == 0 ? 1 : 0);
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(1);
    return true;
}

bool AFormatIncludeFont::OnExecute(CKwzParameterSet&)
{
    CPlvAxonDataStore& store = *PlvGetAxonDataStore();
    const int32_t leftOut = store.PlvGetStoredValue(PLVAXON_FORMAT_INCLUDE_FONT);
    // Only 1 turns into 0; any other value turns into 1.
    store.PlvSetStoredValue(PLVAXON_FORMAT_INCLUDE_FONT, leftOut == 1 ? 0 : 1);
    return true;
}
