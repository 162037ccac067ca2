/*
 * Collects a topic's icon markers and compares the signs they show. Signs are plain GUIDs,
 * compared byte by byte, and their groups are looked up in the sign manager at each call, so
 * nothing is cached here. A null manager or a sign without a group makes both group tests answer
 * false.
 */
#include "commands/edit/PlvIconMarkers.h"

#include <cstring>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

std::vector<CPlvSomaComponent*> PlvIconMarkersOf(CPlvNeuron* topic)
{
    std::vector<CPlvSomaComponent*> markers;
    if (topic == nullptr)
        return markers;
    // Only a cursor of 0 ends the walk; a null item is skipped.
    for (int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_ICONMARKER); cursor != 0;)
        if (CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, PLVCTRLID_ICONMARKER))
            markers.push_back(item);
    return markers;
}

_GUID PlvSignOf(CPlvSomaComponent* marker)
{
    auto* icon = dynamic_cast<CPlvIconMarker*>(marker);
    return icon != nullptr ? icon->_GetSignGUID() : _GUID{};
}

bool PlvSameGUID(const _GUID& a, const _GUID& b)
{
    return std::memcmp(&a, &b, sizeof(_GUID)) == 0;
}

bool PlvIsNullGUID(const _GUID& guid)
{
    return PlvSameGUID(guid, _GUID{});
}

// Two equal signs still answer false when the manager knows no group for them.
bool PlvSameSignGroup(IPlvSignManager* signs, const _GUID& a, const _GUID& b)
{
    IPlvSignGroup* first = signs != nullptr ? signs->FindGroup(a) : nullptr;
    IPlvSignGroup* second = signs != nullptr ? signs->FindGroup(b) : nullptr;
    return first != nullptr && second != nullptr && PlvSameGUID(*first->GetGUID(), *second->GetGUID());
}

// The group type bit (the sign manager keeps such a group sorted) is what makes it
// exclusive for the icon marker commands.
bool PlvIsExclusiveGroup(IPlvSignManager* signs, const _GUID& sign)
{
    IPlvSignGroup* group = signs != nullptr ? signs->FindGroup(sign) : nullptr;
    return group != nullptr && (group->GetType() & PLVSIGN_TYPE_ORDERED) != 0;
}
