// The interface through which the rest of the engine reads a column definition: how
// many columns a section has, whether they share one width, their widths and gaps as
// fractions of the total width, how the text is distributed over them and whether
// they run from the right.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvColDef;

class IPlvColDef : public IUnknown {
public:
    virtual CPlvColDef* GetColDef() = 0;
    virtual uint32_t GetType() = 0;
    virtual uint32_t GetCount() = 0;
    virtual uint32_t GetSameSize() = 0;
    virtual int16_t GetSameGap() = 0;
    // Stored fractions of the total width, in units of 1/32768.
    virtual uint16_t GetWidth(uint32_t column) = 0;
    virtual uint16_t GetGap(uint32_t column) = 0;
    virtual uint32_t GetLayout() = 0;
};
