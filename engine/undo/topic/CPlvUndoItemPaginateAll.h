// A step after which the whole map's text is paginated again ('pgna'), on undo as on
// redo. Two in one step are one.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextShapeUndoItems.h"

inline constexpr uint32_t PLVUNDO_PAGINATEALL = PlvUndoTypeCode("pgna");

class CPlvUndoItemPaginateAll : public CPlvUndoItem, public IPlvUndoItemPaginateAll {
public:
    // Keeps the caret's place; the controller writes the root container's as -1, the
    // unset form, so the step runs as well without a tree place.
    bool _Init(const tagPLVNERVEPOS& caret) override;

    uint32_t GetTypeCode() override { return PLVUNDO_PAGINATEALL; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_PAGINATEALL, PlvNewUndoItem<CPlvUndoItemPaginateAll>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _MergeItem(IPlvSheet* sheet, IPlvUndoItem* newer) override;
    bool _IsMergeable() override { return true; }
    // It only paginates the map again.
    bool _ChangesNothing(IPlvMarker*) override { return true; }
};
