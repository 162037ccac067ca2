// Cells overwritten by a new text ('rept'): the old cells and the new text. The controls
// and paragraph ends of the new text, and the deletion of surplus old cells, are items
// of their own recorded after this one in the same step; this item rewrites only the
// plain cells between them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextUndoItems.h"

class CPlvUndoItemReplaceText : public CPlvUndoItem, public IPlvUndoItemReplaceText {
public:
    static constexpr uint32_t kType = PlvUndoTypeCode("rept");

    bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t cells, const wchar_t* text,
               uint32_t length) override;

    uint32_t GetTypeCode() override { return kType; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{kType, PlvNewUndoItem<CPlvUndoItemReplaceText>, nullptr};

protected:
    ~CPlvUndoItemReplaceText() override = default;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }

private:
    std::wstring m_old;
    std::wstring m_new;
};
