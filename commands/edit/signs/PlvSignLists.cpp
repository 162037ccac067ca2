/*
 * Moves sign lists between parameter arrays and plain vectors, and does the list arithmetic on the
 * vectors, comparing entries with PlvSameGUID. Callers read a list, change the copy and write it
 * back whole.
 */
#include "commands/edit/signs/PlvSignLists.h"

#include <algorithm>

#include "commands/edit/markers/PlvIconMarkers.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

bool PlvGetSignList(const CKwzParameterSet& set, PlvSignList& list)
{
    list.clear();
    CKwzParameterArray array;
    if (set.IsEmpty() || !set.GetItemArray(PLVSIGNLIST_ITEM, array))
        return false;
    // Entries are taken over unfiltered: a set that PlvSetSignList filled from an empty list reads
    // back as one null GUID, not as an empty vector.
    for (int64_t i = 0, count = array.GetCount(); i < count; ++i)
        list.push_back(array.GetGUID(i));
    return true;
}

bool PlvSetSignList(CKwzParameterSet& set, const PlvSignList& list)
{
    const PlvSignList written = list.empty() ? PlvSignList{_GUID{}} : list;
    CKwzParameterArray array;
    if (!set.CreateItemArray(PLVSIGNLIST_ITEM, static_cast<int64_t>(written.size()), array))
        return false;
    // The array already exists in the set when an entry is refused, so after false the set may
    // hold a partly filled list and must not be applied to an item.
    for (size_t i = 0; i < written.size(); ++i)
        if (!array.SetGUID(static_cast<int64_t>(i), written[i]))
            return false;
    return true;
}

bool PlvListHasSign(const PlvSignList& list, const _GUID& sign)
{
    return std::any_of(list.begin(), list.end(), [&](const _GUID& listed) { return PlvSameGUID(listed, sign); });
}

PlvSignList PlvListWithout(const PlvSignList& list, const PlvSignList& removed)
{
    PlvSignList kept;
    for (const _GUID& sign : list)
        if (!PlvListHasSign(removed, sign))
            kept.push_back(sign);
    return kept;
}

bool PlvTaskHasValue(const CKwzParameterSet& details)
{
    // An absent item and one holding the given unset value both count as no date.
    const auto differs = [&](uint32_t id, uint64_t unset) {
        return details.ItemExist(id) && details.GetUInt64(id) != unset;
    };
    // The rate is held against PLVTASK_NO_RATE, not against 0 as the duration is.
    return differs(PLVTASK_ITEM_START, PLVTASK_NO_DATE) || differs(PLVTASK_ITEM_DUE, PLVTASK_NO_DATE) ||
           details.GetInt(PLVTASK_ITEM_DURATION) > 0 ||
           (details.ItemExist(PLVTASK_ITEM_RATE) && details.GetInt(PLVTASK_ITEM_RATE) != PLVTASK_NO_RATE);
}
