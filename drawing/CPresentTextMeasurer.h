// The text measurer on the installed fonts. Each character is set in the face of its
// language slot (East Asian scripts in slot 1, everything else in slot 0); a character
// that face lacks is set in the closest installed face that has it. Advances are the
// faces' unhinted design advances at the font's height, so they are the same at every
// resolution; vertical text advances by the same amounts.
#pragma once

#include <cstdint>

#include "drawing/IPresentTextMeasurer.h"

class CPresentTextMeasurer : public IPresentTextMeasurer {
public:
    bool _MeasureText(const PRESENTTEXTATTR& attr, const wchar_t* chars, int32_t count, int32_t* positions) override;

    // The language slot a character is measured in.
    static uint32_t _GetSlotOf(wchar_t ch);
};
