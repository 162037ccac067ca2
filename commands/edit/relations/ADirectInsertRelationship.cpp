/*
 * Links two selected topics through two insert calls on the controller that share one parameter
 * set. The set carries the end topic, the shape and the z-order, while the start topic is conveyed
 * by the selection, which is moved to it just before the inserts.
 */
#include "commands/edit/relations/ADirectInsertRelationship.h"

#include "commands/core/PlvAxonContext.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kBezier = 0;
// Drawn relationships lie in front of the topics.
constexpr uint32_t kInFront = 2;

}  // namespace

bool ADirectInsertRelationship::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (PlvGetSelKind(range) != PLV_SELKIND_TOPIC || range->_GetSelCount() != 2)
        return false;
    // The order of selection gives the direction: index 0 is the start, index 1 the end. Both are
    // read here because the selection is changed further down.
    CPlvNeuron* from = range->_GetSelectedNeuron(0);
    CPlvNeuron* to = range->_GetSelectedNeuron(1);
    CKwzParameterSet relationship(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    if (from == nullptr || to == nullptr || relationship.IsEmpty())
        return false;
    relationship.SetGUID(PLVRELATIONSHIP_ITEM_END, to->_GetInstUUID());
    relationship.SetUInt(PLVRELATIONSHIP_ITEM_CATALOG, KWZ_PARAM_UINT8, kBezier);
    relationship.SetUInt(PLVRELATIONSHIP_ITEM_ZORDER, KWZ_PARAM_UINT8, kInFront);
    range->_SetNeuronSelect(false, from, false);
    // The second call runs only when the first succeeds, and both must succeed for the command to
    // do so.
    return marker->_InsertSoma(1, PLVCTRLID_RELATIONSHIP, relationship.GetInterface(), 0) &&
           marker->_InsertSoma(0, PLVCTRLID_RELATIONSHIP, relationship.GetInterface(), 0);
}
