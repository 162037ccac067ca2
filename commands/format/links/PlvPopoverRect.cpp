/*
 * Measures the caret topic or one of its items through the controller and packs the four edges and
 * the growth direction into a nested set. Both public functions share StoreRect, which runs only
 * once a rectangle has been measured.
 */
#include "commands/format/links/PlvPopoverRect.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "foundation/CKwzRect.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool StoreRect(CKwzParameterSet& set, uint32_t item, const tagRECT& rect, const CPlvNeuron* topic)
{
    CKwzParameterSet placement(KwzCreateParameterSet(PLVSET_PLACEMENT), false);
    if (placement.IsEmpty())
        return false;
    placement.SetUInt(PLVPOPOVER_ITEM_TOP, KWZ_PARAM_ULONG, static_cast<uint32_t>(rect.top));
    // A negative edge wraps in the cast, so -5 is passed as 4294967291 and has to be read back as
    // a signed value.
    placement.SetUInt(PLVPOPOVER_ITEM_LEFT, KWZ_PARAM_ULONG, static_cast<uint32_t>(rect.left));
    placement.SetUInt(PLVPOPOVER_ITEM_RIGHT, KWZ_PARAM_ULONG, static_cast<uint32_t>(rect.right));
    placement.SetUInt(PLVPOPOVER_ITEM_BOTTOM, KWZ_PARAM_ULONG, static_cast<uint32_t>(rect.bottom));
    placement.SetUInt(PLVPOPOVER_ITEM_GROWTH, KWZ_PARAM_ULONG, topic->_GetEffectiveGrowthDir(true));
    // The nested set is attached last, so a failure to create it leaves the caller's set as it
    // was.
    return set.SetItemSet(item, placement);
}

CPlvNeuron* CaretTopic(CPlvMarker* marker)
{
    return marker != nullptr ? marker->_GetRange()->_GetNeuron() : nullptr;
}

}  // namespace

bool PlvSetSomaRect(CKwzParameterSet& set, uint32_t item, IPlvMarkerCore* marker, uint32_t ctrlID)
{
    CPlvMarker* controller = PlvGetController(marker);
    CPlvNeuron* topic = CaretTopic(controller);
    CPlvCtrl* found = PlvGetTopicSoma(topic, ctrlID);
    tagRECT rect{};
    // The order of the tests matters: an item must be found before it is measured, and measured
    // before its rectangle is stored.
    return found != nullptr && controller->_GetSomaRect(found, &rect) && StoreRect(set, item, rect, topic);
}

bool PlvSetNeuronRect(CKwzParameterSet& set, uint32_t item, IPlvMarkerCore* marker)
{
    CPlvMarker* controller = PlvGetController(marker);
    CPlvNeuron* topic = CaretTopic(controller);
    tagRECT rect{};
    return topic != nullptr && controller->_GetTopicRect(topic, &rect) && StoreRect(set, item, rect, topic);
}
