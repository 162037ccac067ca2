// Show one level (33308): each target topic expanded with exactly its children shown,
// children that were expanded collapsed. A topic without a level below is only expanded.
#pragma once

#include "commands/core/TPlvAxon.h"

class CPlvMarker;
class CPlvNeuron;

class AShow1Level : public TPlvAxon<AShow1Level> {
public:
    // The step on one topic; false when the controller refuses a change.
    static bool _ShowLevels(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set, int levels);
    // The step on the caret topic, or on every selected topic (all of them, the answers
    // joined); false outside an edit mode and for other selections.
    static bool _ShowOnTargets(CPlvMarker* marker, CKwzParameterSet& set, int levels);

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
