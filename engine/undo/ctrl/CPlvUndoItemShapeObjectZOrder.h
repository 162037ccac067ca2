// 'sozo': one shape object moved in the map's z-order list of count objects, from its
// old z-order by the move to the target index. Undo moves it back with the same move;
// both runs refuse when the map no longer holds as many shape objects.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvShapeObjectUndoItems.h"

class CPlvUndoItemShapeObjectZOrder : public CPlvUndoItem, public IPlvUndoItemShapeObjectZOrder {
public:
    bool _Init(IPlvMarker* marker, int32_t oldZOrder, int32_t target, int32_t count) override;

    uint32_t GetTypeCode() override { return PLVUNDO_SHAPEOBJECTZORDER; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_SHAPEOBJECTZORDER, PlvNewUndoItem<CPlvUndoItemShapeObjectZOrder>,
                                         nullptr};

protected:
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }
    bool _IsReservedFlag(uint32_t, uint32_t) override { return true; }

private:
    int32_t m_oldZOrder = 0;
    int32_t m_target = 0;
    int32_t m_count = 0;
};
