// A note that entered its topic ('tids' insert form, a pasted note) or that the item
// itself takes out of it (delete form). The item holds the note object while it is out
// of its topic, puts the same object back, and frees it when destroyed in that state.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvSomaUndoItems.h"

class CPlvRootNerve;
class CPlvSomaComponent;

inline constexpr uint32_t PLVUNDO_INSERTDELETESOMA = PlvUndoTypeCode("tids");

class CPlvUndoItemInsertDeleteSoma : public CPlvUndoItem, public IPlvUndoItemInsertDeleteSoma {
public:
    bool _InitDelete(IPlvMarker* marker, const CPlvNervePos& position, bool temporary) override;
    bool _InitInsert(IPlvMarker* marker, const CPlvNervePos& position, bool temporary) override;

    uint32_t GetTypeCode() override { return PLVUNDO_INSERTDELETESOMA; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    // The note while the item holds it out of its topic, else null.
    CPlvSomaComponent* _GetHeldSoma() const { return m_out ? m_held : nullptr; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_INSERTDELETESOMA, PlvNewUndoItem<CPlvUndoItemInsertDeleteSoma>,
                                         nullptr};

protected:
    ~CPlvUndoItemInsertDeleteSoma() override;
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return m_temporary; }
    bool _IsNoteItem() override { return m_temporary; }

private:
    // Takes the held note out of the caret's topic; the place before it is saved.
    bool RemoveNote(IPlvMarker* marker, CPlvTopicPos2& caret);
    // Points the item at the note standing at its saved place when the note it held
    // while the note was in its topic is there no longer (undo: an insertion's place).
    void FollowNote(const CPlvTopicPos2& caret, bool undo);
    // Puts the held note back after the caret's item; the caret goes onto it.
    bool RestoreNote(CPlvTopicPos2& caret);

    bool m_insert = true;
    bool m_temporary = false;
    // The note's control id, for the name: the note itself may be gone with its topic
    // while the item is not holding it.
    uint32_t m_ctrlID = 0;
    CPlvRootNerve* m_root = nullptr;
    CPlvSomaComponent* m_held = nullptr;
    // Whether the held note is out of its topic, the item owning it.
    bool m_out = false;
};
