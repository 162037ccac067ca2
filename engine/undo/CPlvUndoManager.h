// The undo manager of a sheet. While the view's controller edits a text, items are
// recorded in the text-list stack, which goes into the history as one step when the
// editing ends or moves to another text; otherwise items are elements of the history at
// the current nesting level; a top-level element whose item opens a step of its own (the
// transform flag, a working item, or either skip flag) is a step head, and a step runs
// from its head to the next one. The position counts the elements that are done. The
// stack's steps come after the history's done ones: undo takes the stack's first, redo
// the history's, and a new step in either drops everything the two could redo.
//
// The number of step heads below the position (undoable steps) and of top-level
// elements (step total, held against the step limit) are kept as elements are added,
// run, cut and trimmed, each change looking only at the elements it touches; only a
// change of the tree's shape (a branch) counts them afresh.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/undo/CPlvListUndoManager.h"
#include "engine/undo/CPlvUndoHistory.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/topic/CPlvTopicGuidIndex.h"
#include "foundation/CKwzComPtr.h"

// The most steps a history keeps (512); below 1 there is no limit.
int32_t PlvUndoStepLimit();

class CPlvUndoManager final : public IPlvUndoManager, public CPlvUndoHistory {
public:
    explicit CPlvUndoManager(CPlvSheet* sheet);
    ~CPlvUndoManager() override;
    CPlvUndoManager(const CPlvUndoManager&) = delete;
    CPlvUndoManager& operator=(const CPlvUndoManager&) = delete;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    CPlvSheet* GetSheet() override { return m_sheet; }
    int32_t BeginRecord() override;
    void EndRecord() override;
    bool AddItem(IPlvUndoItem* item) override;
    bool InsertItemAfterStep(uint64_t undoID, IPlvUndoItem* item, int32_t level) override;
    bool AppendItem(IPlvUndoItem* item, int32_t level) override;
    bool UndoSteps(IPlvMarker* marker, int32_t n) override;
    bool RedoSteps(IPlvMarker* marker, int32_t n) override;
    void TrimSteps(int32_t n) override;
    void TrimBeforeUndoID(uint64_t undoID) override;
    void SuspendRecord(bool suspend) override;
    int32_t GetSuspendCount() override { return m_suspendCount; }
    IPlvUndoItem* GetStepHeadItem() override;
    int32_t GetState() override { return m_state; }
    bool IsUndoEmpty() override;
    int32_t GetUndoCount() override { return m_undoableSteps + m_listUndo._GetUndoCount(); }
    uint64_t GetFirstUndoPos() override;
    IPlvUndoItem* GetPrevUndoItem(uint64_t& token) override;
    int32_t GetListUndoCount() override { return m_listUndo._GetUndoCount(); }
    uint64_t GetListFirstUndoPos() override { return m_listUndo._GetFirstUndoPos(); }
    IPlvUndoItem* GetListPrevUndoItem(uint64_t& token) override { return m_listUndo._GetPrevUndoItem(token); }
    bool IsRedoEmpty() override;
    int32_t GetRedoCount() override;
    uint64_t GetFirstRedoPos() override;
    IPlvUndoItem* GetNextRedoItem(uint64_t& token) override;
    int32_t GetListRedoCount() override { return m_listUndo._GetRedoCount(); }
    uint64_t GetListFirstRedoPos() override { return m_listUndo._GetFirstRedoPos(); }
    IPlvUndoItem* GetListNextRedoItem(uint64_t& token) override { return m_listUndo._GetNextRedoItem(token); }
    bool GetStepDisplayName(IPlvUndoItem* head, wchar_t* buffer, int32_t capacity) override;
    int32_t RecountSteps() override;
    CKwzComPtr<IPlvUndoItem> GetBranchItem(const tagPLVBRANCHQUERY& query) override;
    int32_t GetBranchIndex(IPlvUndoItem* item, bool children) override;
    bool SelectBranch(uint64_t undoID) override;
    bool AddNullItem() override;
    bool AddAxonRunNullItem(uint64_t undoID) override;
    bool AddSublistSyncNullItem(uint64_t undoID) override;
    bool AddClipboardSyncNullItem(uint64_t undoID) override;
    bool IsReservedManagerQuery() override { return false; }
    bool JoinSteps(int32_t n) override;
    void SetNonMerging(bool on) override { m_nonMerging += on ? 1 : -1; }
    int32_t GetNonMergingCount() override { return m_nonMerging; }
    bool IsTransformMode() override { return m_transformMode; }
    void SetTransformMode(bool on) override { m_transformMode = on; }
    bool GoToUndoID(uint64_t undoID, bool undo) override;
    bool InsertBranchItem(IPlvUndoItem* item, int32_t level) override;
    int32_t MarkPosition() override { return m_mark = m_position; }
    void SetKeepPendingBegins(bool keep) override { m_keepPendingBegins = keep; }
    bool FlushListUndo() override;
    void UndoListAll(IPlvMarker* marker) override;
    void SetSavedPlace(bool here) override;

    int32_t _GetItemCount() const { return GetElementCount(); }
    int32_t _GetPosition() const { return m_position; }
    int32_t _GetLevel() const { return m_level; }
    int32_t _GetMark() const { return m_mark; }
    int32_t _GetTopLevelCount() const { return m_stepTotal; }
    int32_t _GetUndoableSteps() const { return m_undoableSteps; }
    bool _IsRecordable() const { return m_suspendCount <= 0; }
    CPlvListUndoManager& _GetListUndoManager() { return m_listUndo; }
    // The topics of the map by instance GUID and by topic id for the items of the run
    // going on; dropped when the run ends.
    CPlvTopicGuidIndex& _GetTopicIndex() { return m_topicIndex; }
    CPlvTopicIDIndex& _GetTopicIDIndex() { return m_topicIDIndex; }

    // Whether the element opens a step of its own.
    static bool IsStepHead(const CUndoElement& element);

private:
    bool RecordInHistory(IPlvUndoItem* item);
    bool RecordInTextSession(IPlvUndoItem* item, const _GUID& text);
    // Whether the item continues the element's and was merged into its item.
    bool MergesInto(const CUndoElement& before, IPlvUndoItem* item);
    // Whether the view's controller edits a text: true with that text's list id.
    bool EditsText(_GUID* text);
    // Whether a text is being edited (as EditsText); a text-list stack of an editing that
    // ended, or of another text, first goes into the history: before recording always
    // (dropping what it holds undone), before an undo or redo only with nothing undone.
    bool SettleTextSession(_GUID* text, bool recording);
    // The nearest step head below (above) the index; -1 (the item count) when none.
    int32_t PrevStepHead(int32_t index);
    int32_t NextStepHead(int32_t index);
    // PrevStepHead of the position during an undo or redo run.
    int32_t RunStepHead();
    // Runs the history part of an undo or redo of n steps; false when any item failed.
    bool UndoHistorySteps(IPlvMarker* marker, int32_t n);
    bool RedoHistorySteps(IPlvMarker* marker, int32_t n);
    // The index of the step head whose item has the id (the first element counting as
    // one), -1 when none; with ordinal, its number among the steps.
    int32_t FindStepByID(uint64_t undoID, int32_t* ordinal);
    // Ends an undo or redo run: the state idle, the run's topic indexes dropped, recording
    // resumed.
    void EndRun();
    // Removes the first count elements with what the counts and the mark hold of them.
    void RemoveFront(int32_t count);
    // Drops the elements from the position on (nothing left to redo).
    void CutAtPosition();
    // Adds the element behind the last one; false when the history cannot grow.
    bool StoreAtEnd(CUndoElement& element);
    void KeepMarkInRange();
    // At the end of the outermost group: the elements it added to the history are dropped
    // when none of them changes anything (a command refused after recording the selection
    // or the placements it was about to change), so that an undo never runs a step that
    // shows nothing. True when the group leaves nothing in the history.
    bool DropUnchangedGroup();
    // The same for the elements the group added to the text-list stack while a text is
    // edited.
    bool DropUnchangedListGroup();
    // Before the outermost group's first item cuts what the history (the text-list stack)
    // could redo: keeps it, with the counts and the mark, so that a group dropped at its
    // end puts it back. KeepRedo answers whether it kept; KeepListRedo, when it cannot,
    // takes from the group the right to drop what it adds to the stack.
    bool KeepRedo();
    void KeepListRedo();
    // After the group was dropped on both sides: what was kept goes back where it was, and
    // the sheet's and the book's change marks are as they were when the group began (a
    // command that sets values the map already holds marks the sheet changed on its way).
    void PutBackRedo();
    void PutBackChangeMarks();
    void ForgetKeptRedo();
    // The history's shape changes: what was kept of it cannot go back, nor the group go.
    void LoseKeptHistory();
    bool AddMarkerItem(CPlvUndoItem* item, uint64_t undoID);
    IPlvMarker* FirstViewMarker();
    // The newest item done at the place, the stack's before the history's; null at the start.
    IPlvUndoItem* LastDoneItem();
    // After an undo or redo: the sheet is unchanged at the saved place and changed elsewhere.
    void SettleModified();

    CPlvSheet* m_sheet;
    int32_t m_level = 0;
    int32_t m_pendingBegins = 0;
    int32_t m_suspendCount = 0;
    int32_t m_stepTotal = 0;
    int32_t m_undoableSteps = 0;
    int32_t m_position = 0;
    int32_t m_mark = -1;
    int32_t m_state = PLVUNDO_IDLE;
    int32_t m_nonMerging = 0;
    bool m_transformMode = true;
    CPlvListUndoManager m_listUndo;
    bool m_keepPendingBegins = false;
    // The elements the outermost open group added at the end of the history; -1 without
    // such a group, or when its elements are no longer the last ones.
    int32_t m_groupAdded = -1;
    // The elements it added to the text-list stack, on the same terms.
    int32_t m_listAdded = -1;
    // What the group's first item cut from the history, and where, with the counts and
    // the mark as they were; and what it cut from the text-list stack.
    bool m_historyKept = false;
    PLVKEPTTAIL m_keptTail;
    int32_t m_keptPosition = 0;
    int32_t m_keptStepTotal = 0;
    int32_t m_keptUndoableSteps = 0;
    int32_t m_keptMark = -1;
    bool m_listKept = false;
    CUndoElementArray m_keptList;
    int32_t m_keptListPosition = 0;
    uint32_t m_sheetMarkAtBegin = 0;
    uint8_t m_bookMarkAtBegin = 0;
    CPlvTopicGuidIndex m_topicIndex;
    CPlvTopicIDIndex m_topicIDIndex;
    // During a run: the step head below `from` is `head`, and none lies between them.
    struct RunHead {
        int32_t from;
        int32_t head;
    };
    std::optional<RunHead> m_runHead;
    // The saved place, when there is one: the newest item done there, held so that no
    // other item can take its address while it may come back.
    bool m_hasSavedPlace = false;
    CKwzComPtr<IPlvUndoItem> m_savedLast;
};
