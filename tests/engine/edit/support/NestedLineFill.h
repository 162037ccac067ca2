// The line fill of a shape set in the drawing library's nested form, as the shape
// contexts of the tests read it: the shape set (type 0x4008) holds the line set (item
// 0x7000, type 0x4004), which holds the fill set (item 0x7000, type 0x4003) with the fill
// type (0x7000) and the packed colour (0x7001).
#pragma once

#include <cstdint>

#include "params/sets/CKwzParameterSet.h"

// False for a set of another form.
inline bool ReadNestedLineFill(IKwzParameterSet* set, uint8_t* type, uint64_t* color)
{
    CKwzParameterSet shape(set, true);
    CKwzParameterSet line;
    CKwzParameterSet fill;
    if (shape.GetSetID() != 0x4008 || !shape.GetItemSet(0x7000, line) || line.GetSetID() != 0x4004 ||
        !line.GetItemSet(0x7000, fill) || fill.GetSetID() != 0x4003 || !fill.ItemExist(0x7000))
        return false;
    *type = static_cast<uint8_t>(fill.GetInt(0x7000));
    *color = fill.GetUInt64(0x7001);
    return true;
}
