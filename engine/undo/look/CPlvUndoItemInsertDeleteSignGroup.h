// A sign group created from properties or deleted ('sgid'). The initialisation makes the
// change; while a deleted group is out of the sign manager the item keeps a copy of it
// with all its signs.
#pragma once

#include <cstdint>

#include "engine/styles/signs/CPlvSignGroup.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvSignUndoItems.h"
#include "params/sets/CKwzParameterSet.h"

inline constexpr uint32_t PLVUNDO_INSERTDELETESIGNGROUP = PlvUndoTypeCode("sgid");

class CPlvUndoItemInsertDeleteSignGroup : public CPlvUndoItem, public IPlvUndoItemInsertDeleteSignGroup {
public:
    bool _Init(IPlvMarker* marker, bool insert, const _GUID& group, IKwzParameterSet* set,
               CPlvSignGroup** created) override;

    uint32_t GetTypeCode() override { return PLVUNDO_INSERTDELETESIGNGROUP; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_INSERTDELETESIGNGROUP,
                                         PlvNewUndoItem<CPlvUndoItemInsertDeleteSignGroup>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;

private:
    bool Remove(CPlvSignManager& manager, bool keep);
    bool Restore(CPlvSignManager& manager);

    bool m_insert = true;
    _GUID m_guid{};
    CKwzParameterSet m_properties;
    CPlvSignGroup m_kept;
};
