// A typing step in one paragraph ('inpt'): the cells it removed with their character
// style, then the cells it typed with the typed style. Typing on, and removing on in
// either direction, merges into one item; a step that both removed and typed stays
// alone.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/text/char/CPlvCharStyleSet.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextUndoItems.h"

class CPlvUndoItemInputText : public CPlvUndoItem, public IPlvUndoItemInputText {
public:
    static constexpr uint32_t kType = PlvUndoTypeCode("inpt");

    bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t removed, const wchar_t* text,
               uint32_t inserted, const CPlvCharStyleSet& candidate) override;

    uint32_t GetTypeCode() override { return kType; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    uint32_t _GetRemovedCount() const { return m_removed; }
    uint32_t _GetTypedCount() const { return m_typed; }
    // The removed cells followed by the typed ones.
    const std::deque<wchar_t>& _GetCells() const { return m_cells; }

    inline static PLVUNDOITEMINFO s_info{kType, PlvNewUndoItem<CPlvUndoItemInputText>, nullptr};

protected:
    ~CPlvUndoItemInputText() override = default;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t pass) override;
    bool _MergeItem(IPlvSheet* sheet, IPlvUndoItem* newer) override;
    bool _IsMergeable() override { return true; }
    bool _IsTextItem() override { return true; }

private:
    // Whether the paragraph holds the saved cells [first, first + count) at the position.
    bool Holds(const CPlvListPos& pos, uint32_t first, uint32_t count) const;

    std::deque<wchar_t> m_cells;
    uint32_t m_removed = 0;
    CPlvCharStyleSet m_removedStyle;
    uint32_t m_typed = 0;
    CPlvCharStyleSet m_typedStyle;
};
