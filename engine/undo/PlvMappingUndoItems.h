// The undo item of the placements the layout remembers in topics: as the topic dragger
// records those it changes by hand, or as a layout run changed them after a command:
// made by the undo subsystem's maker, initialised with the placements before the change,
// and handed to the sheet's undo manager. The undo subsystem installs the maker when the
// engine starts; until then no item can be made, and a change that must be recorded
// fails as it does when memory runs out.
#pragma once

#include <cstdint>
#include <span>

#include "engine/undo/IPlvUndoItem.h"
#include "foundation/KwzSlot.h"

class CPlvNerve;
class CPlvNeuron;
class IPlvMarker;

// A topic's placement as the layout remembers it.
struct PLVTOPICPLACEMENT {
    CPlvNeuron* topic = nullptr;
    int32_t horzOffset = 0;
    int32_t vertOffset = 0;
    uint8_t growthSide = 255;
    bool growthSplit = false;
};

// 'mapt': the placement of each topic (its local offsets, growth side and split) as it
// is before the change. The placement after it is taken at the first undo, or given.
class IPlvUndoItemMappingTopic : public virtual IPlvUndoItem {
public:
    // Keeps the caret's place and one placement per topic, in the given order.
    virtual bool _Init(IPlvMarker* marker, std::span<CPlvNeuron* const> topics) = 0;
    // Keeps the placements a layout run of the nerve's map changed: before, as given,
    // and after, as the topics hold them now. Undo and redo leave the caret where it is.
    virtual bool _InitLaidOut(CPlvNerve* nerve, std::span<const PLVTOPICPLACEMENT> before) = 0;
};

// The maker of the kind: a new item without references, or null.
struct PLVMAPPINGUNDOMAKER {
    IPlvUndoItemMappingTopic* (*newMappingTopic)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one and after it leaves.
struct PlvMappingUndoMaker : KwzSlot<PLVMAPPINGUNDOMAKER, PlvMappingUndoMaker> {};
