// The undo items of attached items as the topic tree records them: made by the undo
// subsystem's maker and initialised with the change already made. The undo subsystem
// installs the maker when the engine starts; until then no item can be made, and a
// change that must be recorded fails as it does when memory runs out.
#pragma once

#include <cstdint>

#include "engine/undo/IPlvUndoItem.h"
#include "foundation/KwzSlot.h"

class CPlvNervePos;
class IKwzParameterSet;
class IPlvMarker;

// 'inss': an item inserted at the position. Undo deletes the item, redo makes it again
// from the kind and the properties and gives it back its item id.
class IPlvUndoItemInsertSoma : public virtual IPlvUndoItem {
public:
    // Records the item at the position (index 0 the main text box): its topic's
    // instance GUID, the kind, the item id and a copy of the set; option is handed back
    // to the insertion on redo, temporary marks a note temporary again. False when the
    // set cannot be copied.
    virtual bool _Init(IPlvMarker* marker, const CPlvNervePos& position, uint32_t ctrlID, IKwzParameterSet* set,
                       uint32_t itemID, uint8_t option, bool temporary) = 0;
};

// The maker of each kind: a new item without references, or null.
struct PLVSOMAUNDOMAKER {
    IPlvUndoItemInsertSoma* (*newInsertSoma)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one and after it leaves.
struct PlvSomaUndoMaker : KwzSlot<PLVSOMAUNDOMAKER, PlvSomaUndoMaker> {};
