// A sign deleted from a group, created in a group from properties, or copied into a
// group ('siid'). The initialisation makes the change; the item keeps the deleted sign
// (with its marker count) or the copied one to put back.
#pragma once

#include <cstdint>

#include "engine/styles/signs/CPlvSignItem.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvSignUndoItems.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvSignGroup;
class CPlvSignManager;

inline constexpr uint32_t PLVUNDO_INSERTDELETECOPYSIGNITEM = PlvUndoTypeCode("siid");

class CPlvUndoItemInsertDeleteCopySignItem : public CPlvUndoItem, public IPlvUndoItemInsertDeleteCopySignItem {
public:
    bool _Init(IPlvMarker* marker, int mode, CPlvSignGroup* group, const _GUID& sign, IKwzParameterSet* set,
               const CPlvSignItem* source, CPlvSignItem** created) override;

    uint32_t GetTypeCode() override { return PLVUNDO_INSERTDELETECOPYSIGNITEM; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_INSERTDELETECOPYSIGNITEM,
                                         PlvNewUndoItem<CPlvUndoItemInsertDeleteCopySignItem>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;

private:
    bool Remove(CPlvSignManager& manager);
    bool Create(CPlvSignManager& manager);
    // Puts a copy of the kept sign back into the group. With undo rules the sign leaves
    // the general groups it was moved to, and a delete-marked sign of Resources that
    // stayed gives way to the copy.
    bool Restore(CPlvSignManager& manager, bool undoRules);

    int m_mode = PLVSIGNUNDO_DELETE;
    _GUID m_group{};
    _GUID m_sign{};
    CKwzParameterSet m_properties;
    CPlvSignItem m_kept;
    bool m_hasKept = false;
};
