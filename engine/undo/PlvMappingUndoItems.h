// The undo item of topics placed by hand on the map as the topic dragger records it:
// made by the undo subsystem's maker, initialised before the placements change, and
// handed to the sheet's undo manager. The undo subsystem installs the maker when the
// engine starts; until then no item can be made, and a change that must be recorded
// fails as it does when memory runs out.
#pragma once

#include <span>

#include "engine/undo/IPlvUndoItem.h"
#include "foundation/KwzSlot.h"

class CPlvNeuron;
class IPlvMarker;

// 'mapt': the placement of each topic (its local offsets, growth side and split) as it
// is before the drag. The placement after it is taken at the first undo.
class IPlvUndoItemMappingTopic : public virtual IPlvUndoItem {
public:
    // Keeps the caret's place and one placement per topic, in the given order.
    virtual bool _Init(IPlvMarker* marker, std::span<CPlvNeuron* const> topics) = 0;
};

// The maker of the kind: a new item without references, or null.
struct PLVMAPPINGUNDOMAKER {
    IPlvUndoItemMappingTopic* (*newMappingTopic)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one and after it leaves.
struct PlvMappingUndoMaker : KwzSlot<PLVMAPPINGUNDOMAKER, PlvMappingUndoMaker> {};
