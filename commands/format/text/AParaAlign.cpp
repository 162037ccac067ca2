/*
 * Maps a command id to an alignment number that serves both the menu's check mark and the write.
 * Execution brings the caller's items and the handler's current paragraph properties together in
 * one set, looks at the alignment found there, and hands the set to the handler only when the
 * alignment differs from the wanted one.
 */
#include "commands/format/text/AParaAlign.h"

#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The alignment of the command's id: 0 justify, 1 left, 2 right, 3 centre.
uint32_t Alignment(uint32_t id)
{
    switch (id) {
        case PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT: return 1;
        case PLVAXON_ALIGNMENT_ALIGN_TEXT_RIGHT: return 2;
        case PLVAXON_ALIGNMENT_ALIGN_TEXT_CENTER: return 3;
        // Justify has no case of its own: it gets its 0 here, as does an id outside the three
        // above.
        default: return 0;
    }
}

}  // namespace

bool AParaAlign::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(1);
    if (state->IsFlag(AXON_QUERY_SELECT)) {
        IPlvMarker* marker = PlvAsMarker(PlvGetAxonMarker(ctx));
        IPlvParaShapeHandler* handler = marker != nullptr ? marker->_GetParaShapeHandler() : nullptr;
        const CKwzParameterSet current(handler != nullptr ? handler->_GetProperties() : nullptr, true);
        // Justify is the value 0, so the item's presence is tested separately; an absent item must
        // not tick the justify entry.
        const bool chosen = !current.IsEmpty() && current.ItemExist(PLV_PSP_ALIGNTYPE) &&
                            current.GetUInt(PLV_PSP_ALIGNTYPE) == Alignment(ctx->uID);
        state->SetSelect(chosen ? 1 : 0);
    }
    return true;
}

uint32_t AParaAlign::OnGetSetID()
{
    return PLVSET_PARA_SHAPE;
}

bool AParaAlign::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    IPlvParaShapeHandler* handler = marker != nullptr ? marker->_GetParaShapeHandler() : nullptr;
    CKwzParameterSet working = set.IsEmpty() ? CKwzParameterSet(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false) : set;
    if (handler == nullptr || working.IsEmpty())
        return false;
    // The current properties join the set before the comparison, so that it can see an alignment
    // the caller's set did not hold.
    if (IKwzParameterSet* current = handler->_GetProperties())
        working.Merge(CKwzParameterSet(current, true));
    const uint32_t alignment = Alignment(GetID());
    // With left wanted (1), a 1 found here ends the command without a write, while a 0 goes on and
    // is replaced by 1.
    if (working.ItemExist(PLV_PSP_ALIGNTYPE) && working.GetUInt(PLV_PSP_ALIGNTYPE) == alignment)
        return true;
    working.SetUInt(PLV_PSP_ALIGNTYPE, KWZ_PARAM_UINT8, alignment);
    return handler->_SetProperties(working.GetInterface());
}
