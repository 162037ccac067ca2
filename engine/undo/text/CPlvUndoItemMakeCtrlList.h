// A text list of a control made or removed ('mkcl'). A removed list's properties are
// kept, so that undo makes the list again as it was.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvUndoItemMakeCtrlList : public CPlvUndoItem, public IPlvUndoItemMakeCtrlList {
public:
    static constexpr uint32_t kType = PlvUndoTypeCode("mkcl");

    bool _Init(IPlvMarker* marker, CPlvCtrl* ctrl, int32_t index, bool create) override;

    uint32_t GetTypeCode() override { return kType; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{kType, PlvNewUndoItem<CPlvUndoItemMakeCtrlList>, nullptr};

protected:
    ~CPlvUndoItemMakeCtrlList() override = default;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }
    bool _IsReservedFlag(uint32_t, uint32_t) override { return true; }

private:
    uint32_t m_ctrlID = 0;
    uint32_t m_nameID = 0;
    int32_t m_index = 0;
    bool m_create = false;
    CKwzParameterSet m_saved;
};
