// A topic the editing controller inserted ('into'). The item keeps the insertion's kind
// and set, the topic's instance GUID and its title list's GUID, and the topic's place.
// Undo takes the topic out of the map without freeing it; the item holds it until redo
// puts the same topic back, or frees it when destroyed undone. Without a held topic,
// redo inserts anew and gives the new topic the recorded GUIDs.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "engine/undo/topic/CPlvHeldBranch.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvRootNerve;

inline constexpr uint32_t PLVUNDO_INSERTTOPIC = PlvUndoTypeCode("into");

class CPlvUndoItemInsertTopic : public CPlvUndoItem, public IPlvUndoItemInsertTopic {
public:
    bool _Init(IPlvMarker* marker, const CPlvNervePos& reference, IKwzParameterSet* set, int kind, CPlvNeuron* inserted,
               const _GUID& listUUID, void* coEdit) override;

    uint32_t GetTypeCode() override { return PLVUNDO_INSERTTOPIC; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    // The topic while the item holds it out of the map, else null.
    CPlvNeuron* _GetHeldNeuron() const { return m_branch._GetNeuron(); }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_INSERTTOPIC, PlvNewUndoItem<CPlvUndoItemInsertTopic>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    // A reference named by GUID is found by it alone, on redo too.
    int32_t _GetRedoNerveID() override;
    bool _ResolveNervePos(IPlvMarker* marker, CPlvNervePos& position) override;

private:
    // Names the reference topic of the map's top container by its GUID, which later
    // edits of the step leave as it is: naming it by number would need the whole map
    // renumbered for each insertion, making a step of many insertions quadratic. A topic
    // of a nested container, or without a GUID yet, is named by number.
    void RecordReference(CPlvRootNerve* root, const CPlvNervePos& reference);
    bool RemoveInserted(IPlvMarker* marker, CPlvTopicPos2& caret);
    bool PutBack(IPlvMarker* marker, CPlvTopicPos2& caret);
    // Inserts a new topic as recorded and gives it the recorded GUIDs.
    bool Rebuild(IPlvMarker* marker, CPlvTopicPos2& caret);

    CKwzParameterSet m_set;
    int m_kind = 3;
    _GUID m_topicUUID{};
    _GUID m_listUUID{};
    // The reference topic's GUID, or null when the saved place names it by number.
    _GUID m_referenceUUID{};
    // The place and, while undone, the topic itself: the item owns the topic exactly
    // while the branch holds it.
    CPlvHeldBranch m_branch;
};
