// A run of cells moved from one text place to another ('mvtx'). The saved place is where
// the run was taken from, the target where it was put, both as the text read after the
// move; every undo and redo rewrites both so the next one finds the run where this one
// left it.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvCtrlUndoItems.h"

class CPlvUndoItemMoveText : public CPlvUndoItem, public IPlvUndoItemMoveText {
public:
    static constexpr uint32_t kType = PlvUndoTypeCode("mvtx");

    bool _Init(IPlvMarker* marker, const CPlvListPos& from, uint32_t count, const CPlvListPos& to) override;

    uint32_t GetTypeCode() override { return kType; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    const tagPLVTEXTPOS& _GetTarget() const { return m_target; }

    inline static PLVUNDOITEMINFO s_info{kType, PlvNewUndoItem<CPlvUndoItemMoveText>, nullptr};

protected:
    ~CPlvUndoItemMoveText() override = default;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }
    bool _IsReservedFlag(uint32_t, uint32_t) override { return true; }

private:
    tagPLVTEXTPOS m_target;
    uint32_t m_count = 0;
};
