// The drawing shape of one control changed through a parameter set ('ctps'): a topic's
// shape of one present type, or an attached item's shape. The item keeps the values
// before the change and the values of the change; two changes of the same control and
// present type made one after another merge into one.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "params/sets/CKwzParameterSet.h"

inline constexpr uint32_t PLVUNDO_CTRLPRESENTSHAPE = PlvUndoTypeCode("ctps");

class CPlvUndoItemCtrlPresentShape : public CPlvUndoItem, public IPlvUndoItemCtrlPresentShape {
public:
    bool _Init(IPlvMarker* marker, CPlvCtrl* ctrl, IKwzParameterSet* set, int presentType) override;

    uint32_t GetTypeCode() override { return PLVUNDO_CTRLPRESENTSHAPE; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_CTRLPRESENTSHAPE, PlvNewUndoItem<CPlvUndoItemCtrlPresentShape>,
                                         nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    bool _MergeItem(IPlvSheet* sheet, IPlvUndoItem* newer) override;

private:
    // The undo set: empty nested sets where the change holds nested sets, item 5 telling
    // which it holds, then the control's current values. False when a set cannot be
    // made or the values cannot be read.
    bool MakeUndoSet(CPlvCtrl& ctrl);
    int AppliedType() const { return m_presentType < 0 ? 0 : m_presentType; }

    uint32_t m_ctrlID = 0;
    _GUID m_topic{};
    uint32_t m_itemID = 0;
    int m_presentType = 0;
    CKwzParameterSet m_undoSet;
    CKwzParameterSet m_redoSet;
};
