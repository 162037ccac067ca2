/*
 * Runs an observer's operation over items or a topic and collects in m_scanFlags what it changed.
 * Each walk clears the flags first, the operation raises them through the _Change methods, and the
 * topic walks then have the branch mapped again.
 */
#include "engine/edit/info/CPlvInfoScan.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"

namespace {

// The branch of a topic whose walk asked for it is mapped again.
void Remap(CPlvNeuron* topic, uint8_t flags)
{
    // Without a parent nerve the request is dropped.
    if ((flags & PLVINFOSCAN_REMAP) != 0)
        if (CPlvNerve* nerve = topic->_GetParentNerve())
            nerve->_InvalidateNeuronMap(topic, 0, nullptr, false);
}

}  // namespace

bool CPlvSomaInfoScan::_DoTopic(CPlvNeuron* topic, uint32_t kind)
{
    m_scanFlags = 0;
    for (int32_t cursor = topic->_GetSomaIndex(kind); cursor != 0;) {
        CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, kind);
        if (item == nullptr || !_OnShape(item))
            break;
    }
    // Once after the loop, so ten changed items cost one remap; a walk the operation ended early
    // still gets it for the items changed before.
    Remap(topic, m_scanFlags);
    return true;
}

bool CPlvSomaInfoScan::_DoSoma(CPlvNeuron*, CPlvSomaComponent* item)
{
    // No remap here: the caller finds the request in _GetScanFlags.
    m_scanFlags = 0;
    return item != nullptr && _OnShape(item);
}

bool CPlvSomaInfoScan::_ChangeSoma(CPlvSomaComponent* item)
{
    m_scanFlags |= PLVINFOSCAN_CHANGED | PLVINFOSCAN_REMAP;
    _MarkTopic(item);
    return true;
}

void CPlvSomaInfoScan::_MarkTopic(CPlvSomaComponent* item)
{
    CPlvSoma* soma = item->_GetSoma();
    if (CPlvNeuron* topic = soma != nullptr ? soma->_GetParentNeuron() : nullptr)
        topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
}

bool CPlvTopicInfoScan::_DoTopic(CPlvNeuron* topic)
{
    m_scanFlags = 0;
    if (!_OnShape(topic))
        return false;
    Remap(topic, m_scanFlags);
    return true;
}

bool CPlvTopicInfoScan::_ChangeTopic(CPlvNeuron*)
{
    m_scanFlags |= PLVINFOSCAN_CHANGED | PLVINFOSCAN_REMAP;
    return true;
}
