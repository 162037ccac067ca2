// The click on an icon marker (33098): the selected marker shows the next sign of its
// exclusive group, the last sign wrapping to the first. A completion sign also sets the
// completion rate of the topic's task when the topic has one. Hidden icon markers are
// shown first.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"
#include "foundation/KwzTypes.h"

class CPlvMarker;
class CPlvNeuron;

class AInsertSomaNextIconMarker : public TPlvAxon<AInsertSomaNextIconMarker> {
protected:
    uint32_t OnGetSetID() override;
    // The selected icon marker's properties; false when the selected item is no icon
    // marker.
    bool OnInitialize(CKwzParameterSet& set) override;
    // False when the sign has no exclusive group in the sheet or the marker refuses the
    // next sign, and when a completion rate the task needs cannot be written (the marker
    // keeps its new sign). A topic without a task is no failure.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    static bool _SetCompletionRate(CPlvMarker* marker, CPlvNeuron* topic, int32_t rate);
};
