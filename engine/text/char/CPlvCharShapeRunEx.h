// The character-shape run walk as the engine's text scans use it: by default every
// control ends a run and stands as a run of its own; with joined controls the runs
// follow the shape alone.
#pragma once

#include <cstdint>

#include "engine/text/char/CKwzCharShapeRun.h"

class CPlvCharShapeRunEx : public CKwzCharShapeRun {
public:
    CPlvCharShapeRunEx() = default;
    CPlvCharShapeRunEx(CKwzPara* para, uint32_t begin, uint32_t end, bool joinCtrls = false)
        : CKwzCharShapeRun(para, begin, end, joinCtrls)
    {
    }

    // The next run; false past the range.
    bool _Next() { return Next(); }
};
