/*
 * Gives the marker commands their common view of icon markers, signs and sign groups. Signs are
 * compared as GUIDs, and group questions go through the sign manager's FindGroup, with a missing
 * manager or group answered as false. The completion functions translate between rates and
 * built-in signs.
 */
#include "commands/edit/markers/PlvIconMarkers.h"

#include <array>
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
    // _GetNextSoma moves the cursor on, and 0 ends the walk. A null item is skipped without ending
    // it.
    for (int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_ICONMARKER); cursor != 0;)
        if (CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, PLVCTRLID_ICONMARKER))
            markers.push_back(item);
    return markers;
}

// A null pointer or a component of another type gives the null GUID, so callers need no check of
// their own.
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

// Two signs that both lack a group are not counted as sharing one.
bool PlvSameSignGroup(IPlvSignManager* signs, const _GUID& a, const _GUID& b)
{
    IPlvSignGroup* first = signs != nullptr ? signs->FindGroup(a) : nullptr;
    IPlvSignGroup* second = signs != nullptr ? signs->FindGroup(b) : nullptr;
    return first != nullptr && second != nullptr && PlvSameGUID(*first->GetGUID(), *second->GetGUID());
}

bool PlvSignInGroup(IPlvSignManager* signs, const _GUID& sign, const _GUID& group)
{
    IPlvSignGroup* holder = signs != nullptr ? signs->FindGroup(sign) : nullptr;
    return holder != nullptr && PlvSameGUID(*holder->GetGUID(), group);
}

// The group type bit (the sign manager keeps such a group sorted) is what makes it
// exclusive for the icon marker commands.
bool PlvIsExclusiveGroup(IPlvSignManager* signs, const _GUID& sign)
{
    IPlvSignGroup* group = signs != nullptr ? signs->FindGroup(sign) : nullptr;
    return group != nullptr && (group->GetType() & PLVSIGN_TYPE_ORDERED) != 0;
}

_GUID PlvBuiltInSignGUID(uint32_t number)
{
    // The reserved groups' GUIDs follow the same numbering.
    return PlvReservedSignGroupGUID(number);
}

namespace {

// The completion signs' numbers are 200 plus their rate.
constexpr std::array<int32_t, 9> kCompletionRates = {0, 10, 25, 35, 50, 65, 75, 90, 100};
constexpr uint32_t kFirstCompletionSign = 200;

}  // namespace

// Compares against PlvCompletionSignOf so that both directions use one mapping. The -1 keeps "no
// completion sign" apart from rate 0.
int32_t PlvCompletionRateOf(const _GUID& sign)
{
    for (int32_t rate : kCompletionRates)
        if (PlvSameGUID(sign, PlvCompletionSignOf(rate)))
            return rate;
    return -1;
}

// Only the listed rates have a sign: 35 gives number 235, while 40 or a negative rate gives the
// null GUID and never reaches the cast.
_GUID PlvCompletionSignOf(int32_t rate)
{
    for (int32_t each : kCompletionRates)
        if (each == rate)
            return PlvBuiltInSignGUID(kFirstCompletionSign + static_cast<uint32_t>(rate));
    return _GUID{};
}
