// 'cshp': character formatting applied to the text from a list position to a paragraph
// position. The item keeps the runs of every paragraph the span touches; undo puts them
// back, redo applies the kept context again through the character shape handler. Both
// refuse, changing nothing, when a paragraph's length changed since.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/richtext/CPlvCharShapeSave.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextShapeUndoItems.h"

class CPlvUndoItemCharShape : public CPlvUndoItem, public IPlvUndoItemCharShape {
public:
    bool _Init(IPlvMarker* marker, const CPlvListPos& from, const CKwzParaPos& to,
               const CPlvCharShapeCtx& context) override;

    uint32_t GetTypeCode() override { return PLVUNDO_CHARSHAPE; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_CHARSHAPE, PlvNewUndoItem<CPlvUndoItemCharShape>, nullptr};

protected:
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }
    // The paragraphs hold the runs an undo would give back.
    bool _ChangesNothing(IPlvMarker* marker) override;

private:
    int32_t m_paraCount = 0;
    uint32_t m_end = 0;
    CPlvCharShapeCtx m_context;
    std::vector<CPlvCharShapeSave> m_saves;
};
