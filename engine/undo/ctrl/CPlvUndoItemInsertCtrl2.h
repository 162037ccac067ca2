// 'inc2': an existing control object placed in text. Undo takes the object out of the
// text and holds it, alive, until redo puts the same object back; an item destroyed
// while it holds the object destroys it through the map's root context it remembered,
// which is why a sheet deletes its undo manager before its map.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvCtrlUndoItems.h"

class CPlvCtrl;
class CPlvRootNerve;

class CPlvUndoItemInsertCtrl2 : public CPlvUndoItem, public IPlvUndoItemInsertCtrl2 {
public:
    bool _Init(IPlvMarker* marker, const CPlvListPos& position) override;

    uint32_t GetTypeCode() override { return PLVUNDO_INSERTCTRL2; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    // The control held while the insertion is undone; null while it stands in text.
    CPlvCtrl* _GetHeldCtrl() const { return m_held; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_INSERTCTRL2, PlvNewUndoItem<CPlvUndoItemInsertCtrl2>, nullptr};

protected:
    ~CPlvUndoItemInsertCtrl2() override;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }

private:
    CPlvRootNerve* m_root = nullptr;
    CPlvCtrl* m_held = nullptr;
    uint32_t m_displayCtrlID = 0;
};
