/*
 * Inverts the note state item of a topic set and writes it to the topics. Without a selection the
 * caret topic's own state is turned over; with selected topics one common state is worked out
 * first, and its opposite goes to each topic that has a note. Both routes put the new state into
 * the caller's set, so an empty set is refused at the start.
 */
#include "commands/format/topics/ANoteRollUnroll.h"

#include <vector>

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool HasNote(CPlvNeuron* topic)
{
    return PlvGetTopicSoma(topic, PLVCTRLID_NOTE) != nullptr;
}

// The selection's common note state where the topic information does not tell it: a
// selection reads as unrolled when every note in it is unrolled, so that the command can
// roll such a selection up again.
bool AllNotesUnrolled(const std::vector<CPlvNeuron*>& topics)
{
    bool any = false;
    for (CPlvNeuron* topic : topics) {
        // Topics without a note have no say in the result; if no topic has one, the answer is
        // false.
        if (!HasNote(topic))
            continue;
        if (!topic->_GetNoteUnroll())
            return false;
        any = true;
    }
    return any;
}

}  // namespace

uint32_t ANoteRollUnroll::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool ANoteRollUnroll::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    if (!PlvIsEngineStateOff(PLVSITE_OPTION_NOTES_ROLLED))
        return true;
    switch (PlvGetSelKind(marker->_GetRange())) {
        case PLV_SELKIND_NONE: return _FlipCaretNote(marker, set);
        case PLV_SELKIND_TOPIC: return _SetSelectedNotes(marker, set);
        default: return true;
    }
}

bool ANoteRollUnroll::_FlipCaretNote(CPlvMarker* marker, CKwzParameterSet& set)
{
    CPlvRange* range = marker->_GetRange();
    CPlvNeuron* topic = range->_GetNeuron();
    if (topic == nullptr)
        return false;
    if (!HasNote(topic))
        return true;
    set.SetUInt(PLVTOPIC_ITEM_NOTE_UNROLL, KWZ_PARAM_UINT8, topic->_GetNoteUnroll() ? 0 : 1);
    if (!marker->_SetCtrlProperty(false, topic, set.GetInterface()))
        return false;
    // The range is set on the topic only after the change was accepted; a refusal leaves the range
    // alone.
    range->_SetNeuronSelect(false, topic, false);
    return true;
}

bool ANoteRollUnroll::_SetSelectedNotes(CPlvMarker* marker, CKwzParameterSet& set)
{
    CPlvTopicInfoObserver* observer = marker->_GetTopicInfoObserver();
    const CKwzParameterSet common(observer != nullptr ? observer->_GetProperties() : nullptr, true);
    // Without topic information nothing is changed, and the command still counts as done.
    if (common.IsEmpty())
        return true;
    const std::vector<CPlvNeuron*> topics = PlvGetTargetTopics(marker->_GetRange());
    // When the item is absent, the notes themselves decide. With one note unrolled and one rolled
    // up the state reads as rolled, so 1 is written to both; once both are unrolled, the notes
    // read as unrolled and 0 is written.
    const bool unrolled = common.ItemExist(PLVTOPIC_ITEM_NOTE_UNROLL) ? common.GetUInt(PLVTOPIC_ITEM_NOTE_UNROLL) != 0
                                                                      : AllNotesUnrolled(topics);
    set.SetUInt(PLVTOPIC_ITEM_NOTE_UNROLL, KWZ_PARAM_UINT8, unrolled ? 0 : 1);
    // HasNote is asked first, so a topic without a note is passed over and does not end the loop
    // as a refusal would.
    for (CPlvNeuron* topic : topics)
        if (HasNote(topic) && !marker->_SetCtrlProperty(false, topic, set.GetInterface()))
            return false;
    return true;
}
