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
    if (range->_GetNeuron() == topic && range->_GetEditMode() != 2)
        return true;
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    caret._SetCaretBeginList();
    range->_SetTopicPos(&caret, PLV_CARET_NOTIFY_FRESH);
    return range->_GetNeuron() == topic;
}
