/*
 * Answers questions about one map position and the topic it stands on. _Set picks the source, a
 * bound position or the object's own copy, and the queries read it again through _GetPos on each
 * call, so a bound position is followed as it moves. Most of them start from _GetNeuron, whose
 * null answer is what turns a null position into 0, false or null.
 */
#include "engine/select/CPlvTopicPosInfo.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/select/PlvPositionMoves.h"
#include "engine/styles/CPlvMapMasterManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

// A bound position is not owned and must stay alive while queries can still read it; a null
// pointer to copy stores a null position.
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
    // Set before resolving, so a failed call too ends an earlier binding and leaves the object on
    // its own copy.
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
    // Ids are read only after this update, so the record holds current ones.
    if (root != nullptr)
        root->_UpdateLink();
    // The root container is written as -1 instead of its id; other containers keep theirs.
    record->m_nerveID = pos._GetNerve() == root ? -1 : static_cast<int32_t>(pos._GetNerve()->_GetNerveID());
    record->m_neuronID = static_cast<int32_t>(topic->_GetNeuronID());
    record->m_index = pos._GetIndex();
}

// Works in two stages: kinds 0 to 4 need only the topic and its container, while the later ones
// first require the position to validate.
bool CPlvTopicPosInfo::_IsTopicPos(int kind) const
{
    const CPlvNervePos& pos = _GetPos();
    CPlvNeuron* topic = _GetNeuron();
    if (topic == nullptr)
        return false;
    switch (kind) {
        case 0: return pos._GetNerve()->_IsRootNerve();
        case 1: return pos._GetNerve()->_IsTopLevelNerve();
        case 2:
        case 3:
        // Kinds 2, 3 and 4 map to topic kinds 0, 1 and 2, so kind 3 asks for topic kind 1.
        case 4: return topic->_GetKindNeuron() == static_cast<uint32_t>(kind - 2);
        default: break;
    }
    // Also turns away kinds outside 5 to 11, which leaves kind 11 alone to reach the default case
    // of the next switch.
    if (kind < 5 || kind > 11 || PlvNervePosValidate(pos, nullptr) == nullptr)
        return false;
    const int32_t index = pos._GetIndex();
    switch (kind) {
        case 5:
        case 9: return index == 0 && topic->_IsHead();
        // The index is tested first because the cast would turn a negative one into a huge
        // unsigned value.
        case 6: return index >= 0 && topic->_IsLast() && topic->_IsLastPos(static_cast<uint32_t>(index));
        case 7: return topic->_GetSiblingPrevNeuron() == nullptr;
        case 8: return topic->_GetSiblingNextNeuron() == nullptr;
        case 10: return topic->_GetChildNeuronCount() == 0;
        default: {
            const CPlvSomaComponent* main = topic->_GetMainSoma();
            return index == 0 && main != nullptr && main->_GetCtrlID() == PLVCTRLID_TEXTBOX;
        }
    }
}

_GUID CPlvTopicPosInfo::_GetTopicInstID() const
{
    CPlvNeuron* topic = _GetNeuron();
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

// Counts from the position's own index: with the position at index 2, n = 1 asks the topic for
// item 3 and n = 0 for item 2.
CPlvSomaComponent* CPlvTopicPosInfo::_GetSomaAt(int32_t n) const
{
    CPlvNeuron* topic = _GetNeuron();
    return topic != nullptr ? topic->_GetSomaAt(n + _GetPos()._GetIndex()) : nullptr;
}

IPlvSoma* CPlvTopicPosInfo::_GetSomaItemAt(int32_t n) const
{
    CPlvSomaComponent* item = _GetSomaAt(n);
    return item != nullptr ? item->_GetSoma() : nullptr;
}

uint32_t CPlvTopicPosInfo::_GetSomaIDAt(int32_t n) const
{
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
    CPlvRootNerve* root = topic != nullptr ? _GetPos()._GetNerve()->_GetRootNerve() : nullptr;
    // The cast gives null for a missing manager or one of another type, so the single test below
    // covers those as well as a null topic or a missing root.
    auto* masters = root != nullptr
                        ? dynamic_cast<CPlvMapMasterManager*>(root->_GetRootNerveCtx()->_GetMapMasterManager())
                        : nullptr;
    if (masters == nullptr)
        return false;
    const CPlvMapMaster& master = masters->_GetMapMaster();
    switch (test) {
        case 0: return master._IsNeuronOverridden(topic);
        case 1: return master._IsNeuronSubtextOverridden(topic);
        case 2: return master._IsBoundaryOverridden(topic);
        case 3: return master._IsRelationshipOverridden(topic);
        default: return false;
    }
}
