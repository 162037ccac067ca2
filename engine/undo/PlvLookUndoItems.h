// The undo items of a map's look as the editing controller and its presentation handlers
// record them: the sheet's theme colours, the drawing shapes of runs of topics and of
// attached items, and the sheet's background. Each is made by the undo subsystem's maker
// and initialised with the change before it is made (the item keeps what it replaces).
// The undo subsystem installs the maker when the engine starts; until then no item can be
// made, and a change that must be recorded fails as it does when memory runs out.
#pragma once

#include "engine/undo/IPlvUndoItem.h"
#include "foundation/KwzSlot.h"

class CPlvNerve;
class CPlvNeuron;
class CPlvSoma;
class IKwzParameterSet;
class IPlvMarker;
class IPresentShapeCtx;

// 'tclr': the sheet's theme colour scheme replaced by one made from the set (set type
// 513). Keeps a copy of the set and of the sheet's current scheme; false when either
// cannot be kept.
class IPlvUndoItemChangeThemeColor : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, IKwzParameterSet* set) = 0;
};

// 'prsh': the topic shapes (present type 0) or branch lines (present type 1) of the run
// of topics from first to last in tree order, both included, in the branch container,
// about to be given the context. Keeps the topics' instance GUIDs, their shape ids of
// the present type (one shape-table reference each) and a copy of the context; false
// when the context cannot be copied. Items recorded one after another for the same
// present type merge into one.
class IPlvUndoItemPresentShape : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvNerve* nerve, CPlvNeuron* first, CPlvNeuron* last, int presentType,
                       const IPresentShapeCtx* context) = 0;
};

// 'rsps', 'pips' and 'bups': the drawing shapes of the relationships, pictures or
// boundaries of the topic (the item alone when one is given) about to be given the
// context. Keeps their shape ids in item order (one shape-table reference each) and a
// copy of the context; false when the topic has no item of the kind or the context
// cannot be copied.
class IPlvUndoItemSomaShape : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvNerve* nerve, CPlvNeuron* topic, CPlvSoma* item,
                       const IPresentShapeCtx* context) = 0;
};

// 'mbps': the sheet's background shape about to be given the context. Keeps the
// background's shape id (one shape-table reference) and a copy of the context; false
// when the context cannot be copied.
class IPlvUndoItemMapBackground : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const IPresentShapeCtx* context) = 0;
};

// The maker of each kind: a new item without references, or null.
struct PLVLOOKUNDOMAKER {
    IPlvUndoItemChangeThemeColor* (*newChangeThemeColor)() = nullptr;
    IPlvUndoItemPresentShape* (*newPresentShape)() = nullptr;
    IPlvUndoItemSomaShape* (*newRelationshipShape)() = nullptr;
    IPlvUndoItemSomaShape* (*newPictureShape)() = nullptr;
    IPlvUndoItemSomaShape* (*newBoundaryShape)() = nullptr;
    IPlvUndoItemMapBackground* (*newMapBackground)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one and after it leaves.
struct PlvLookUndoMaker : KwzSlot<PLVLOOKUNDOMAKER, PlvLookUndoMaker> {};
