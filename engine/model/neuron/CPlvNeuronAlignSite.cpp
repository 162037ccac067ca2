/*
 * Answers the alignment's questions about topics by copying each topic's present values for one
 * view into a plain record; the sibling query finds the topic's node in its nerve's tree and runs
 * the single-topic query on each child there.
 */
#include "engine/model/neuron/CPlvNeuronAlignSite.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"

bool CPlvNeuronAlignSite::_GetAlignNeuron(CPlvNeuron* topic, PLVALIGNNEURON& record)
{
    if (topic == nullptr)
        return false;
    record.topic = topic;
    record.kind = topic->_GetKindNeuron();
    const uint32_t direction = topic->_GetGrowthDir();
    record.side = direction == 0 || direction == PLVNEURON_GROWTH_UNSET ? topic->_GetMappingGrowthSide()
                                                                        : static_cast<uint8_t>(direction & 0xFF);
    record.offset = topic->_GetOffset(m_view);
    topic->_GetNeuronBoundRect(&record.bound, 0);
    record.outer = topic->_GetRect(0);
    record.lineWidth = topic->_GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC);
    record.spacingSiblings = topic->_GetSpacingBetweenSiblings();
    return true;
}

CPlvNeuron* CPlvNeuronAlignSite::_GetAlignParent(CPlvNeuron* topic)
{
    return topic != nullptr ? topic->_GetParentNeuron() : nullptr;
}

bool CPlvNeuronAlignSite::_GetAlignSiblings(CPlvNeuron* topic, bool asChild, std::vector<PLVALIGNNEURON>& list)
{
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    const CPlvNeuronTreeT::node_type* node = nerve != nullptr ? nerve->_GetTree()._FindNode(topic) : nullptr;
    // With asChild the topic's own children are listed; without it the step to the parent node
    // makes the list hold the topic itself among its siblings.
    if (node != nullptr && !asChild)
        node = node->parent();
    // Returning here, before the clear, leaves the caller's list as it was.
    if (node == nullptr || node->empty())
        return false;
    list.clear();
    list.reserve(node->size());
    for (std::size_t i = 0; i < node->size(); ++i) {
        PLVALIGNNEURON record;
        if (_GetAlignNeuron(*node->child_at(i)->get(), record))
            list.push_back(record);
    }
    return !list.empty();
}
