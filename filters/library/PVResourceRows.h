// The rows of the resource mapper's three table sets, in the order they are loaded.
// Signs and sign groups of the built-in icon catalogue are GUIDs whose fields are all
// zero but the first, which the rows give.
#pragma once

#include <cstdint>
#include <span>

#include "filters/library/PVResourceMapper.h"

struct PVRESOURCEROW {
    PVResourceTable table;
    const wchar_t* name;
    uint32_t group;
    uint32_t sign;
    int32_t value;
};

// The rows of the set (PV_RESOURCE_SET_*); none for any other number.
std::span<const PVRESOURCEROW> PvResourceRows(int set);
