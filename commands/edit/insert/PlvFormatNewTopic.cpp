#include "commands/edit/insert/PlvFormatNewTopic.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/edit/painter/PlvFormatPainter.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The face code and face name of the two script slots.
constexpr uint32_t kFaceItems[] = {PLV_CSP_FACETYPE, PLV_CSP_FACENAME, PLV_CSP_FACETYPE + 1, PLV_CSP_FACENAME + 1};

// A new format set holding the format of the range's caret topic, kept in the store.
CKwzParameterSet CopyKept(CPlvAxonDataStore& store, IPlvMarker* marker)
{
    CKwzParameterSet format(KwzCreateParameterSet(PLVSET_FORMAT), false);
    if (format.IsEmpty() || !PlvFormatCopy(store, marker, format) || !store.PlvStoreSet(PLVSET_FORMAT, format))
        return CKwzParameterSet();
    return format;
}

void CaretOn(CPlvRange* range, CPlvNeuron* topic)
{
    range->_SetNeuronSelect(false, topic, false);
}

// The items of the source's character format written over the target's.
void CopyFaces(const CKwzParameterSet& source, CKwzParameterSet& target)
{
    CKwzParam value;
    for (uint32_t item : kFaceItems)
        if (source.GetItemValue(item, value))
            target.SetItemValue(item, value);
}

// The sibling next to the topic in the direction when it is an ordinary topic.
CPlvNeuron* OrdinarySibling(const CPlvNeuron* topic, bool forward)
{
    CPlvNeuron* sibling = forward ? topic->_GetSiblingNextNeuron() : topic->_GetSiblingPrevNeuron();
    return sibling != nullptr && sibling->_GetKindNeuron() == PLVNEURON_KIND_TOPIC ? sibling : nullptr;
}

// The neighbour whose format the topic takes, as the controller's near search in the
// preferred direction, then the other, decides it: a sibling when one is found first,
// else none. The search runs through other branches only when that can change the
// answer: when the preferred side has no sibling but the other side has one.
CPlvNeuron* FormatNeighbour(CPlvMarker* marker, CPlvNeuron* topic, bool forward)
{
    if (CPlvNeuron* first = OrdinarySibling(topic, forward))
        return first;
    CPlvNeuron* other = OrdinarySibling(topic, !forward);
    if (other == nullptr)
        return nullptr;
    return marker->_GetNearTopic(topic, forward) == nullptr ? other : nullptr;
}

}  // namespace

bool PlvFormatNewTopic(CPlvAxonDataStore& store, CPlvNeuron* topic, IPlvMarker* marker, CPlvRange* range,
                       int preference)
{
    return PlvCopyParentFaces(store, topic, marker, range) &&
           PlvCopyNeighbourFormat(store, topic, marker, range, preference);
}

bool PlvCopyParentFaces(CPlvAxonDataStore& store, CPlvNeuron* topic, IPlvMarker* marker, CPlvRange* range)
{
    if (topic == nullptr || range == nullptr)
        return false;
    CKwzParameterSet own = CopyKept(store, marker);
    if (own.IsEmpty())
        return false;
    CPlvNeuron* parent = topic->_GetParentNeuron();
    CKwzParameterSet parents;
    if (parent != nullptr) {
        CaretOn(range, parent);
        parents = CopyKept(store, marker);
        CaretOn(range, topic);
    }
    CKwzParameterSet ownChars;
    CKwzParameterSet parentChars;
    if (parents.IsEmpty() || !own.GetItemSet(PLVFORMAT_ITEM_CHAR, ownChars) ||
        !parents.GetItemSet(PLVFORMAT_ITEM_CHAR, parentChars))
        return false;
    CopyFaces(parentChars, ownChars);
    return PlvFormatPaste(store, marker, own);
}

bool PlvCopyNeighbourFormat(CPlvAxonDataStore& store, CPlvNeuron* topic, IPlvMarker* marker, CPlvRange* range,
                            int preference)
{
    CPlvMarker* controller = PlvGetController(marker);
    if (topic == nullptr || controller == nullptr || range == nullptr)
        return false;
    CPlvNeuron* neighbour = FormatNeighbour(controller, topic, preference == PLVNEWTOPIC_NEXT_FIRST);
    if (neighbour == nullptr)
        return true;
    CaretOn(range, neighbour);
    CKwzParameterSet format = CopyKept(store, marker);
    CaretOn(range, topic);
    return !format.IsEmpty() && PlvFormatPaste(store, marker, format);
}
