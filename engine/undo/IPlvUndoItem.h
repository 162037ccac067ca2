// One recorded change of a sheet that can be undone and redone. Items are counted: the
// maker of an item adds the first reference, and the undo manager takes a reference over
// when it records the item.
#pragma once

#include <cstdint>

#include "foundation/CKwzComPtr.h"
#include "foundation/IUnknown.h"

class IPlvMarker;
class IPlvSheet;

// The object a command was working on when it recorded an item; an item that keeps one
// always opens an undo step of its own.
class IPlvWorkingItem : public IUnknown {};

// The undo id of an item without one.
inline constexpr uint64_t PLVUNDOID_NONE = ~uint64_t{0};

class IPlvUndoItem : public IUnknown {
public:
    // Four characters, the first in the highest byte ('sgid' is 0x73676964).
    virtual uint32_t GetTypeCode() = 0;
    // Reserved: answers false.
    virtual bool IsReservedFirst() = 0;
    // Takes the change back, or makes it again, through the editing controller; false
    // when a saved place no longer resolves or the kind's work fails.
    virtual bool Undo(IPlvMarker* marker) = 0;
    virtual bool Redo(IPlvMarker* marker, uint8_t pass) = 0;
    // Reserved: answers true.
    virtual bool IsReservedSecond() = 0;
    // Absorbs a newer item of the same change; true when the newer item is no longer
    // needed.
    virtual bool Merge(IPlvSheet* sheet, IPlvUndoItem* newer) = 0;
    virtual bool IsMergeable() = 0;
    // Whether the item opens an undo step of its own (set at making).
    virtual bool IsTransformWorkingitem() = 0;
    virtual void SetTransformWorkingitem(bool on) = 0;
    // Markers of a command run and of a text-list synchronisation: both also open a step.
    virtual bool IsSkipAxonRun() = 0;
    virtual void SetSkipAxonRun(bool on) = 0;
    virtual bool IsSkipSublistSync() = 0;
    virtual void SetSkipSublistSync(bool on) = 0;
    // Reserved: false and true.
    virtual bool IsReservedThird() = 0;
    virtual bool IsReservedFourth() = 0;
    // A new id from the clock (whole seconds in the low half), of group 0 or of the
    // group in the high half; stored and answered.
    virtual uint64_t NewUndoID() = 0;
    virtual uint64_t NewUndoIDInGroup(uint32_t group) = 0;
    virtual uint64_t GetUndoID() = 0;
    // The single item of a branch of the history.
    virtual bool IsBranchItem() = 0;
    virtual void SetBranchItem(bool on) = 0;
    // A new reference to the working item, or an empty one.
    virtual CKwzComPtr<IPlvWorkingItem> GetWorkingItem() = 0;
    // A command-run marker ('anll', 'uixr'); a text-list synchronisation marker ('snll',
    // 'uiss').
    virtual bool IsAxonRunItem() = 0;
    virtual bool IsSublistSyncItem() = 0;
    // The item's name for the undo and redo lists, terminated within capacity
    // characters.
    virtual bool GetDisplayName(wchar_t* buffer, int32_t capacity) = 0;
    // Replaces the group (the high half of the id) and keeps the time.
    virtual void SetUndoGroup(uint32_t group) = 0;
    // Whether undoing the item now, through the controller (may be null), would change
    // nothing of the map: a record of the selection, or of what a change was about to
    // alter that was then refused. A group of such items alone is no step.
    virtual bool ChangesNothing(IPlvMarker* marker) = 0;
};
