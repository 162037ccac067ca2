// The undo items of attached items as the topic tree and the editing controller record
// them: made by the undo subsystem's maker and initialised with the change (made before,
// or by the initialisation where a kind says so). The undo subsystem installs the maker
// when the engine starts; until then no item can be made, and a change that must be
// recorded fails as it does when memory runs out.
#pragma once

#include <cstdint>

#include "engine/undo/IPlvUndoItem.h"
#include "foundation/KwzSlot.h"

class CPlvCtrl;
class CPlvNervePos;
class CPlvSomaComponent;
class IKwzParameterSet;
class IPlvMarker;
struct _GUID;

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
    // The note form: the topic's note (a set 554 whose 0x4001 is the temporary flag the
    // note took), its item id, flag 1 and the UUID of its text list. Undo deletes the
    // note; redo makes it again with that list UUID, temporary again while notes are
    // shown when flag is set.
    virtual bool _InitNote(IPlvMarker* marker, const CPlvNervePos& position, IKwzParameterSet* set, uint32_t itemID,
                           uint8_t flag, const _GUID& listUUID) = 0;
};

// 'dels': the item at the position, kept by its kind, item id and properties (with its
// picture or sign data), then removed. Undo makes it again.
class IPlvUndoItemDeleteSoma : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvNervePos& position) = 0;
};

// 'tids': a note. The delete form removes the note at the position through the
// controller's _DeleteSubSoma and keeps it as it is; the insert form records a note a
// paste put there, which undo removes. temporary tells whether the note is temporary.
class IPlvUndoItemInsertDeleteSoma : public virtual IPlvUndoItem {
public:
    virtual bool _InitDelete(IPlvMarker* marker, const CPlvNervePos& position, bool temporary) = 0;
    virtual bool _InitInsert(IPlvMarker* marker, const CPlvNervePos& position, bool temporary) = 0;
};

// 'swtn': the note of the position takes the temporary state (the caller sets it after
// a successful initialisation).
class IPlvUndoItemSwitchingNote : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvNervePos& position, CPlvSomaComponent* note, bool temporary) = 0;
};

// 'ctps': the drawing shape of the control (a topic's shape of the present type, or an
// item's) as it is before the set is applied.
class IPlvUndoItemCtrlPresentShape : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvCtrl* ctrl, IKwzParameterSet* set, int presentType) = 0;
};

// The maker of each kind: a new item without references, or null.
struct PLVSOMAUNDOMAKER {
    IPlvUndoItemInsertSoma* (*newInsertSoma)() = nullptr;
    IPlvUndoItemDeleteSoma* (*newDeleteSoma)() = nullptr;
    IPlvUndoItemInsertDeleteSoma* (*newInsertDeleteSoma)() = nullptr;
    IPlvUndoItemSwitchingNote* (*newSwitchingNote)() = nullptr;
    IPlvUndoItemCtrlPresentShape* (*newCtrlPresentShape)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one and after it leaves.
struct PlvSomaUndoMaker : KwzSlot<PLVSOMAUNDOMAKER, PlvSomaUndoMaker> {};
