// One recorded change of a sheet that can be undone and redone. Items are counted: the
// maker of an item adds the first reference, and the undo manager takes a reference over
// when it records the item.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPlvUndoItem : public IUnknown {
public:
    // Four characters, the first in the highest byte ('sgid' is 0x73676964).
    virtual uint32_t GetTypeCode() = 0;
};
