// The address of a binary-data item in the manager: its storage and its slot there.
#pragma once

#include <cstdint>

struct PLVBINDATA {
    uint16_t storage = 0;  // storage index, 1 being the temporary storage
    uint16_t item = 0;     // 1-based slot of the item in that storage

    // {0, 0} is the null address; so is any address with either index 0.
    bool _IsNull() const { return storage == 0 || item == 0; }
    // Orders by storage, then by item.
    int32_t _GetDiff(const PLVBINDATA& other) const
    {
        return storage != other.storage ? int32_t{storage} - other.storage : int32_t{item} - other.item;
    }
    bool operator>(const PLVBINDATA& other) const { return _GetDiff(other) > 0; }
    friend bool operator==(const PLVBINDATA&, const PLVBINDATA&) = default;
};
