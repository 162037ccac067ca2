/*
 * Adds callouts to whatever is selected, one for each target. For topics the insertion is a single
 * step at the topic. For boundaries and relationships it takes two: a callout topic is inserted at
 * the head topic, then a callout item on the owning topic ties it to the selected object.
 * Selections are worked through a child marker, so the controller's own range can still be read
 * while the child's caret moves. The first refusal ends the run, and callouts made before it stay.
 */
#include "commands/edit/AInsertCallout.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/PlvShowItems.h"
#include "commands/edit/PlvTopicInsertion.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/format/CPlvFormatter.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The callout connection's set.
constexpr uint32_t kConnectionSet = 550;

}  // namespace

IKwzAxon* AInsertCallout::_GetInstance()
{
    static AInsertCallout axon;
    return &axon;
}

bool AInsertCallout::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    // Without a range, or for a query other than the enable state, the state is left untouched.
    CPlvRange* range = PlvGetAxonRange(ctx);
    if (range == nullptr || !state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    // With fewer than two objects selected the caret topic decides. A selected relationship is
    // excepted, so the button stays enabled for it even when the caret topic is the central one.
    const bool centralAlone = PlvGetSelKind(range) != PLV_SELKIND_RELATIONSHIP && range->_GetSelCount() < 2 &&
                              PlvIsCentralTopic(range->_GetNeuron());
    state->SetEnable(centralAlone ? 0 : 1);
    return true;
}

uint32_t AInsertCallout::OnGetSetID()
{
    return PLV_TOPICINFO_SET;
}

bool AInsertCallout::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    PlvShowHiddenItems(_GetSheet(), PLVSHOWHIDE_CALLOUTS);
    CPlvRange* range = marker->_GetRange();
    switch (PlvGetSelKind(range)) {
        case PLV_SELKIND_NONE:
            // No caret topic means nothing to do, which counts as success.
            return range->_GetNeuron() == nullptr ||
                   PlvInsertTopicTested(marker, PLV_INSERTTOPIC_CALLOUT, set.GetInterface());
        case PLV_SELKIND_TOPIC: return _InsertOnTopics(marker, set);
        case PLV_SELKIND_BOUNDARY: return _InsertOnItems(marker, set, false);
        case PLV_SELKIND_RELATIONSHIP: return _InsertOnItems(marker, set, true);
        default: return true;
    }
}

bool AInsertCallout::_InsertOnTopics(CPlvMarker* marker, CKwzParameterSet& set)
{
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    for (CPlvNeuron* topic : PlvGetTargetTopics(marker->_GetRange())) {
        // The central topic is passed over without failing the run, so a selection of it and two
        // others gets two callouts.
        if (PlvIsCentralTopic(topic))
            continue;
        child._GetRange()->_SetNeuronSelect(false, topic, false);
        if (!PlvInsertTopicTested(child._GetMarker(), PLV_INSERTTOPIC_CALLOUT, set.GetInterface()))
            return false;
    }
    return true;
}

bool AInsertCallout::_InsertOnItems(CPlvMarker* marker, CKwzParameterSet& set, bool relationships)
{
    CPlvChildMarker child(marker);
    CKwzParameterSet connection(KwzCreateParameterSet(kConnectionSet), false);
    if (!child || connection.IsEmpty())
        return false;
    CPlvRange* range = marker->_GetRange();
    const int32_t count = range->_GetSelCount();
    CPlvNeuron* callout = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        callout = _ConnectCallout(child._GetMarker(), set, connection, range->_GetSelectedSoma(i), relationships);
        if (callout == nullptr)
            return false;
    }
    // Only a single new callout takes over the selection. With two or more objects the loop leaves
    // just the last callout in the variable, and the selection is not touched here.
    if (count == 1 && callout != nullptr) {
        range->_CancelSelection();
        range->_SetNeuronSelect(false, callout, true);
    }
    return true;
}

CPlvNeuron* AInsertCallout::_ConnectCallout(CPlvMarker* child, CKwzParameterSet& set, CKwzParameterSet& connection,
                                            IPlvSoma* item, bool relationship)
{
    auto* soma = dynamic_cast<CPlvSoma*>(item);
    CPlvNeuron* owner = soma != nullptr ? soma->_GetParentNeuron() : nullptr;
    CPlvRange* range = child->_GetRange();
    // The child's caret goes to the head topic because the insertion works from the caret.
    if (owner == nullptr || !range->_SetNeuronSelect(false, child->_GetHeadNeuron(), false) ||
        !child->_InsertTopic(0, PLV_INSERTTOPIC_CALLOUT, set.GetInterface()))
        return nullptr;
    // After the insertion the caret topic is taken to be the new callout. It has to be fetched
    // before the caret moves to the owner below.
    CPlvNeuron* callout = range->_GetNeuron();
    if (callout == nullptr)
        return nullptr;
    connection.SetGUID(PLVCALLOUT_ITEM_NEURON, callout->_GetInstUUID());
    // A relationship is named by its owner's GUID and its own instance id; a boundary gets the
    // null GUID and 0. The connection set is reused for each object, so both items are written
    // every time.
    connection.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, relationship ? owner->_GetInstUUID() : _GUID{});
    connection.SetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA, KWZ_PARAM_ULONG, relationship ? soma->GetInstID() : 0);
    if (!range->_SetNeuronSelect(false, owner, false) ||
        !child->_InsertSoma(0, PLVCTRLID_CALLOUT, connection.GetInterface(), 1))
        return nullptr;
    return callout;
}
