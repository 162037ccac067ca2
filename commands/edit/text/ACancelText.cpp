/*
 * Undoes the title's text steps while editing is still on, then takes the caret out of the text.
 * The order matters, because EditsPlainTitle judges by the edit mode and the caret, which leaving
 * the text changes. Outside text editing only the pointer mode ends, and the answer is still true.
 */
#include "commands/edit/text/ACancelText.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"

namespace {

// A title being edited whose topic does not show an unrolled note: its text session is
// reverted.
bool EditsPlainTitle(CPlvRange* range)
{
    if (range->_GetEditMode() != PLV_EDITMODE_TEXT)
        return false;
    CPlvCtrl* item = PlvGetSomaCtrl(range->_GetCaretSoma());
    CPlvNeuron* topic = range->_GetNeuron();
    // Text in any item other than a text box keeps its edits: false here skips the undo, but text
    // editing still ends.
    if (item == nullptr || item->_GetCtrlID() != PLVCTRLID_TEXTBOX || topic == nullptr)
        return false;
    // The unroll flag blocks the undo only together with an existing note item.
    return !topic->_GetNoteUnroll() || PlvGetTopicSoma(topic, PLVCTRLID_NOTE) == nullptr;
}

}  // namespace

bool ACancelText::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    CPlvRange* range = marker->_GetRange();
    IPlvUndoManager* undo = marker->_GetUndoManager();
    if (undo != nullptr && EditsPlainTitle(range))
        undo->UndoListAll(marker);
    PlvEndPointerMode(marker);
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT) {
        range->_CancelSelection();
        range->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    }
    return true;
}
