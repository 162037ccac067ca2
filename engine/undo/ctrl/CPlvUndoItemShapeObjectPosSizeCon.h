// 'spsc': heads one nudge or resize command over the selected shape objects. It changes
// nothing itself; a repeat of the same command over as many objects merges into it, so
// that repeated nudges undo as one step.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvShapeObjectUndoItems.h"

class CPlvUndoItemShapeObjectPosSizeCon : public CPlvUndoItem, public IPlvUndoItemShapeObjectPosSizeCon {
public:
    bool _Init(IPlvMarker* marker, uint32_t commandID, uint32_t count) override;

    uint32_t GetTypeCode() override { return PLVUNDO_SHAPEOBJECTPOSSIZECON; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_SHAPEOBJECTPOSSIZECON,
                                         PlvNewUndoItem<CPlvUndoItemShapeObjectPosSizeCon>, nullptr};

protected:
    bool _UndoRedoText(IPlvMarker*, CPlvListPos2&, bool, uint8_t) override { return true; }
    bool _MergeItem(IPlvSheet* sheet, IPlvUndoItem* newer) override;
    bool _IsMergeable() override { return true; }
    bool _IsTextItem() override { return true; }
    bool _IsReservedFlag(uint32_t, uint32_t) override { return true; }

private:
    uint32_t m_commandID = 0;
    uint32_t m_count = 0;
};
