#include "commands/format/levels/ACollapseExpandTopic.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/format/levels/PlvCollapse.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

uint32_t ACollapseExpandTopic::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool ACollapseExpandTopic::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr || set.IsEmpty() || range->_GetSelCount() >= 2)
        return false;
    CPlvNeuron* topic = range->_GetNeuron();
    CKwzParameterSet current(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (topic == nullptr || current.IsEmpty() || !marker->_GetCtrlProperty(topic, current.GetInterface()))
        return false;
    // Only the collapsed item is applied: the topic's other properties written back as
    // read would change its saved form in ways one undo does not give back.
    const bool collapsed = current.ItemExist(PLVTOPIC_ITEM_COLLAPSED) && current.GetUInt(PLVTOPIC_ITEM_COLLAPSED) != 0;
    set.SetUInt(PLVTOPIC_ITEM_COLLAPSED, KWZ_PARAM_UINT8, collapsed ? 0 : 1);
    return marker->_SetCtrlProperty(true, topic, set.GetInterface()) &&
           marker->_SetCtrlProperty(false, topic, set.GetInterface());
}
