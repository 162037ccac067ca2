// The properties of a text list changed from a set ('lspr'): the list's properties
// before, in a set of the applied set's id, and a copy of the applied set.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvUndoItemListProperty : public CPlvUndoItem, public IPlvUndoItemListProperty {
public:
    static constexpr uint32_t kType = PlvUndoTypeCode("lspr");

    bool _Init(IPlvMarker* marker, CPlvList* list, IKwzParameterSet* set) override;

    uint32_t GetTypeCode() override { return kType; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{kType, PlvNewUndoItem<CPlvUndoItemListProperty>, nullptr};

protected:
    ~CPlvUndoItemListProperty() override = default;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }
    bool _IsReservedFlag(uint32_t, uint32_t) override { return true; }

private:
    CKwzParameterSet m_old;
    CKwzParameterSet m_new;
};
