// The undo items of sign edits as the sign manager handler records them: one kind per
// handler operation, each made by the undo subsystem's maker and initialised with the
// edit, which the initialisation carries out (so a refused initialisation leaves the
// sign manager as it was). The undo subsystem installs the maker when the engine starts;
// until then no item can be made, and an edit that must be recorded fails as it does
// when memory runs out.
#pragma once

#include <cstdint>

#include "engine/undo/IPlvUndoItem.h"
#include "foundation/KwzSlot.h"

class CPlvSignGroup;
class CPlvSignItem;
class IKwzParameterSet;
class IPlvMarker;

// Modes of the sign item ('siid').
inline constexpr int PLVSIGNUNDO_DELETE = 0;
inline constexpr int PLVSIGNUNDO_INSERT = 1;
inline constexpr int PLVSIGNUNDO_COPY = 2;

// 'sgid': a group made from a set 525 (insert; *created gets it) or deleted by GUID.
class IPlvUndoItemInsertDeleteSignGroup : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, bool insert, const _GUID& group, IKwzParameterSet* set,
                       CPlvSignGroup** created) = 0;
};

// 'siid': a sign of the group deleted by GUID, made from a set 524 (*created gets it), or
// a copy of source added.
class IPlvUndoItemInsertDeleteCopySignItem : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, int mode, CPlvSignGroup* group, const _GUID& sign, IKwzParameterSet* set,
                       const CPlvSignItem* source, CPlvSignItem** created) = 0;
};

// 'sgpr': keeps the group as it is before the set is applied.
class IPlvUndoItemSignGroupProperty : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvSignGroup* group, IKwzParameterSet* set) = 0;
};

// 'sipr': keeps the sign as it is before the set is applied.
class IPlvUndoItemSignItemProperty : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvSignItem* sign, IKwzParameterSet* set) = 0;
};

// The maker of each kind: a new item without references, or null.
struct PLVSIGNUNDOMAKER {
    IPlvUndoItemInsertDeleteSignGroup* (*newInsertDeleteSignGroup)() = nullptr;
    IPlvUndoItemInsertDeleteCopySignItem* (*newInsertDeleteCopySignItem)() = nullptr;
    IPlvUndoItemSignGroupProperty* (*newSignGroupProperty)() = nullptr;
    IPlvUndoItemSignItemProperty* (*newSignItemProperty)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one and after it leaves.
struct PlvSignUndoMaker : KwzSlot<PLVSIGNUNDOMAKER, PlvSignUndoMaker> {};
