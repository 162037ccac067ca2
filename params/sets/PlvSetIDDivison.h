// A registry that describes parameter sets by set id: the item ids each may hold and
// a validator for each item's value.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class IValidityFunction;

struct PlvItemID {
    uint32_t uItemID;
    const wchar_t* pszName;         // stored, not read by the registry
    IValidityFunction* pValidator;  // stored, not read by the registry
};

struct PlvSetID {
    uint32_t uSetID;
    std::vector<PlvItemID*> items;
};

// One division of the registry; the set descriptions are not owned.
class PlvSetIDDivison {
public:
    // The process-wide division, made on first use.
    static PlvSetIDDivison* GetObject();
    // The process-wide table of set descriptions, made on first use.
    static std::vector<PlvSetID*>& GetTable();

    // The first description with the set id, in table order; null when none.
    static PlvSetID* FindSet(uint32_t setId);
    // The first item description with the item id in the first description with the
    // set id; null when none.
    static PlvItemID* FindItem(uint32_t setId, uint32_t itemId);
    // Appends the description; duplicates are not checked.
    static void AddSet(PlvSetID* set);
};

// Division number to division; made on first use with division 0.
std::map<uint32_t, PlvSetIDDivison*>& PlvGetSetIDDivisions();
