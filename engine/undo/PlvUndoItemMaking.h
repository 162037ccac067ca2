// How an undo item is recorded outside the undo layer: made through the undo layer's
// maker with one reference for the recorder, initialised, handed to the undo manager.
#pragma once

#include <utility>

#include "engine/undo/IPlvUndoManager.h"
#include "foundation/KwzPlatform.h"

// A new item holding one reference for the caller. Null when the maker is missing or
// runs out of memory: the whole history is then discarded and the last error set to 2,
// as a change that cannot be recorded must not leave a history it no longer matches.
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

// An item made but not initialised: released and the whole history discarded, since the
// change it was to record may have begun. Always false, the answer of the failed record.
template <class Item>
bool PlvDropUndoItem(IPlvUndoManager& undo, Item* item)
{
    item->Release();
    undo.TrimSteps(-1);
    return false;
}

// Makes, initialises with the arguments and adds an item; the undo manager's answer, or
// false when the item cannot be made or initialised (then released).
template <class Item, class... Args>
bool PlvRecordUndoItem(IPlvUndoManager& undo, Item* (*make)(), Args&&... args)
{
    Item* item = PlvNewUndoItem(undo, make);
    if (item == nullptr)
        return false;
    if (!item->_Init(std::forward<Args>(args)...)) {
        item->Release();
        return false;
    }
    return undo.AddItem(item);
}

// An undo group of the manager open for the scope: begun when made, ended on every way
// out of the scope. Without a manager (none, or not recording) it does nothing.
class PlvUndoGroup {
public:
    explicit PlvUndoGroup(IPlvUndoManager* undo) : m_undo(undo)
    {
        if (m_undo != nullptr)
            m_undo->BeginRecord();
    }
    ~PlvUndoGroup()
    {
        if (m_undo != nullptr)
            m_undo->EndRecord();
    }
    PlvUndoGroup(const PlvUndoGroup&) = delete;
    PlvUndoGroup& operator=(const PlvUndoGroup&) = delete;

private:
    IPlvUndoManager* m_undo;
};
