// Undoing and redoing a topic insertion.
#include "engine/undo/topic/CPlvUndoItemInsertTopic.h"

#include <algorithm>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/undo/topic/CPlvTopicGuidIndex.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

namespace {

// The map's pending updates after a topic came back: numbering and links.
constexpr uint32_t kTopicCameBack = 0x3000;

}  // namespace

bool CPlvUndoItemInsertTopic::_Init(IPlvMarker* marker, const CPlvNervePos& reference, IKwzParameterSet* set, int kind,
                                    CPlvNeuron* inserted, const _GUID& listUUID, void*)
{
    if (marker == nullptr || inserted == nullptr || reference._IsNull())
        return false;
    RecordReference(marker->_GetRootNerve(), reference);
    if (set != nullptr && !CKwzParameterSet(set, true).Clone(m_set))
        return false;
    m_kind = kind;
    m_topicUUID = inserted->_GetInstUUID();
    m_listUUID = listUUID;
    m_branch._SaveAnchor(reference._GetNerve(), inserted);
    return true;
}

void CPlvUndoItemInsertTopic::RecordReference(CPlvRootNerve* root, const CPlvNervePos& reference)
{
    m_referenceUUID = reference._GetNeuron() != nullptr ? reference._GetNeuron()->_GetInstUUID() : _GUID{};
    if (root != nullptr && reference._GetNerve() == root && m_referenceUUID != _GUID{}) {
        // Named by its GUID alone: no number stands in for it.
        _GetNervePos() = tagPLVNERVEPOS{static_cast<int32_t>(root->_GetNerveID()), -1, reference._GetIndex(), 0};
        return;
    }
    m_referenceUUID = _GUID{};
    _GetNervePos() = PlvUndoNervePosRecord(reference);
}

int32_t CPlvUndoItemInsertTopic::_GetRedoNerveID()
{
    return m_referenceUUID != _GUID{} ? _GetNervePos().m_nerveID : CPlvUndoItem::_GetRedoNerveID();
}

bool CPlvUndoItemInsertTopic::_ResolveNervePos(IPlvMarker* marker, CPlvNervePos& position)
{
    if (m_referenceUUID == _GUID{})
        return false;
    CPlvRootNerve* root = marker->_GetRootNerve();
    CPlvNeuron* topic = PlvUndoFindTopic(marker, root, m_referenceUUID);
    if (topic == nullptr)
        return false;
    position._Set(root, topic, std::clamp(_GetNervePos().m_index, 0, topic->_GetSomaListCount()));
    return true;
}

bool CPlvUndoItemInsertTopic::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    if (caret == nullptr || caret->_GetNervePos()._IsNull())
        return false;
    return undo ? RemoveInserted(marker, *caret) : PutBack(marker, *caret);
}

bool CPlvUndoItemInsertTopic::RemoveInserted(IPlvMarker* marker, CPlvTopicPos2& caret)
{
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    CPlvNerve* nerve = caret._GetNervePos()._GetNerve();
    CPlvNeuron* topic = PlvUndoFindTopic(marker, nerve, m_topicUUID);
    if (controller == nullptr || topic == nullptr)
        return false;
    // A note opened for editing and never committed leaves with nothing recorded; taken
    // while the topic still stands in the map, where the item removal finds it.
    controller->_RemoveTemporaryNote(topic);
    // The topic leaves the map unfreed: the item holds it for redo. A deletion that
    // freed it would leave the item with nothing to put back.
    if (!m_branch._Take(controller, CPlvNervePos(nerve, topic, 0)))
        return false;
    if (IPlvRange* range = marker->_GetRange())
        caret = *range->_GetTopicPos();
    return true;
}

bool CPlvUndoItemInsertTopic::PutBack(IPlvMarker* marker, CPlvTopicPos2& caret)
{
    CPlvNerve* nerve = caret._GetNervePos()._GetNerve();
    if (m_branch._IsHeld()) {
        CPlvNeuron* topic = m_branch._GetNeuron();
        if (!m_branch._PutBack(nerve, caret._GetNervePos()._GetNeuron()))
            return false;
        caret._GetNervePos()._Set(nerve, topic, 0);
    } else if (!Rebuild(marker, caret)) {
        return false;
    }
    // The link pass is left to the next reader of ids (each links the map first): a redo
    // of many insertions then links once, not once per topic put back.
    if (CPlvRootNerve* root = nerve->_GetRootNerve())
        root->_AddUpdateFlags(kTopicCameBack, 0, root->_GetRootNerveCtx());
    return true;
}

bool CPlvUndoItemInsertTopic::Rebuild(IPlvMarker* marker, CPlvTopicPos2& caret)
{
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    IPlvRange* range = marker->_GetRange();
    if (controller == nullptr || range == nullptr)
        return false;
    range->_SetTopicPos(&caret, 1);
    CPlvTopicPos2 made = caret;
    if (!controller->_InsertTopicAt(&made, m_kind, m_set.GetInterface(), nullptr))
        return false;
    CPlvNeuron* topic = made._GetNervePos()._GetNeuron();
    topic->_SetInstUUID(m_topicUUID);
    if (CPlvList* title = topic->_GetMainTextList())
        title->_SetListUUID(m_listUUID);
    m_branch._SaveAnchor(made._GetNervePos()._GetNerve(), topic);
    caret = made;
    return true;
}

bool CPlvUndoItemInsertTopic::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoCtrlActionName(PLVCTRLID_NEURON, "ENGINE_IDS_UNDO_ITEM_INSERT", buffer, capacity);
}
