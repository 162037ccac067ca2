#include "engine/select/CPlvTopicPosInfo.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/PlvPositionMoves.h"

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
    if (root != nullptr)
        root->_UpdateLink();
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
    switch (kind) {
        case 0: return pos._GetNerve()->_IsRootNerve();
        case 1: return pos._GetNerve()->_IsTopLevelNerve();
        case 2:
        case 3:
        case 4: return topic->_GetKindNeuron() == static_cast<uint32_t>(kind - 2);
        default: return false;
    }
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
