// The text marker as the engine's readers see it: its signs, in order, and its text.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPlvTextMarker : public IUnknown {
public:
    virtual uint32_t GetSignCount() = 0;
    virtual bool HasSigns() = 0;
    // A 1-based cursor: the sign at it, the cursor moving on (0 after the last); any
    // other cursor answers the null GUID and becomes 0.
    virtual _GUID GetNextSign(uint32_t* cursor) = 0;
    // The text in the signs' present order, cut to length - 1 characters and always
    // terminated; false for a null buffer, a length below 1 or a marker outside a map.
    virtual bool GetText(wchar_t* buffer, int length) = 0;
};
