// The host draws the grid of a view: the engine works out where the lines go and hands
// the host its graphics context with the origin, the area, the spacing of the lines and
// the interval of the major lines, all in device units. The engine bridge installs the
// host's drawing here; without it no grid is drawn.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

class CGraphicsContext;

using PLVDRAWGRIDLINESPROC = void (*)(CGraphicsContext* context, int32_t x, int32_t y, int32_t width, int32_t height,
                                      int32_t xStep, int32_t yStep, int32_t majorInterval);

// The installed drawing; null before the host installs one and after it leaves.
struct PlvDrawGridLinesProc : KwzSlot<PLVDRAWGRIDLINESPROC, PlvDrawGridLinesProc> {};

inline void FrameApiDrawGridLines(CGraphicsContext* context, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t xStep, int32_t yStep, int32_t majorInterval)
{
    if (PLVDRAWGRIDLINESPROC proc = PlvDrawGridLinesProc::Get())
        proc(context, x, y, width, height, xStep, yStep, majorInterval);
}
