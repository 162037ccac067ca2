/*
 * Moves a controller's caret into a topic's title or note and returns the list it then stands in.
 * Both entry functions find the control through the caret topic and share one helper for the move,
 * so a missing control and a refused move both come back as null.
 */
#include "commands/edit/text/PlvTextEntry.h"

#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvListPos.h"

namespace {

// The list the caret stands in after the control's text was entered; null when it could
// not be entered.
CPlvList* Enter(CPlvMarker* marker, CPlvCtrl* ctrl)
{
    if (ctrl == nullptr || !marker->_MoveToList(false, ctrl, -1))
        return nullptr;
    return marker->_GetPos()->_GetList();
}

}  // namespace

CPlvList* PlvEnterTitle(CPlvMarker* marker)
{
    return Enter(marker, PlvGetTopicTextBox(marker->_GetRange()->_GetNeuron()));
}

CPlvSoma* PlvGetTopicNote(CPlvNeuron* topic)
{
    // The cast gives null both for a missing control and for one of another class.
    return dynamic_cast<CPlvSoma*>(PlvGetTopicSoma(topic, PLVCTRLID_NOTE));
}

CPlvList* PlvEnterNote(CPlvMarker* marker, bool create)
{
    CPlvRange* range = marker->_GetRange();
    CPlvNeuron* topic = range->_GetNeuron();
    if (topic == nullptr)
        return nullptr;
    if (PlvGetTopicNote(topic) == nullptr && create) {
        // The topic is picked alone first, so that the insertion does not meet a wider selection.
        range->_CancelSelection();
        range->_PickNeuron(topic);
        marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 0);
    }
    // The note is looked up afresh, so a failed insertion ends in null just like a missing note
    // without create.
    return Enter(marker, PlvGetTopicNote(topic));
}
