// Undoing and redoing a note's entry into its topic or its deletion.
#include "engine/undo/topic/CPlvUndoItemInsertDeleteSoma.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

CPlvUndoItemInsertDeleteSoma::~CPlvUndoItemInsertDeleteSoma()
{
    if (!m_out || m_held == nullptr)
        return;
    m_held->_ReleaseCtrl(m_root != nullptr ? m_root->_GetRootNerveCtx() : nullptr);
    delete m_held;
}

bool CPlvUndoItemInsertDeleteSoma::_InitDelete(IPlvMarker* marker, const CPlvNervePos& position, bool temporary)
{
    CPlvNeuron* topic = position._GetNeuron();
    m_held = topic != nullptr ? topic->_GetSomaAt(position._GetIndex()) : nullptr;
    if (marker == nullptr || m_held == nullptr || position._GetIndex() < 1)
        return false;
    m_insert = false;
    m_temporary = temporary;
    m_ctrlID = m_held->_GetCtrlID();
    m_root = position._GetNerve()->_GetRootNerve();
    CPlvTopicPos2 caret;
    caret._GetNervePos() = position;
    return RemoveNote(marker, caret);
}

bool CPlvUndoItemInsertDeleteSoma::_InitInsert(IPlvMarker* marker, const CPlvNervePos& position, bool)
{
    CPlvNeuron* topic = position._GetNeuron();
    m_held = topic != nullptr ? topic->_GetSomaAt(position._GetIndex()) : nullptr;
    if (marker == nullptr || m_held == nullptr || position._GetIndex() < 1)
        return false;
    m_insert = true;
    m_ctrlID = m_held->_GetCtrlID();
    m_root = position._GetNerve()->_GetRootNerve();
    if (CPlvRootNerve* root = marker->_GetRootNerve())
        root->_UpdateLink();
    _GetNervePos() = PlvUndoNervePosRecord(position);
    return true;
}

bool CPlvUndoItemInsertDeleteSoma::RemoveNote(IPlvMarker* marker, CPlvTopicPos2& caret)
{
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    CPlvNerve* nerve = caret._GetNervePos()._GetNerve();
    CPlvNeuron* topic = caret._GetNervePos()._GetNeuron();
    // The held note itself is taken, wherever other steps have moved it among the
    // topic's items.
    const int32_t index = topic != nullptr && !m_out ? topic->_FindSomaComponentPos(m_held) : -1;
    if (controller == nullptr || index < 1 || !controller->_DeleteSubSoma(CPlvNervePos(nerve, topic, index)))
        return false;
    m_out = true;
    caret._GetNervePos()._Set(nerve, topic, index - 1);
    if (CPlvRootNerve* root = nerve->_GetRootNerve())
        root->_UpdateLink();
    _GetNervePos() = PlvUndoNervePosRecord(caret._GetNervePos());
    return true;
}

bool CPlvUndoItemInsertDeleteSoma::RestoreNote(CPlvTopicPos2& caret)
{
    CPlvNerve* nerve = caret._GetNervePos()._GetNerve();
    CPlvNeuron* topic = caret._GetNervePos()._GetNeuron();
    if (!m_out || topic == nullptr)
        return false;
    // Index 0 is the topic's own part: the note then goes first among the items.
    const int32_t index = caret._GetNervePos()._GetIndex();
    CPlvSomaComponent* after = index > 0 ? topic->_GetSomaAt(index) : nullptr;
    nerve->_InsertSubSoma(nerve->_GetRootNerveCtx(), topic, after, m_held);
    const int32_t placed = topic->_FindSomaComponentPos(m_held);
    if (placed < 1)
        return false;
    m_out = false;
    caret._GetNervePos()._Set(nerve, topic, placed);
    return true;
}

bool CPlvUndoItemInsertDeleteSoma::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    if (caret == nullptr || caret->_GetNervePos()._IsNull())
        return false;
    if (undo != m_insert)
        return RestoreNote(*caret);
    FollowNote(*caret, undo);
    return RemoveNote(marker, *caret);
}

void CPlvUndoItemInsertDeleteSoma::FollowNote(const CPlvTopicPos2& caret, bool undo)
{
    CPlvNeuron* topic = caret._GetNervePos()._GetNeuron();
    if (m_out || topic == nullptr || topic->_FindSomaComponentPos(m_held) >= 1)
        return;
    // The step that brought the note in was undone and redone since, which made the
    // note anew: the note at the saved place is the one to take (an insertion saved the
    // note's own place, a deletion the place before it).
    const int32_t index = caret._GetNervePos()._GetIndex() + (undo ? 0 : 1);
    CPlvSomaComponent* item = topic->_GetSomaAt(index);
    if (item != nullptr && item->_GetCtrlID() == m_ctrlID)
        m_held = item;
}

bool CPlvUndoItemInsertDeleteSoma::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoCtrlActionName(m_ctrlID, m_insert ? "ENGINE_IDS_UNDO_ITEM_INSERT" : "ENGINE_IDS_UNDO_ITEM_DELETE",
                                 buffer, capacity);
}
