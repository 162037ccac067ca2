/*
 * Reads and moves the caret through the range of an editing controller. Each function accepts a
 * null controller or one without a range and then answers false or null.
 */
#include "filters/library/PlvImportCaret.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"

bool PlvImportPlaceCaret(IPlvMarker* marker, CPlvNeuron* topic)
{
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr || topic == nullptr)
        return false;
    // A caret already on the topic is left alone, unless the edit mode is 2: then it is placed
    // afresh.
    if (range->_GetNeuron() == topic && range->_GetEditMode() != 2)
        return true;
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    caret._SetCaretBeginList();
    range->_SetTopicPos(&caret, PLV_CARET_NOTIFY_FRESH);
    // Success is read back from the range, not assumed from the call.
    return range->_GetNeuron() == topic;
}

CPlvNeuron* PlvImportCaretTopic(IPlvMarker* marker)
{
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    return range != nullptr ? range->_GetNeuron() : nullptr;
}

CPlvSomaComponent* PlvImportCaretItem(IPlvMarker* marker)
{
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    CPlvTopicPos2* at = range != nullptr ? range->_GetTopicPos() : nullptr;
    CPlvNeuron* topic = at != nullptr ? at->_GetNervePos()._GetNeuron() : nullptr;
    return topic != nullptr ? topic->_GetSomaAt(at->_GetNervePos()._GetIndex()) : nullptr;
}
