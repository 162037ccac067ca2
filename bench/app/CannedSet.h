// The parameter set the recording portal hands out in the user interface benchmarks: an
// item of every kind the command table's rows read (a line, a fill, numbers and a text).
#pragma once

#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

inline CKwzParameterSet CannedSet()
{
    CKwzParameterSet set;
    set = KwzCreateParameterSet(0);
    CKwzParameterSet line;
    set.CreateItemSet(0x7000, PLVSET_LINE, line);
    line.SetInt(0x7001, KWZ_PARAM_INT32, 150);
    line.SetInt(0x7003, KWZ_PARAM_UINT8, 2);
    CKwzParameterSet fill;
    set.CreateItemSet(0x7001, PLVSET_FILL, fill);
    fill.SetUInt(0x7000, KWZ_PARAM_UINT8, 1);
    fill.SetUInt64(0x7001, KWZ_PARAM_UINT64, 0xFF336699);
    for (uint32_t id = 0x4000; id <= 0x4024; ++id)
        set.SetUInt(id, KWZ_PARAM_ULONG, id & 0xFF);
    set.SetString(0x7001, L"a topic's text");
    return set;
}
