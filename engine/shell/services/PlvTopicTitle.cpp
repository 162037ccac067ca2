/*
 * Moves a reader's range onto a topic, then lets the shared title reader fetch the text from
 * there.
 */
#include "engine/shell/services/PlvTopicTitle.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/services/CPlvSomaReaderHelper.h"

const wchar_t* PlvReadTopicTitle(IPlvMarker* reader, CPlvNeuron* topic)
{
    IPlvRange* range = reader != nullptr && topic != nullptr ? reader->_GetRange() : nullptr;
    // A missing argument ends here too, before any caret moves.
    if (range == nullptr)
        return nullptr;
    CPlvTopicPos2 at;
    at._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    at._SetCaretBeginList();
    // _ReadTitle gets no topic argument, so this position must be set first.
    range->_SetTopicPos(&at, 0);
    CPlvTitleReader& titles = PlvGetTitleReader();
    return titles._ReadTitle(reader) ? titles._GetText() : nullptr;
}
