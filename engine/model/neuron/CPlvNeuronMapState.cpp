// The parts of a topic's state that the tree operations read and change as the topic
// joins, leaves or moves in its map: its outline root, the reset of a topic kept for
// undo and the position of an item among its items.
#include "engine/model/neuron/CPlvNeuron.h"

namespace {
// Outline numbering reaches at most this many levels below its root.
constexpr uint32_t kMaxOutlineDistance = 9;
}  // namespace

CPlvNeuron* CPlvNeuron::_GetOutlineRootNeuron() const
{
    if (_GetKindNeuron() != PLVNEURON_KIND_TOPIC)
        return nullptr;
    uint32_t distance = 0;
    for (CPlvNeuron* up = m_parentNeuron; up != nullptr && distance < kMaxOutlineDistance; up = up->m_parentNeuron) {
        ++distance;
        // The first outlined or non-ordinary ancestor ends the climb either way.
        if (up->_GetOutline() || up->_GetKindNeuron() != PLVNEURON_KIND_TOPIC)
            return up->_GetOutline() && up->_GetOutlineDepth() >= distance ? up : nullptr;
    }
    return nullptr;
}

void CPlvNeuron::_ResetNeuronData(CPlvRootNerveCtx*)
{
    _ResetPlace(0);
}

void CPlvNeuron::_ResetPlace(uint32_t presentShapeID)
{
    m_parentNeuron = nullptr;
    m_neuronID = 0;
    m_catalog = 1;
    m_fiberCatalog = 0;
    m_outlineShapeID = 0;
    _SetOutlineDepth(0);
    m_outlineLevel = 0;
    _SetUserDefinedLayout(false);
    m_growthDir = 0;
    m_vertLocalOffset = 0;
    m_horzLocalOffset = 0;
    m_spacingToParent = 0;
    m_spacingSiblings = 0;
    m_pictureWrap = 0;
    m_pictureHorzAlign = 1;
    m_pictureVertAlign = 1;
    for (int type = 0; type < 4; ++type)
        _SetPresentShapeID(type, presentShapeID, false);
}

int32_t CPlvNeuron::_FindSomaComponentPos(const CPlvSomaComponent* item) const
{
    if (item == nullptr)
        return -1;
    if (item == m_mainSoma)
        return 0;
    for (std::size_t i = 0; i < m_somas.size(); ++i) {
        if (m_somas[i] == item)
            return static_cast<int32_t>(i) + 1;
    }
    return -1;
}
