// 'pnum': one numbering replaced by another in the numbered paragraphs of the map (with
// all clear, from the caret's paragraph on). Undo replaces the new numbering by the old
// one through the paragraph shape handler's numbering change, redo the old by the new;
// the item holds both ids in the shared numbering table.
#pragma once

#include <cstdint>

#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextShapeUndoItems.h"

class CPlvUndoItemParaNumbering : public CPlvUndoItem, public IPlvUndoItemParaNumbering {
public:
    bool _Init(IPlvMarker* marker, const CPlvListPos& caret, uint32_t oldID, uint32_t newID, bool all) override;

    uint32_t GetTypeCode() override { return PLVUNDO_PARANUMBERING; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_PARANUMBERING, PlvNewUndoItem<CPlvUndoItemParaNumbering>, nullptr};

protected:
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }
    bool _IsReservedFlag(uint32_t, uint32_t) override { return true; }

private:
    CPlvNumberingShapeID m_oldID{0};
    CPlvNumberingShapeID m_newID{0};
    bool m_all = false;
};
