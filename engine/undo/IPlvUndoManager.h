// The undo manager of a sheet: records changes and groups them into undo steps.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPlvUndoItem;

class IPlvUndoManager : public IUnknown {
public:
    // Opens a group (groups nest); answers the new nesting depth.
    virtual int32_t BeginRecord() = 0;
    // Closes a group; closing the outermost one commits what it recorded as one step
    // while recording is on.
    virtual void EndRecord() = 0;
    // Records the item; the manager takes over the caller's reference to it.
    virtual bool AddItem(IPlvUndoItem* item) = 0;
    // Removes the oldest n steps; -1 empties the whole history.
    virtual void TrimSteps(int32_t n) = 0;
    // false suspends recording once more, true takes one suspension back.
    virtual void SuspendRecord(bool resume) = 0;
    // Recording is suspended while the count is above 0.
    virtual int32_t GetSuspendCount() = 0;
};
