// Show the next level (33305): a collapsed caret topic shows one level, one showing one
// level shows two; at two levels there is no further step (false), and a topic showing
// more answers true unchanged. With several topics selected each is stepped on its own.
#pragma once

#include "commands/core/TPlvAxon.h"

class CPlvMarker;
class CPlvNeuron;

class ADetailNextLevel : public TPlvAxon<ADetailNextLevel> {
protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;

private:
    // The step on the controller's caret topic: false when its parent is collapsed.
    static bool _Step(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set);
};
