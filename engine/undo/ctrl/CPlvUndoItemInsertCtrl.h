// 'insc': one control inserted by id at the position: a registered control made from a
// set (kept as a copy), or a control code with its value. Undo deletes it when the cell
// there is still that control, redo inserts it again.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextUndoItems.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvUndoItemInsertCtrl : public CPlvUndoItem, public IPlvUndoItemInsertCtrl {
public:
    bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t id, IKwzParameterSet* set,
               uint32_t value) override;

    uint32_t GetTypeCode() override { return PLVUNDO_INSERTCTRL; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_INSERTCTRL, PlvNewUndoItem<CPlvUndoItemInsertCtrl>, nullptr};

protected:
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }

private:
    // The cells the inserted control takes at the position; 0 when what stands there is
    // not the recorded control.
    uint32_t Width(const CPlvListPos& position) const;

    uint32_t m_id = 0;
    CKwzParameterSet m_set;
    uint32_t m_value = 0;
};
