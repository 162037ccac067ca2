// The undo manager of a sheet: records changes and groups them into undo steps.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPlvUndoManager : public IUnknown {
public:
    // Opens a group (groups nest); answers the new nesting depth.
    virtual int32_t BeginRecord() = 0;
    // Closes a group; closing the outermost one commits what it recorded as one step
    // while recording is on.
    virtual void EndRecord() = 0;
    // false suspends recording once more, true takes one suspension back.
    virtual void SuspendRecord(bool resume) = 0;
};
