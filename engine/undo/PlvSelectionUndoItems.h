// The selection undo item ('selt') as the editing controller records it when it opens an
// undo group with the selection: made by the undo subsystem's maker and initialised from
// the range. The undo subsystem installs the maker when the engine starts; until then no
// item can be made, and recording fails as it does when memory runs out.
#pragma once

#include "engine/undo/IPlvUndoItem.h"
#include "foundation/KwzSlot.h"

class IPlvRange;

// 'selt': the caret (by edit mode) and the whole selection before a change; undo and
// redo both put them back.
class IPlvUndoItemSelection : public virtual IPlvUndoItem {
public:
    // Records the range; with previous the tree place is the one before the caret's.
    // False when the selection could not be written.
    virtual bool _Init(IPlvRange* range, bool previous) = 0;
};

// The maker: a new item without references, or null.
struct PLVSELECTIONUNDOMAKER {
    IPlvUndoItemSelection* (*newSelection)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one.
struct PlvSelectionUndoMaker : KwzSlot<PLVSELECTIONUNDOMAKER, PlvSelectionUndoMaker> {};
