/*
 * Answers questions about one topic position in a map: its saved record, its place among other
 * topics, the items the topic holds and whether it departs from the map's master. The _Set
 * overloads choose between a pointer read live and an owned copy. The queries get their topic
 * through _GetNeuron, which gives null for a null position, so each can fall back to an empty
 * answer before touching the nerve or the topic.
 */
#include "engine/select/position/CPlvTopicPosInfo.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

// By reference only the pointer is kept, so the caller's position must outlive its use here; a
// copy is independent of it, and a null pointer is copied as the null position.
void CPlvTopicPosInfo::_Set(const CPlvNervePos* pos, bool byReference)
{
    if (byReference) {
        m_ref = pos;
        m_mode = 0;
        return;
    }
    m_own = pos != nullptr ? *pos : CPlvNervePos();
    m_mode = 1;
}

bool CPlvTopicPosInfo::_Set(CPlvRootNerve* root, const tagPLVNERVEPOS& record)
{
    m_mode = 1;
    return root != nullptr && PlvNervePosFromTopicPos(m_own, root, record, false);
}

CPlvNeuron* CPlvTopicPosInfo::_GetNeuron() const
{
    const CPlvNervePos& pos = _GetPos();
    return pos._IsNull() ? nullptr : pos._GetNeuron();
}

void CPlvTopicPosInfo::_GetTopicPos(tagPLVNERVEPOS* record) const
{
    *record = tagPLVNERVEPOS();
    const CPlvNervePos& pos = _GetPos();
    CPlvNeuron* topic = _GetNeuron();
    if (topic == nullptr)
        return;
    CPlvRootNerve* root = pos._GetNerve()->_GetRootNerve();
    // The links are refreshed before the ids are read, so that the record carries current ones.
    if (root != nullptr)
        root->_UpdateLink();
    // The root nerve is recorded as -1 instead of by its id.
    record->m_nerveID = pos._GetNerve() == root ? -1 : static_cast<int32_t>(pos._GetNerve()->_GetNerveID());
    record->m_neuronID = static_cast<int32_t>(topic->_GetNeuronID());
    record->m_index = pos._GetIndex();
}

bool CPlvTopicPosInfo::_IsTopicPos(int kind) const
{
    const CPlvNervePos& pos = _GetPos();
    CPlvNeuron* topic = _GetNeuron();
    if (topic == nullptr)
        return false;
    // These kinds need only the nerve and the topic, so they are answered without validating the
    // position.
    switch (kind) {
        case PLVTOPICPOS_ROOT_NERVE: return pos._GetNerve()->_IsRootNerve();
        case PLVTOPICPOS_TOP_LEVEL_NERVE: return pos._GetNerve()->_IsTopLevelNerve();
        case PLVTOPICPOS_KIND_TOPIC: return topic->_GetKindNeuron() == PLVNEURON_KIND_TOPIC;
        case PLVTOPICPOS_KIND_FLOATING: return topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
        case PLVTOPICPOS_KIND_CALLOUT: return topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
        default: break;
    }
    // The remaining kinds must lie between PLVTOPICPOS_HEAD and PLVTOPICPOS_ON_TEXT_BOX, and the
    // position has to validate before its index and neighbours are trusted.
    if (kind < PLVTOPICPOS_HEAD || kind > PLVTOPICPOS_ON_TEXT_BOX || PlvNervePosValidate(pos, nullptr) == nullptr)
        return false;
    const int32_t index = pos._GetIndex();
    switch (kind) {
        case PLVTOPICPOS_HEAD:
        case PLVTOPICPOS_HEAD_AGAIN: return index == 0 && topic->_IsHead();
        // The sign is tested before the cast, as an index of -1 would otherwise turn into a huge
        // unsigned one.
        case PLVTOPICPOS_LAST: return index >= 0 && topic->_IsLast() && topic->_IsLastPos(static_cast<uint32_t>(index));
        case PLVTOPICPOS_FIRST_SIBLING: return topic->_GetSiblingPrevNeuron() == nullptr;
        case PLVTOPICPOS_LAST_SIBLING: return topic->_GetSiblingNextNeuron() == nullptr;
        case PLVTOPICPOS_NO_CHILDREN: return topic->_GetChildNeuronCount() == 0;
        default: {
            const CPlvSomaComponent* main = topic->_GetMainSoma();
            // Holds only at the topic's first index, and only when its main item is a text box.
            return index == 0 && main != nullptr && main->_GetCtrlID() == PLVCTRLID_TEXTBOX;
        }
    }
}

_GUID CPlvTopicPosInfo::_GetTopicInstID() const
{
    CPlvNeuron* topic = _GetNeuron();
    // Without a topic the id is all zeros.
    return topic != nullptr ? topic->_GetInstUUID() : _GUID{};
}

int32_t CPlvTopicPosInfo::_GetSomaCount() const
{
    CPlvNeuron* topic = _GetNeuron();
    return topic != nullptr ? topic->_GetSomaCount(0) : 0;
}

CPlvSomaComponent* CPlvTopicPosInfo::_GetMainSoma() const
{
    CPlvNeuron* topic = _GetNeuron();
    return topic != nullptr ? topic->_GetMainSoma() : nullptr;
}

IPlvSoma* CPlvTopicPosInfo::_GetMainSomaItem() const
{
    CPlvSomaComponent* main = _GetMainSoma();
    return main != nullptr ? main->_GetSoma() : nullptr;
}

CPlvSomaComponent* CPlvTopicPosInfo::_GetSomaAt(int32_t n) const
{
    CPlvNeuron* topic = _GetNeuron();
    // n counts from the position's index, so 0 is the item at the position; with index 2, n = -1
    // asks for item 1.
    return topic != nullptr ? topic->_GetSomaAt(n + _GetPos()._GetIndex()) : nullptr;
}

IPlvSoma* CPlvTopicPosInfo::_GetSomaItemAt(int32_t n) const
{
    CPlvSomaComponent* item = _GetSomaAt(n);
    return item != nullptr ? item->_GetSoma() : nullptr;
}

uint32_t CPlvTopicPosInfo::_GetSomaIDAt(int32_t n) const
{
    // Goes through _GetSomaAt, so n is relative to the position here too; 0 means no item there.
    CPlvSomaComponent* item = _GetSomaAt(n);
    return item != nullptr ? item->_GetCtrlID() : 0;
}

uint32_t CPlvTopicPosInfo::_SomaExistMask(uint32_t mask) const
{
    CPlvNeuron* topic = _GetNeuron();
    return topic != nullptr ? topic->_SomaExistMask(mask) : 0;
}

uint32_t CPlvTopicPosInfo::_GetTopicKind() const
{
    CPlvNeuron* topic = _GetNeuron();
    return topic != nullptr ? topic->_GetKindNeuron() : 0;
}

uint16_t CPlvTopicPosInfo::_GetTopicLevel() const
{
    CPlvNeuron* topic = _GetNeuron();
    return topic != nullptr ? topic->_GetLevel() : 0;
}

uint16_t CPlvTopicPosInfo::_GetTopicNodeLevel() const
{
    CPlvNeuron* topic = _GetNeuron();
    return topic != nullptr ? topic->_GetNodeLevel() : 0;
}

bool CPlvTopicPosInfo::_DiffersFromMaster(int test) const
{
    CPlvNeuron* topic = _GetNeuron();
    // The nerve is asked for its root only once a topic was found, since a null position has no
    // nerve to ask.
    CPlvRootNerve* root = topic != nullptr ? _GetPos()._GetNerve()->_GetRootNerve() : nullptr;
    auto* masters = root != nullptr
                        ? dynamic_cast<CPlvMapMasterManager*>(root->_GetRootNerveCtx()->_GetMapMasterManager())
                        : nullptr;
    // Without a root, or with a manager that is not a CPlvMapMasterManager, there is nothing to
    // compare with, so the answer is false, the same as for a topic that follows its master.
    if (masters == nullptr)
        return false;
    const CPlvMapMaster& master = masters->_GetMapMaster();
    // Each test asks the master about one aspect of the same topic; an unknown test counts as no
    // difference.
    switch (test) {
        case PLVMASTERDIFF_TOPIC: return master._IsNeuronOverridden(topic);
        case PLVMASTERDIFF_TEXT: return master._IsNeuronSubtextOverridden(topic);
        case PLVMASTERDIFF_BOUNDARY: return master._IsBoundaryOverridden(topic);
        case PLVMASTERDIFF_RELATIONSHIP: return master._IsRelationshipOverridden(topic);
        default: return false;
    }
}
