/*
 * Makes the callout topic first and the connection second, because the connection stores the new
 * topic's GUID. Both steps act on the marker's current selection, which is therefore moved to the
 * central topic and then to the item's topic.
 */
#include "commands/edit/relations/PlvCalloutTopic.h"

#include "commands/core/PlvAxonContext.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

CPlvNeuron* NewCalloutOfCentral(CPlvMarker* marker, IKwzParameterSet* topicSet)
{
    CPlvRange* range = marker->_GetRange();
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT)
        range->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    if (!range->_SetNeuronSelect(false, marker->_GetHeadNeuron(), false) ||
        !marker->_InsertTopic(0, PLV_INSERTTOPIC_CALLOUT, topicSet))
        return nullptr;
    // The insertion returns no topic, so the new one is read back as the caret topic.
    return range->_GetNeuron();
}

}  // namespace

CPlvNeuron* PlvInsertCalloutTopic(CPlvMarker* marker, uint32_t selKind, IPlvSoma* item, IKwzParameterSet* topicSet)
{
    const bool relationship = selKind == PLV_SELKIND_RELATIONSHIP;
    auto* soma = dynamic_cast<CPlvSoma*>(item);
    CPlvNeuron* owner = soma != nullptr ? soma->_GetParentNeuron() : nullptr;
    CKwzParameterSet connection(KwzCreateParameterSet(PLVSET_CALLOUT), false);
    // Kind, owner and connection set are checked before the topic is inserted, so a refusal here
    // leaves the map unchanged.
    if ((!relationship && selKind != PLV_SELKIND_BOUNDARY) || owner == nullptr || connection.IsEmpty())
        return nullptr;
    CPlvNeuron* callout = NewCalloutOfCentral(marker, topicSet);
    if (callout == nullptr)
        return nullptr;
    connection.SetGUID(PLVCALLOUT_ITEM_NEURON, callout->_GetInstUUID());
    // A relationship is named by its topic's GUID and its own instance id; a boundary gets a zero
    // GUID and id 0.
    connection.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, relationship ? owner->_GetInstUUID() : _GUID{});
    connection.SetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA, KWZ_PARAM_ULONG, relationship ? soma->GetInstID() : 0);
    if (!marker->_GetRange()->_SetNeuronSelect(false, owner, false) ||
        !marker->_InsertSoma(0, PLVCTRLID_CALLOUT, connection.GetInterface(), 1))
        return nullptr;
    return callout;
}
