/*
 * Gives callout topics the balloon shape that belongs to the command id. CatalogueOf serves both
 * the menu state and the execution, and _ShapeCallout decides for each target topic whether there
 * is anything to change. A topic that is passed over or refuses does not stop the rest, and the
 * result tells whether at least one changed.
 */
#include "commands/edit/relations/ACalloutShapeChange.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The topic property of the shape catalogue, and the balloon shapes.
constexpr uint32_t kRectangleBalloon = 7;
constexpr uint32_t kRoundedBalloon = 8;
constexpr uint32_t kEllipseBalloon = 9;
constexpr uint32_t kCalloutKind = 2;

uint32_t CatalogueOf(uint32_t id)
{
    // Ids other than 34235 and 34236 fall to the ellipse, so 34237 has no case of its own and an
    // unknown id is not refused.
    switch (id) {
        case 34235: return kRoundedBalloon;
        case 34236: return kRectangleBalloon;
        default: return kEllipseBalloon;
    }
}

}  // namespace

bool ACalloutShapeChange::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    if (marker == nullptr)
        return true;
    CPlvRange* range = marker->_GetRange();
    CPlvNeuron* caret = range->_GetNeuron();
    // Only a caret topic of another kind with nothing selected disables the command; selected
    // objects enable it whatever their kind.
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(range->_GetSelCount() < 1 && caret != nullptr && caret->_GetKindNeuron() != kCalloutKind ? 0
                                                                                                                  : 1);
    CPlvTopicInfoObserver* observer = marker->_GetTopicInfoObserver();
    const CKwzParameterSet current(observer != nullptr ? observer->_GetProperties() : nullptr, true);
    if (state->IsFlag(AXON_QUERY_SELECT) && !current.IsEmpty())
        state->SetSelect(current.GetUInt(PLVTOPIC_ITEM_CATALOG) == CatalogueOf(ctx->uID) ? 1 : 0);
    return true;
}

uint32_t ACalloutShapeChange::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool ACalloutShapeChange::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    const uint32_t catalogue = CatalogueOf(GetID());
    set.SetUInt(PLVTOPIC_ITEM_CATALOG, KWZ_PARAM_ULONG, catalogue);
    CPlvRange* range = marker->_GetRange();
    const uint32_t kind = PlvGetSelKind(range);
    if (kind != PLV_SELKIND_NONE && kind != PLV_SELKIND_TOPIC)
        return false;
    bool changed = false;
    // The call stands left of the ||, so it runs for every topic even after one has changed. With
    // 34235 (catalogue 8) and callouts at 7, 8 and 9, the first and third are set and, if either
    // accepts, the result is true.
    for (CPlvNeuron* topic : PlvGetTargetTopics(range))
        changed = _ShapeCallout(marker, topic, set, catalogue) || changed;
    return changed;
}

bool ACalloutShapeChange::_ShapeCallout(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set,
                                        uint32_t catalogue)
{
    // A topic that already has the catalogue counts as unchanged and gets no property call.
    return topic->_GetKindNeuron() == kCalloutKind && topic->_GetNeuronCatalog() != catalogue &&
           marker->_SetCtrlProperty(true, topic, set.GetInterface()) &&
           marker->_SetCtrlProperty(false, topic, set.GetInterface());
}
