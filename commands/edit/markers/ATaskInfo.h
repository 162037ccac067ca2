// Task information merged into the task item of the caret topic or of every selected
// topic (33036): the request carries only what changes (resources under 0x4001, task
// details under 0x4002). A topic without a task item gets one; an item whose merged
// properties hold no resource and no task value goes. Hidden task information is shown
// first; a title being edited stays in editing. A completion rate brings its completion
// sign along in the same step, and no rate takes the sign away.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvCtrl;
class CPlvMarker;
class CPlvNeuron;

class ATaskInfo : public TPlvAxon<ATaskInfo> {
protected:
    // False without a caret topic, for other selection kinds, and at the first topic
    // whose change is refused (the topics before keep theirs).
    bool OnExecute(CKwzParameterSet& set) override;

private:
    bool _OnCaretTopic(CPlvMarker* marker, CKwzParameterSet& set);
    bool _OnSelection(CPlvMarker* marker, CKwzParameterSet& set);
    bool _ApplyTask(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set);
    // Whether the item's properties with the request merged in hold nothing worth an item.
    bool _LeavesNoTask(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set);
    void _FollowWithCompletionSign(CPlvMarker* marker, CKwzParameterSet& set);

    CKwzParameterSet m_merged;
};
