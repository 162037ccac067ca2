// 'pshp': paragraph formatting applied to a run of paragraphs. The item keeps each
// paragraph's shape id, held in the shared table; undo gives them back, redo applies the
// kept context again through the paragraph shape handler.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextShapeUndoItems.h"

class CPlvUndoItemParaShape : public CPlvUndoItem, public IPlvUndoItemParaShape {
public:
    bool _Init(IPlvMarker* marker, CPlvList* list, CKwzPara* first, CKwzPara* last,
               const CPlvParaShapeCtx& context) override;

    uint32_t GetTypeCode() override { return PLVUNDO_PARASHAPE; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_PARASHAPE, PlvNewUndoItem<CPlvUndoItemParaShape>, nullptr};

protected:
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }
    // The paragraphs hold the shapes an undo would give back.
    bool _ChangesNothing(IPlvMarker* marker) override;

private:
    int32_t m_paraCount = 0;
    CPlvParaShapeCtx m_context{PLV_CS_UNSET};
    std::vector<CPlvParaShapeID> m_ids;
};
