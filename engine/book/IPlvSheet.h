// One sheet of a book: one map with its undo history, views and sign catalogue.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvSignManager;
class IPlvMarker;
class IPlvUndoManager;

class IPlvSheet : public IUnknown {
public:
    // The sheet's id from the engine's sheet counter.
    virtual uint32_t GetSheetID() = 0;
    // A new editing controller of the sheet without a view, holding one reference;
    // null when none can be made.
    virtual IPlvMarker* CreateMarker() = 0;
    // The sheet's undo manager; null when it has none.
    virtual IPlvUndoManager* GetUndoManager() = 0;
    // The sheet's sign manager, which the sheet holds by value.
    virtual CPlvSignManager* GetSignManager() = 0;
};
