// A note switched between temporary (shown for editing, not yet committed) and
// committed ('swtn'): undo gives the note at the saved place its old state, redo the
// new one. Nothing changes while the engine keeps its notes rolled up.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "foundation/KwzTypes.h"

inline constexpr uint32_t PLVUNDO_SWITCHINGNOTE = PlvUndoTypeCode("swtn");

class CPlvUndoItemSwitchingNote : public CPlvUndoItem, public IPlvUndoItemSwitchingNote {
public:
    // The note's id, its text list's GUID and its temporary state now and to come.
    bool _Init(IPlvMarker* marker, const CPlvNervePos& position, CPlvSomaComponent* note, bool temporary) override;

    uint32_t GetTypeCode() override { return PLVUNDO_SWITCHINGNOTE; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_SWITCHINGNOTE, PlvNewUndoItem<CPlvUndoItemSwitchingNote>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }
    bool _IsNoteItem() override { return true; }

private:
    uint32_t m_noteID = 0;
    _GUID m_listUUID{};
    bool m_oldTemporary = false;
    bool m_newTemporary = false;
};
