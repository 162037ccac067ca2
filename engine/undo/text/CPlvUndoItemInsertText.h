// A run of plain cells inserted with one character style ('inst'). Typing on at the end
// of the run, or in front of it, merges into one item.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/text/char/CPlvCharStyleSet.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextUndoItems.h"

class CPlvUndoItemInsertText : public CPlvUndoItem, public IPlvUndoItemInsertText {
public:
    static constexpr uint32_t kType = PlvUndoTypeCode("inst");

    bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t count, const wchar_t* text,
               const CPlvCharStyleSet& candidate) override;

    uint32_t GetTypeCode() override { return kType; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    uint32_t _GetCount() const { return static_cast<uint32_t>(m_cells.size()); }

    inline static PLVUNDOITEMINFO s_info{kType, PlvNewUndoItem<CPlvUndoItemInsertText>, nullptr};

protected:
    ~CPlvUndoItemInsertText() override = default;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t pass) override;
    bool _MergeItem(IPlvSheet* sheet, IPlvUndoItem* newer) override;
    bool _IsMergeable() override { return true; }
    bool _IsTextItem() override { return true; }

private:
    std::deque<uint32_t> m_cells;
    CPlvCharStyleSet m_style;
};
