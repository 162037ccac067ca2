// The one way the editing controller and its handlers record an undo item of another
// library: made through the kind's maker, one reference added, initialised, and handed
// to the undo manager, whose answer is the answer.
#pragma once

#include "engine/undo/IPlvUndoManager.h"

// True without an undo manager (nothing is recorded). Without a maker or memory the
// history is discarded and the answer is false, as for any failed allocation; an item
// whose initialisation fails is released and the answer is false.
template <class Item, class Init>
bool PlvRecordUndoItem(IPlvUndoManager* undo, Item* (*make)(), Init&& init)
{
    if (undo == nullptr)
        return true;
    Item* item = make != nullptr ? make() : nullptr;
    if (item == nullptr) {
        undo->TrimSteps(-1);
        return false;
    }
    item->AddRef();
    if (!init(*item)) {
        item->Release();
        return false;
    }
    return undo->AddItem(item);
}
