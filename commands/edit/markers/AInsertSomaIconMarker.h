// Icon markers on the caret topic or on every selected topic (33051 toggles, 33126 adds):
// the set names the sign. A topic that shows the sign loses it under 33051; a topic that
// shows another sign of an exclusive group has it replaced; otherwise the topic gets a new
// marker. When every target already shows the sign, 33051 takes it away and 33126 leaves
// it. A sign of the built-in catalogue joins the sheet's signs first. Hidden icon markers
// are shown first.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"
#include "foundation/KwzTypes.h"

class CPlvMarker;
class CPlvNeuron;

class AInsertSomaIconMarker : public TPlvAxon<AInsertSomaIconMarker> {
public:
    // Puts the sign on the topic through the marker as above.
    bool _InsertIconMarker(CPlvMarker* marker, CPlvNeuron* topic, const _GUID& sign, CKwzParameterSet& set);
    // Whether the caret topic, or every selected topic, already shows the sign.
    static bool _AllHaveIconMarker(CPlvMarker* marker, const _GUID& sign);

protected:
    // False without a caret topic, for other selection kinds, and at the first topic that
    // refuses the marker (the ones before keep theirs).
    bool OnExecute(CKwzParameterSet& set) override;

private:
    // Imports a sign the sheet lacks and the catalogue knows; false when that fails.
    bool _ImportSign(const _GUID& sign);
    bool _ApplyToTargets(CPlvMarker* marker, const _GUID& sign, CKwzParameterSet& set);
};
