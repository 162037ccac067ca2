// The undo items of controls, their text lists and moved text as the editing controller
// records them: made by the undo subsystem's maker, initialised by the controller, then
// handed to the undo manager. Until the undo subsystem installs the maker no item can be
// made, and a change that must be recorded fails as it does when memory runs out.
#pragma once

#include <cstdint>

#include "engine/undo/IPlvUndoItem.h"
#include "foundation/KwzSlot.h"

class CPlvCtrl;
class CPlvList;
class CPlvListPos;
class CPlvNeuron;
class IKwzParameterSet;
class IPlvMarker;

// 'nepr': properties of a topic about to take the set. False when what undo needs cannot
// be kept.
class IPlvUndoItemNeuronProperty : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvNeuron* topic, IKwzParameterSet* set) = 0;
};

// 'ctpr': properties of any other control about to take the set.
class IPlvUndoItemCtrlProperty : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvCtrl* ctrl, IKwzParameterSet* set) = 0;
};

// 'lspr': properties of a text list about to take the set.
class IPlvUndoItemListProperty : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvList* list, IKwzParameterSet* set) = 0;
};

// 'mkcl': the control's text list of the index is about to be made (create) or removed;
// redo runs the same make-list operation again through the controller.
class IPlvUndoItemMakeCtrlList : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvCtrl* ctrl, int32_t index, bool create) = 0;
};

// 'inc2': the control just inserted at the position (its 8 cells start there); an inline
// shape object other than a table or an equation is kept by its root component's id.
class IPlvUndoItemInsertCtrl2 : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvListPos& position) = 0;
};

// 'mvtx': count cells moved from one place to another (both as they read after the
// move); undo and redo move them through the controller's text move.
class IPlvUndoItemMoveText : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvListPos& from, uint32_t count, const CPlvListPos& to) = 0;
};

// 'zord': the z-order a field mark at the position takes (the field's id beside it);
// undo gives the mark its former z-order back.
class IPlvUndoItemZorder : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t fieldID, uint32_t zOrder) = 0;
};

// The maker of each kind: a new item without references, or null.
struct PLVCTRLUNDOMAKER {
    IPlvUndoItemNeuronProperty* (*newNeuronProperty)() = nullptr;
    IPlvUndoItemCtrlProperty* (*newCtrlProperty)() = nullptr;
    IPlvUndoItemListProperty* (*newListProperty)() = nullptr;
    IPlvUndoItemMakeCtrlList* (*newMakeCtrlList)() = nullptr;
    IPlvUndoItemInsertCtrl2* (*newInsertCtrl2)() = nullptr;
    IPlvUndoItemMoveText* (*newMoveText)() = nullptr;
    IPlvUndoItemZorder* (*newZorder)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one and after it leaves.
struct PlvCtrlUndoMaker : KwzSlot<PLVCTRLUNDOMAKER, PlvCtrlUndoMaker> {};
