// The drawing properties the fill tests and benchmarks apply: a set of drawing
// properties holding one fill.
#pragma once

#include <cstdint>

#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

// A set of the given id (the drawing shape's by default, or the background's) whose fill
// is of the kind (1: a solid colour) and the packed colour.
inline CKwzParameterSet FillSet(uint64_t color, uint32_t kind = 1, uint32_t setID = PLVSET_SHAPE)
{
    CKwzParameterSet drawing(KwzCreateParameterSet(setID), false);
    CKwzParameterSet fill;
    drawing.CreateItemSet(0x7001, PLVSET_FILL, fill);
    fill.SetUInt(0x7000, KWZ_PARAM_UINT8, kind);
    fill.SetUInt64(0x7001, KWZ_PARAM_UINT64, color);
    return drawing;
}
