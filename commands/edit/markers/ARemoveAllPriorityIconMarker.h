// The task panel's "no priority" (33088): the first icon marker of the priority group
// taken off the caret topic or each selected topic. Hidden icon markers are shown first.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CPlvMarker;
class CPlvNeuron;

class ARemoveAllPriorityIconMarker : public TPlvAxon<ARemoveAllPriorityIconMarker> {
protected:
    uint32_t OnGetSetID() override;
    // False without a caret topic, for other selection kinds, and at the first topic that
    // has no priority marker or keeps it; the topics after it are not visited.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    bool _RemovePriority(CPlvMarker* marker, CPlvNeuron* topic);
};
