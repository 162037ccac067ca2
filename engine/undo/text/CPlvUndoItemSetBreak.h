// The page or column break of a paragraph ('sbrk'): its whole break value before the
// change and the break bits it took.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextUndoItems.h"

class CPlvUndoItemSetBreak : public CPlvUndoItem, public IPlvUndoItemSetBreak {
public:
    static constexpr uint32_t kType = PlvUndoTypeCode("sbrk");

    bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t flags) override;

    uint32_t GetTypeCode() override { return kType; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{kType, PlvNewUndoItem<CPlvUndoItemSetBreak>, nullptr};

protected:
    ~CPlvUndoItemSetBreak() override = default;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }

private:
    uint32_t m_oldBreak = 0;
    uint32_t m_newBreak = 0;
};
