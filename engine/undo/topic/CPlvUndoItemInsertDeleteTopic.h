// A topic's branch that entered the map ('tidu' insert form, a pasted branch) or that
// the item itself takes out of it (delete form). While the branch is out of the map the
// item holds it, and frees it when destroyed in that state.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CCoEditInsertTopic.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "engine/undo/topic/CPlvHeldBranch.h"

inline constexpr uint32_t PLVUNDO_INSERTDELETETOPIC = PlvUndoTypeCode("tidu");

class CPlvUndoItemInsertDeleteTopic : public CPlvUndoItem, public IPlvUndoItemInsertDeleteTopic {
public:
    bool _InitDelete(IPlvMarker* marker, const CPlvNervePos& position) override;
    bool _InitInsert(IPlvMarker* marker, const CPlvNervePos& position, const CCoEditInsertTopic* coEdit) override;

    uint32_t GetTypeCode() override { return PLVUNDO_INSERTDELETETOPIC; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    bool _IsInsert() const { return m_insert; }
    // The branch's topic while the item holds it out of the map, else null.
    CPlvNeuron* _GetHeldNeuron() const { return m_branch._GetNeuron(); }
    const CCoEditInsertTopic& _GetCoEdit() const { return m_coEdit; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_INSERTDELETETOPIC, PlvNewUndoItem<CPlvUndoItemInsertDeleteTopic>,
                                         nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;

private:
    // Takes the topic at the recorded place out with its branch; the caret goes to the
    // anchor.
    bool RemoveBranch(IPlvMarker* marker, CPlvTopicPos2& caret);
    // Puts the held branch back at its place; the caret goes to its topic.
    bool RestoreBranch(CPlvTopicPos2& caret);
    // The anchor's place, written into the saved record.
    void SaveAnchorPos(CPlvNerve* nerve);

    bool m_insert = true;
    CPlvHeldBranch m_branch;
    CCoEditInsertTopic m_coEdit;
};
