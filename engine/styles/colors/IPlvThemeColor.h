// A theme colour scheme as the rest of the engine reaches it: its twelve packed colours
// and their parameter set.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;

class IPlvThemeColor : public IUnknown {
public:
    // Writes the twelve colours into the set (items 16385 to 16396). Without a set one
    // of type 513 is made for the call; false when it cannot be made.
    virtual bool GetProperties(IKwzParameterSet* set) = 0;
    // The packed colour of index 0 to 11 (dark 1, light 1, dark 2, light 2, accent 1 to
    // 6, hyperlink, followed hyperlink); 0 outside.
    virtual uint64_t GetRawColor(uint32_t index) = 0;
};
