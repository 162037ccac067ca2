// A sign group's properties changed ('sgpr'): the group as it was, kept as a snapshot,
// and the properties applied.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvSignUndoItems.h"
#include "engine/undo/look/CPlvUndoSnapshot.h"
#include "params/sets/CKwzParameterSet.h"

inline constexpr uint32_t PLVUNDO_SIGNGROUPPROPERTY = PlvUndoTypeCode("sgpr");

class CPlvUndoItemSignGroupProperty : public CPlvUndoItem, public IPlvUndoItemSignGroupProperty {
public:
    bool _Init(IPlvMarker* marker, CPlvSignGroup* group, IKwzParameterSet* set) override;

    uint32_t GetTypeCode() override { return PLVUNDO_SIGNGROUPPROPERTY; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_SIGNGROUPPROPERTY, PlvNewUndoItem<CPlvUndoItemSignGroupProperty>,
                                         nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;

private:
    // The snapshot read into a scratch group and given to the group only when the
    // whole snapshot was read, so a failed read changes nothing.
    bool RestoreSnapshot(CPlvSignGroup& group);

    _GUID m_guid{};
    CPlvUndoSnapshot m_snapshot;
    CKwzParameterSet m_properties;
};
