// 'zord': the z-order a field's mark takes when a field is wrapped around text. Undo
// changes nothing (the marks go with the text they stand in); redo gives the mark at
// the position the z-order again and, for a field end, updates its field.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvCtrlUndoItems.h"

class CPlvUndoItemZorder : public CPlvUndoItem, public IPlvUndoItemZorder {
public:
    // code: the field's id for its begin mark, or the field-end control code.
    bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t code, uint32_t zOrder) override;

    uint32_t GetTypeCode() override { return PLVUNDO_ZORDER; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_ZORDER, PlvNewUndoItem<CPlvUndoItemZorder>, nullptr};

protected:
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }

private:
    uint32_t m_code = 0;
    uint32_t m_zOrder = 0;
};
