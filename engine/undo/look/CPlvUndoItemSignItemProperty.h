// A sign's properties changed ('sipr'): the sign as it was, kept as a snapshot for an
// icon (with a reference of its picture) or as its properties for any other sign, and
// the properties applied.
#pragma once

#include <cstdint>

#include "engine/model/sign/CPlvBinData.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvSignUndoItems.h"
#include "engine/undo/look/CPlvUndoSnapshot.h"
#include "params/sets/CKwzParameterSet.h"

inline constexpr uint32_t PLVUNDO_SIGNITEMPROPERTY = PlvUndoTypeCode("sipr");

class CPlvUndoItemSignItemProperty : public CPlvUndoItem, public IPlvUndoItemSignItemProperty {
public:
    bool _Init(IPlvMarker* marker, CPlvSignItem* sign, IKwzParameterSet* set) override;

    uint32_t GetTypeCode() override { return PLVUNDO_SIGNITEMPROPERTY; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_SIGNITEMPROPERTY, PlvNewUndoItem<CPlvUndoItemSignItemProperty>,
                                         nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;

private:
    // The snapshot read into a scratch copy of the sign and given to the sign only when
    // the whole snapshot was read, so a failed read changes nothing.
    bool RestoreSnapshot(CPlvSignItem& sign);

    _GUID m_guid{};
    CPlvUndoSnapshot m_snapshot;
    // The old properties of a sign kept without a snapshot.
    CKwzParameterSet m_old;
    CKwzParameterSet m_properties;
    // The picture the snapshot names, held while the snapshot exists.
    CPlvBinData m_image;
};
