// The selection before a change ('selt'): the caret by edit mode in the saved records,
// and the range's whole selection as its own archive form in a memory block. Undo and
// redo both restore the selection and move the caret; two such items merged keep the
// older caret and the newer selection.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvSelectionUndoItems.h"

class CPlvUndoItemSelection : public CPlvUndoItem, public IPlvUndoItemSelection {
public:
    bool _Init(IPlvRange* range, bool previous) override;

    uint32_t GetTypeCode() override { return PLVUNDO_SELECTION; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    uint32_t _GetSavedSize() const { return m_savedSize; }
    uint32_t _GetDisplayCtrlID() const { return m_displayCtrlID; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_SELECTION, PlvNewUndoItem<CPlvUndoItemSelection>, nullptr};

protected:
    ~CPlvUndoItemSelection() override;
    void _PrepareUndoRedo(IPlvMarker* marker, bool undo) override;
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _MergeItem(IPlvSheet* sheet, IPlvUndoItem* newer) override;
    bool _IsMergeable() override { return true; }
    // The selection is no part of the map.
    bool _ChangesNothing(IPlvMarker*) override { return true; }
    bool _IsTextItem() override { return true; }

private:
    // Restores the saved selection into the range; false when reading it failed.
    bool RestoreSelection(IPlvRange* range);

    uint32_t m_savedSize = 0;
    void* m_saved = nullptr;
    uint32_t m_displayCtrlID = 0;
    bool m_previous = false;
};
