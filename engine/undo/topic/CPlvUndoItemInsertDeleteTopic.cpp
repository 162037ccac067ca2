// Undoing and redoing a branch's entry into the map or its deletion.
#include "engine/undo/topic/CPlvUndoItemInsertDeleteTopic.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

void CPlvUndoItemInsertDeleteTopic::SaveAnchorPos(CPlvNerve* nerve)
{
    // Numbered as the map stands now; the anchor comes before the branch in the
    // numbering, so its number holds with the branch in the map or out of it.
    if (CPlvRootNerve* root = nerve->_GetRootNerve())
        root->_UpdateLink();
    _GetNervePos() = PlvUndoNervePosRecord(CPlvNervePos(nerve, m_branch._GetAnchor(), 0));
}

bool CPlvUndoItemInsertDeleteTopic::_InitDelete(IPlvMarker* marker, const CPlvNervePos& position)
{
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    if (controller == nullptr || position._IsNull() || position._GetNeuron() == nullptr)
        return false;
    m_insert = false;
    if (!m_branch._Take(controller, position))
        return false;
    SaveAnchorPos(position._GetNerve());
    return true;
}

bool CPlvUndoItemInsertDeleteTopic::_InitInsert(IPlvMarker*, const CPlvNervePos& position,
                                                const CCoEditInsertTopic* coEdit)
{
    if (position._IsNull() || position._GetNeuron() == nullptr)
        return false;
    m_insert = true;
    m_branch._SaveAnchor(position._GetNerve(), position._GetNeuron());
    SaveAnchorPos(position._GetNerve());
    // The co-editing record only travels with the item; a copy that fails leaves the
    // item without one.
    if (coEdit != nullptr)
        m_coEdit._CopyFrom(*coEdit);
    return true;
}

bool CPlvUndoItemInsertDeleteTopic::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    if (caret == nullptr || caret->_GetNervePos()._IsNull())
        return false;
    const bool remove = undo == m_insert;
    if (!(remove ? RemoveBranch(marker, *caret) : RestoreBranch(*caret)))
        return false;
    caret->_GetListPos()._Clear();
    return true;
}

bool CPlvUndoItemInsertDeleteTopic::RemoveBranch(IPlvMarker* marker, CPlvTopicPos2& caret)
{
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    CPlvNerve* nerve = caret._GetNervePos()._GetNerve();
    CPlvNeuron* anchor = m_branch._GetAnchor();
    // The anchor is followed only while it stands in the container.
    if (controller == nullptr || anchor == nullptr || nerve->_GetTree()._FindNode(anchor) == nullptr)
        return false;
    CPlvNeuron* topic = m_branch._GetRelation() == CPlvHeldBranch::kAfterAnchor ? nerve->_GetSiblingNextNeuron(anchor)
                                                                                : nerve->_GetChildNeuron(anchor, 0, 0);
    if (topic == nullptr || !m_branch._Take(controller, CPlvNervePos(nerve, topic, 0)))
        return false;
    caret._GetNervePos()._Set(nerve, m_branch._GetAnchor(), 0);
    SaveAnchorPos(nerve);
    return true;
}

bool CPlvUndoItemInsertDeleteTopic::RestoreBranch(CPlvTopicPos2& caret)
{
    CPlvNerve* nerve = caret._GetNervePos()._GetNerve();
    CPlvNeuron* topic = m_branch._GetNeuron();
    if (!m_branch._PutBack(nerve, nullptr))
        return false;
    caret._GetNervePos()._Set(nerve, topic, 0);
    return true;
}

bool CPlvUndoItemInsertDeleteTopic::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoCtrlActionName(
        PLVCTRLID_NEURON, m_insert ? "ENGINE_IDS_UNDO_ITEM_INSERT" : "ENGINE_IDS_UNDO_ITEM_DELETE", buffer, capacity);
}
