/*
 * Keeps one process-wide list of set descriptions and finds entries by scanning it, by set id and
 * then by item id. The methods are static and share that list, so a division object carries no
 * state of its own.
 */
#include "params/sets/PlvSetIDDivison.h"

PlvSetIDDivison* PlvSetIDDivison::GetObject()
{
    static PlvSetIDDivison division;
    return &division;
}

std::vector<PlvSetID*>& PlvSetIDDivison::GetTable()
{
    // Built on the first call, so AddSet also works from another file's static initialiser.
    static std::vector<PlvSetID*> table;
    return table;
}

PlvSetID* PlvSetIDDivison::FindSet(uint32_t setId)
{
    for (PlvSetID* set : GetTable())
        if (set && set->uSetID == setId)
            return set;
    return nullptr;
}

PlvItemID* PlvSetIDDivison::FindItem(uint32_t setId, uint32_t itemId)
{
    PlvSetID* set = FindSet(setId);
    if (!set)
        return nullptr;
    for (PlvItemID* item : set->items)
        if (item && item->uItemID == itemId)
            return item;
    return nullptr;
}

void PlvSetIDDivison::AddSet(PlvSetID* set)
{
    GetTable().push_back(set);
}

std::map<uint32_t, PlvSetIDDivison*>& PlvGetSetIDDivisions()
{
    static std::map<uint32_t, PlvSetIDDivison*> divisions{{0, PlvSetIDDivison::GetObject()}};
    return divisions;
}
