// The undo items of whole topics as the editing controller records them: made by the
// undo subsystem's maker, initialised with the controller and the change. The undo
// subsystem installs the maker when the engine starts; until then no item can be made,
// and a change that must be recorded fails as it does when memory runs out.
#pragma once

#include <cstdint>

#include "engine/undo/IPlvUndoItem.h"
#include "foundation/KwzSlot.h"

class CCoEditInsertTopic;
class CPlvNervePos;
class CPlvNeuron;
class IKwzParameterSet;
class IPlvMarker;
struct _GUID;

// 'into': a topic the controller inserted (the change is made before the item). Undo
// deletes the topic, redo inserts it again through the controller's insertion.
class IPlvUndoItemInsertTopic : public virtual IPlvUndoItem {
public:
    // reference is the topic the insertion was made relative to; the item keeps the
    // kind, a copy of the set, the new topic's instance GUID and where it now lies, and
    // the UUID of its title list with the co-editing record (null here). False when the
    // set cannot be copied.
    virtual bool _Init(IPlvMarker* marker, const CPlvNervePos& reference, IKwzParameterSet* set, int kind,
                       CPlvNeuron* inserted, const _GUID& listUUID, void* coEdit) = 0;
};

// 'tidu': a topic deleted (or, in the insert form, inserted) with its branch.
class IPlvUndoItemInsertDeleteTopic : public virtual IPlvUndoItem {
public:
    // Remembers where the topic at the position stands (after its previous sibling, or
    // as first child of its parent), then deletes it through the controller's
    // _DeleteNeuron, keeping its branch for undo. False, nothing deleted, when the
    // position holds no topic or the branch cannot be kept.
    virtual bool _InitDelete(IPlvMarker* marker, const CPlvNervePos& position) = 0;
    // The insert form: the topic a paste put at the position, with a copy of its
    // co-editing record (null for none). Undo deletes the topic.
    virtual bool _InitInsert(IPlvMarker* marker, const CPlvNervePos& position, const CCoEditInsertTopic* coEdit) = 0;
};

// 'mtot': a topic moved relative to a target (types 0 first child, 1 last child, 2
// before, 3 after), newKind -1 or the kind it is given. Initialised before the move: it
// remembers where the topic stands and its kind.
class IPlvUndoItemMoveTopic : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvNeuron* target, CPlvNeuron* moved, int type, int newKind) = 0;
};

// 'swto': two sibling topics exchanged, kept by their instance GUIDs.
class IPlvUndoItemSwapTopic : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvNeuron* first, CPlvNeuron* second) = 0;
};

// The maker of each kind: a new item without references, or null.
struct PLVTOPICUNDOMAKER {
    IPlvUndoItemInsertTopic* (*newInsertTopic)() = nullptr;
    IPlvUndoItemInsertDeleteTopic* (*newInsertDeleteTopic)() = nullptr;
    IPlvUndoItemMoveTopic* (*newMoveTopic)() = nullptr;
    IPlvUndoItemSwapTopic* (*newSwapTopic)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one and after it leaves.
struct PlvTopicUndoMaker : KwzSlot<PLVTOPICUNDOMAKER, PlvTopicUndoMaker> {};
