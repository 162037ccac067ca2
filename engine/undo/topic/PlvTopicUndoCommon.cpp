// The saved places and names of the map's undo items.
#include "engine/undo/topic/PlvTopicUndoCommon.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/PlvUndoNames.h"

// Reduces a live map place to plain numbers an undo record can hold, and builds action names for
// display. The link pass runs before the ids are read, so both come from a linked map.
tagPLVNERVEPOS PlvUndoNervePosRecord(const CPlvNervePos& position)
{
    if (position._IsNull() || position._GetNeuron() == nullptr)
        return tagPLVNERVEPOS{};
    PlvUndoLinkNewTopics(position._GetNerve()->_GetRootNerve());
    return tagPLVNERVEPOS{static_cast<int32_t>(position._GetNerve()->_GetNerveID()),
                          static_cast<int32_t>(position._GetNeuron()->_GetNeuronID()), position._GetIndex(), 0};
}

void PlvUndoLinkNewTopics(CPlvRootNerve* root)
{
    // With the flag clear a call costs only this test, so each record can afford to make it.
    if (root != nullptr && (root->_GetUpdateFlags() & PLVNERVE_UPDATE_NEURONINFO) != 0)
        root->_UpdateLink();
}

bool PlvUndoCtrlActionName(uint32_t ctrlID, const char* actionKey, wchar_t* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    // The control's name comes first, since the two calls after it append.
    PlvUndoCtrlName(ctrlID, buffer, capacity);
    PlvUndoAppendText(L" ", buffer, capacity);
    PlvUndoAppendName(actionKey, buffer, capacity);
    return true;
}
