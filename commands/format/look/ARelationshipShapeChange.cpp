/*
 * Derives a line shape number from the command id, writes it to the selected relationships and
 * reads the first one's shape back for the menu. Execution accepts only a relationship selection
 * and records it before the first change. One working set serves the whole selection, so each
 * relationship is given the same shape.
 */
#include "commands/format/look/ARelationshipShapeChange.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kLineShape = 0x4001;

uint32_t ShapeOf(uint32_t id)
{
    // The shape is the id's offset in the range: with 34129 as the first id, 34131 gives 2.
    return id - PLVAXON_RELATIONSHIP_SHAPE_FIRST;
}

bool ApplyTo(CPlvMarker* marker, CPlvCtrl* ctrl, IKwzParameterSet* set)
{
    // The control's kind is checked before anything is written. The set is then written with true
    // and again with false, and a refusal of the first skips the second.
    return ctrl != nullptr && ctrl->_GetCtrlID() == PLVCTRLID_RELATIONSHIP &&
           marker->_SetCtrlProperty(true, ctrl, set) && marker->_SetCtrlProperty(false, ctrl, set);
}

}  // namespace

bool ARelationshipShapeChange::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    // Without a range the answer is still true, and the state is left as it came.
    if (range == nullptr)
        return true;
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(PlvGetSelKind(range) == PLV_SELKIND_RELATIONSHIP ? 1 : 0);
    CPlvCtrl* first = PlvGetSomaCtrl(range->_GetSelectedSoma(0));
    CKwzParameterSet current(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    // When there is no first control or its properties cannot be read, the select state is not
    // touched at all, rather than being cleared.
    if (first != nullptr && state->IsFlag(AXON_QUERY_SELECT) && marker->_GetCtrlProperty(first, current.GetInterface()))
        state->SetSelect(current.ItemExist(kLineShape) && current.GetUInt(kLineShape) == ShapeOf(ctx->uID) ? 1 : 0);
    return true;
}

uint32_t ARelationshipShapeChange::OnGetSetID()
{
    return PLVSET_RELATIONSHIP;
}

bool ARelationshipShapeChange::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    // Undo and redo put the caret in the relationship's topic: the step keeps the
    // selected relationships to give them back.
    if (range == nullptr || PlvGetSelKind(range) != PLV_SELKIND_RELATIONSHIP || !marker->_RecordSelection())
        return false;
    CKwzParameterSet working =
        set.IsEmpty() ? CKwzParameterSet(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false) : set;
    working.SetUInt(kLineShape, KWZ_PARAM_ULONG, ShapeOf(GetID()));
    const int32_t count = range->_GetSelCount();
    // Here a missing item is a failure, because ApplyTo refuses a null control. The loop for
    // larger selections differs: it passes over a null item and goes on.
    if (count <= 1)
        return ApplyTo(marker, PlvGetSomaCtrl(range->_GetSelectedSoma(0)), working.GetInterface());
    for (int32_t index = 0; index < count; ++index) {
        IPlvSoma* item = range->_GetSelectedSoma(index);
        if (item != nullptr && !ApplyTo(marker, PlvGetSomaCtrl(item), working.GetInterface()))
            return false;
    }
    return true;
}
