/*
 * Inserts a note according to the selection kind: a bare caret gets one insertion at its topic, a
 * topic selection is walked topic by topic, and other kinds succeed without change. The unroll
 * step follows each successful insertion on the same marker, so that marker must still stand on
 * the topic that just got its note.
 */
#include "commands/edit/notes/AInsertSomaNote.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

bool AInsertSomaNote::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_NOTE));
    switch (PlvGetSelKind(marker->_GetRange())) {
        case PLV_SELKIND_NONE:
            return marker->_InsertSoma(0, PLVCTRLID_NOTE, set.GetInterface(), 1) && _UnrollNote(marker);
        case PLV_SELKIND_TOPIC: return _InsertOnSelection(marker, set);
        default: return true;
    }
}

bool AInsertSomaNote::_InsertOnSelection(CPlvMarker* marker, CKwzParameterSet& set)
{
    // The child keeps the selection while the command's own caret goes from topic to topic.
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    for (CPlvNeuron* topic : PlvGetTargetTopics(child._GetRange())) {
        // A topic on which the caret cannot be set is passed over, not counted as a failure, so
        // true does not prove that each target got a note.
        if (!marker->_GetRange()->_SetNeuronSelect(false, topic, false))
            continue;
        if (!marker->_InsertSoma(1, PLVCTRLID_NOTE, set.GetInterface(), 1) ||
            !marker->_InsertSoma(0, PLVCTRLID_NOTE, set.GetInterface(), 1) || !_UnrollNote(marker))
            return false;
    }
    return true;
}

bool AInsertSomaNote::_UnrollNote(CPlvMarker* marker)
{
    if (!PlvIsEngineStateOff(PLVSITE_OPTION_NOTES_ROLLED))
        return true;
    CKwzParameterSet topic(KwzCreateParameterSet(PLVSET_TOPIC), false);
    // When no set can be made or the roll command fails, the whole run reports false although the
    // note is already in place.
    return !topic.IsEmpty() && PlvAxonExecuteWithSet(PLVAXON_NOTE_ROLL_UNROLL, marker, topic.GetInterface());
}
