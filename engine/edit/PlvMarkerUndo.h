// How the editing controller makes the undo items it records: through the undo layer's
// maker, holding one reference. A kind without a maker, or no memory, fails as the undo
// manager's history would: the history is discarded and the last error is 2.
#pragma once

#include "engine/undo/IPlvUndoManager.h"
#include "foundation/KwzPlatform.h"

template <class Item>
Item* PlvNewUndoItem(IPlvUndoManager& undo, Item* (*make)())
{
    Item* item = make != nullptr ? make() : nullptr;
    if (item == nullptr) {
        undo.TrimSteps(-1);
        _IntSetLastError(2);
        return nullptr;
    }
    item->AddRef();
    return item;
}
