// The text measurer of a drawing context (lent by IPresentDesigner).
#pragma once

#include <cstdint>

struct PRESENTTEXTATTR;

class IPresentTextMeasurer {
public:
    // Sets count characters in the attributes' font and writes the cumulative advance
    // position after each character (engine units) to positions. False, positions left
    // undefined, without a font, for a negative count or when a position would pass the
    // 32-bit range.
    virtual bool _MeasureText(const PRESENTTEXTATTR& attr, const wchar_t* chars, int32_t count, int32_t* positions) = 0;

protected:
    virtual ~IPresentTextMeasurer() = default;
};
