// The undo manager of a sheet: records changes as undo items, groups them into undo
// steps, and undoes and redoes whole steps. The sheet owns its manager: AddRef and
// Release answer 1 and the sheet deletes it.
#pragma once

#include <cstdint>

#include "foundation/CKwzComPtr.h"
#include "foundation/IUnknown.h"

class CPlvSheet;
class IPlvMarker;
class IPlvUndoItem;

// Query of GetBranchItem: the node of the history whose first element holds the item;
// among its children (children set) or its siblings, the branch of that number; the
// element at that index of the branch.
struct tagPLVBRANCHQUERY {
    IPlvUndoItem* item = nullptr;
    int32_t branch = 0;
    int32_t index = 0;
    bool children = false;
};

// GetState.
inline constexpr int32_t PLVUNDO_IDLE = 0;
inline constexpr int32_t PLVUNDO_UNDOING = 1;
inline constexpr int32_t PLVUNDO_REDOING = 2;

class IPlvUndoManager : public IUnknown {
public:
    ~IPlvUndoManager() override = default;

    virtual CPlvSheet* GetSheet() = 0;
    // Opens a group (groups nest); answers the number of groups not yet holding items.
    virtual int32_t BeginRecord() = 0;
    // Closes a group; closing the outermost one ends its step, and the oldest step goes
    // when the history is over its limit.
    virtual void EndRecord() = 0;
    // Records the item; the manager takes over the caller's reference to it. While
    // recording is suspended the item is released and the answer is true.
    virtual bool AddItem(IPlvUndoItem* item) = 0;
    // Inserts the item behind the step whose head has the id (at the front for id -1);
    // the manager adds a reference of its own.
    virtual bool InsertItemAfterStep(uint64_t undoID, IPlvUndoItem* item, int32_t level) = 0;
    // Appends the item at the end without merging; the manager adds a reference.
    virtual bool AppendItem(IPlvUndoItem* item, int32_t level) = 0;
    // Undoes or redoes n steps through the editing controller; false when an item of the
    // run failed.
    virtual bool UndoSteps(IPlvMarker* marker, int32_t n) = 0;
    virtual bool RedoSteps(IPlvMarker* marker, int32_t n) = 0;
    // Removes the oldest n steps; -1 empties the whole history.
    virtual void TrimSteps(int32_t n) = 0;
    // Removes everything before the step whose head has the id.
    virtual void TrimBeforeUndoID(uint64_t undoID) = 0;
    // true suspends recording once more, false takes one suspension back (never below
    // none).
    virtual void SuspendRecord(bool suspend) = 0;
    // Recording is suspended while the count is above 0.
    virtual int32_t GetSuspendCount() = 0;
    // The head item of the step being run, or of the group being recorded; no reference
    // added.
    virtual IPlvUndoItem* GetStepHeadItem() = 0;
    // PLVUNDO_IDLE, PLVUNDO_UNDOING or PLVUNDO_REDOING.
    virtual int32_t GetState() = 0;

    virtual bool IsUndoEmpty() = 0;
    virtual int32_t GetUndoCount() = 0;
    // Walks the undoable steps from the newest: a token (0 at the end), then the head
    // item at the token (no reference added), moving the token on.
    virtual uint64_t GetFirstUndoPos() = 0;
    virtual IPlvUndoItem* GetPrevUndoItem(uint64_t& token) = 0;
    virtual int32_t GetListUndoCount() = 0;
    virtual uint64_t GetListFirstUndoPos() = 0;
    virtual IPlvUndoItem* GetListPrevUndoItem(uint64_t& token) = 0;
    virtual bool IsRedoEmpty() = 0;
    virtual int32_t GetRedoCount() = 0;
    virtual uint64_t GetFirstRedoPos() = 0;
    virtual IPlvUndoItem* GetNextRedoItem(uint64_t& token) = 0;
    virtual int32_t GetListRedoCount() = 0;
    virtual uint64_t GetListFirstRedoPos() = 0;
    virtual IPlvUndoItem* GetListNextRedoItem(uint64_t& token) = 0;
    // The name of the step the head item opens, terminated within capacity characters.
    virtual bool GetStepDisplayName(IPlvUndoItem* head, wchar_t* buffer, int32_t capacity) = 0;
    // Counts the steps afresh; answers the number of top-level elements.
    virtual int32_t RecountSteps() = 0;

    // Branches of the history: an element of another branch (a new reference, or
    // empty), the number of branches around the item's node, and the branch of an id
    // made the active one.
    virtual CKwzComPtr<IPlvUndoItem> GetBranchItem(const tagPLVBRANCHQUERY& query) = 0;
    virtual int32_t GetBranchIndex(IPlvUndoItem* item, bool children) = 0;
    virtual bool SelectBranch(uint64_t undoID) = 0;

    // Records an empty step; records the marker of a command run, of a text-list
    // synchronisation or of a clipboard synchronisation with the id. Without memory the
    // history is emptied and the answer is false.
    virtual bool AddNullItem() = 0;
    virtual bool AddAxonRunNullItem(uint64_t undoID) = 0;
    virtual bool AddSublistSyncNullItem(uint64_t undoID) = 0;
    virtual bool AddClipboardSyncNullItem(uint64_t undoID) = 0;
    // Reserved: answers false.
    virtual bool IsReservedManagerQuery() = 0;
    // Joins the newest n undoable steps to the step before them.
    virtual bool JoinSteps(int32_t n) = 0;
    // true stops merging once more, false takes one stop back.
    virtual void SetNonMerging(bool on) = 0;
    virtual int32_t GetNonMergingCount() = 0;
    // With the transform mode off, recorded items join the step before them.
    virtual bool IsTransformMode() = 0;
    virtual void SetTransformMode(bool on) = 0;
    // Undoes (undo set) or redoes until the step whose head has the id.
    virtual bool GoToUndoID(uint64_t undoID, bool undo) = 0;
    // Records the item as a new branch at the current place; the manager adds a
    // reference. False, nothing recorded, without memory.
    virtual bool InsertBranchItem(IPlvUndoItem* item, int32_t level) = 0;
    // Trimming never removes the elements from the marked place on; answers the place.
    virtual int32_t MarkPosition() = 0;
    virtual void SetKeepPendingBegins(bool keep) = 0;
    // Moves the text-list stack into the history as one step (text editing ended).
    virtual bool FlushListUndo() = 0;
    // Undoes the whole text-list stack and empties it.
    virtual void UndoListAll(IPlvMarker* marker) = 0;
    // here: the current place is the state the sheet was saved in (or opened from); an
    // undo or redo that ends there marks the sheet unchanged, one that ends elsewhere
    // changed. false: no place is (the sheet changed in a way no step holds).
    virtual void SetSavedPlace(bool here) = 0;
};
