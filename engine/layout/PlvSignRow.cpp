#include "engine/layout/PlvSignRow.h"

#include "engine/model/neuron/CPlvNeuron.h"

namespace {

// The gap between the box (with half its line) and the row.
constexpr int64_t kRowGap = 100;

}  // namespace

int64_t PlvSignRowStart(CPlvNeuron* topic)
{
    return topic->_GetNeuronBoundRect_Lock(0).right + topic->_GetPresentLineWidth(0) / 2 + kRowGap;
}

CKwzRect PlvSignRowRect(CPlvNeuron* topic)
{
    const CKwzRect box = topic->_GetNeuronBoundRect_Lock(0);
    const int64_t start = PlvSignRowStart(topic);
    return CKwzRect(start, box.top, start + topic->_GetIconSomaBoundRect(1, 0).Width(), box.bottom);
}
