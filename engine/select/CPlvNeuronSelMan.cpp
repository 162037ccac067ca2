#include "engine/select/CPlvNeuronSelMan.h"

#include "engine/model/neuron/CPlvNeuron.h"

int32_t PlvFindNeuronSel(const std::vector<PLVNEURONSEL>& entries, const CPlvNeuron* topic,
                         const CPlvSomaComponent* item)
{
    if (topic == nullptr)
        return -1;
    const int32_t itemIndex = item != nullptr ? topic->_FindSomaComponentPos(item) : -1;
    if (item != nullptr && itemIndex < 0)
        return -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CPlvNervePos& pos = entries[i].m_pos;
        if (pos._GetNeuron() == topic && (item == nullptr || pos._GetIndex() == itemIndex))
            return static_cast<int32_t>(i);
    }
    return -1;
}
