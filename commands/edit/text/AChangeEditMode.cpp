/*
 * Chooses by the current edit mode: with none it refuses, on a topic it enters the title, and in
 * text the command's ID decides. Entering a title runs the cancel command first, then moves the
 * caret into the topic's text box and selects the text.
 */
#include "commands/edit/text/AChangeEditMode.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/position/CPlvTextPosInfo.h"
#include "engine/select/range/CPlvRange.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

bool AChangeEditMode::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    switch (marker->_GetRange()->_GetEditMode()) {
        case PLV_EDITMODE_NONE: return false;
        case PLV_EDITMODE_TOPIC: return _EnterTitle(set);
        case PLV_EDITMODE_TEXT:
            return GetID() == PLVAXON_EDIT_TEXT_BOX ||
                   PlvAxonExecuteWithSet(PLVAXON_CANCEL, marker, set.GetInterface());
        default: return true;
    }
}

bool AChangeEditMode::_EnterTitle(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker->_GetRange();
    // Taken before the cancel command runs, so the topic to edit is settled whatever cancelling
    // does to the selection.
    CPlvNeuron* topic = range->_GetNeuron();
    if (!PlvAxonExecuteWithSet(PLVAXON_CANCEL, marker, set.GetInterface()))
        return false;
    CPlvCtrl* textBox = PlvGetTopicTextBox(topic);
    // A topic without a text box fails here, after its selection has already been cancelled.
    if (textBox == nullptr || !marker->_MoveToList(false, textBox, -1))
        return false;
    CPlvTextPosInfo* caret = range->_GetTextPosInfo();
    // A caret at the beginning and the end at once means an empty title, which succeeds with
    // nothing to select.
    const bool empty = caret->_IsTextPos(PLVTEXTPOS_LIST_BEGIN) && caret->_IsTextPos(PLVTEXTPOS_LIST_END);
    return empty || PlvSelectToTextEnd(range);
}
