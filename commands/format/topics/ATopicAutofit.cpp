/*
 * Clears the sized-by-hand mark by a round trip through the command's parameter set: a topic's
 * properties are read into it, the mark becomes 0, and the set is written back through the
 * controller. The state query takes the mark from the observer's common properties, while
 * execution asks each target topic itself. Both start from the controller of the current context
 * or marker.
 */
#include "commands/format/topics/ATopicAutofit.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/info/CPlvTopicInfoCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

bool ATopicAutofit::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    CPlvTopicInfoObserver* observer = marker != nullptr ? marker->_GetTopicInfoObserver() : nullptr;
    const CKwzParameterSet common(observer != nullptr ? observer->_GetProperties() : nullptr, true);
    // The mark decides only when it is present: 1 enables and 0 disables. Without a controller, an
    // observer or the item, the command stays enabled.
    const bool told = !common.IsEmpty() && common.ItemExist(PLVTOPIC_ITEM_USER_LAYOUT);
    state->SetEnable(told ? common.GetInt(PLVTOPIC_ITEM_USER_LAYOUT) : 1);
    return true;
}

uint32_t ATopicAutofit::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool ATopicAutofit::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    CPlvRange* range = marker->_GetRange();
    const uint32_t kind = PlvGetSelKind(range);
    if (kind == PLV_SELKIND_NONE && range->_GetNeuron() == nullptr)
        return false;
    if (kind != PLV_SELKIND_NONE && kind != PLV_SELKIND_TOPIC)
        return true;
    for (CPlvNeuron* topic : PlvGetTargetTopics(range))
        if (topic->_GetUserDefinedLayout() && !_Autofit(marker, topic, set))
            return false;
    return true;
}

bool ATopicAutofit::_Autofit(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set)
{
    // The read has to come first: it loads this topic's values into the set, and could overwrite a
    // mark cleared earlier.
    if (!marker->_GetCtrlProperty(topic, set.GetInterface()))
        return false;
    // The numbering shape read back would become a shape of the topic's own, which its
    // undo does not take back; autofit has no business with numbering.
    set.RemoveItem(PLVSET_NUMBERING);
    set.SetUInt(PLVTOPIC_ITEM_USER_LAYOUT, KWZ_PARAM_UINT8, 0);
    return marker->_SetCtrlProperty(false, topic, set.GetInterface());
}
