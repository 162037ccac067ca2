// 'rtsh': the value of one range-tag kind applied to the text from a list position to a
// paragraph position. The item keeps every touched paragraph's tags of the kind; undo
// puts them back (removing the kind's tags where there were none), redo applies the kept
// value again through the controller's range-tag handler of the kind. Both refuse,
// changing nothing, when a paragraph's length changed since.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/richtext/CPlvRangeTagShapeSave.h"
#include "engine/text/char/CPlvRangeTagShapeCtx.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextShapeUndoItems.h"

class CPlvUndoItemRangeTagShape : public CPlvUndoItem, public IPlvUndoItemRangeTagShape {
public:
    bool _Init(IPlvMarker* marker, const CPlvListPos& from, const CKwzParaPos& to,
               const CPlvRangeTagShapeCtx& context) override;

    uint32_t GetTypeCode() override { return PLVUNDO_RANGETAGSHAPE; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_RANGETAGSHAPE, PlvNewUndoItem<CPlvUndoItemRangeTagShape>, nullptr};

protected:
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }

private:
    uint32_t m_kind = 0;
    int32_t m_paraCount = 0;
    uint32_t m_end = 0;
    CPlvRangeTagShapeCtx m_context{PLV_CS_UNSET};
    std::vector<CPlvRangeTagShapeSave> m_saves;
};
