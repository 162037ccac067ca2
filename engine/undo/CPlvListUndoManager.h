// The text-list undo stack beside a sheet's history: a flat array of elements with its
// own position, consulted by the undo manager before its history. It holds the steps
// recorded while the view's controller edits one text (the text it belongs to), until
// the editing ends and they go into the history as one step, or are all undone.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvHistoryNode.h"
#include "foundation/KwzTypes.h"

class IPlvMarker;

class CPlvListUndoManager : public CUndoElementArray {
public:
    CPlvListUndoManager() = default;
    virtual ~CPlvListUndoManager() { _Clear(); }
    CPlvListUndoManager(const CPlvListUndoManager&) = delete;
    CPlvListUndoManager& operator=(const CPlvListUndoManager&) = delete;

    // The nearest top-level element below (above) the index: true and the index set to
    // it; else false with the index 0 (the element count). -1 answers false at once.
    bool _FindPrevTopLevel(int32_t& index);
    bool _FindNextTopLevel(int32_t& index);

    int32_t _GetItemCount() const { return GetSize(); }
    bool _IsEmpty() const { return GetSize() == 0; }
    int32_t _GetPosition() const { return m_position; }
    void _SetPosition(int32_t position) { m_position = position; }
    int32_t _GetState() const { return m_state; }
    int32_t _GetUndoCount();
    int32_t _GetRedoCount();
    uint64_t _GetFirstUndoPos();
    IPlvUndoItem* _GetPrevUndoItem(uint64_t& token);
    uint64_t _GetFirstRedoPos();
    IPlvUndoItem* _GetNextRedoItem(uint64_t& token);

    // Undoes n steps: true, or false (the stack then emptied) when an item failed.
    bool _Undo(IPlvMarker* marker, int32_t n);
    // Redoes n steps: the last item's answer (false when none ran); stops at a failure.
    bool _Redo(IPlvMarker* marker, int32_t n);
    // Drops the elements from the position on.
    void _Truncate();
    void _Clear();
    const _GUID& _GetListUUID() const { return m_listUUID; }
    void _SetListUUID(const _GUID& list) { m_listUUID = list; }
    // Records the item (its reference taken over) at the position at the level, after
    // dropping what could be redone; false when the stack cannot grow (the item is then
    // released).
    bool _Record(IPlvUndoItem* item, int32_t level);

private:
    int32_t m_position = 0;
    int32_t m_state = 0;
    // The text list the stack belongs to.
    _GUID m_listUUID{};
};
