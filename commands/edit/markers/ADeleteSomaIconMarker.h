// Taking one icon marker off the caret topic or each selected topic (33052): the one that
// shows the set's sign (without one, the sign of the caret topic's first marker) or, in an
// exclusive group, any sign of that group. Hidden icon markers are shown first.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"
#include "foundation/KwzTypes.h"

class CKwzAxonState;
class CPlvMarker;
class CPlvNeuron;

class ADeleteSomaIconMarker : public TPlvAxon<ADeleteSomaIconMarker> {
public:
    // Enabled for several selected objects or a caret topic with an icon marker.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

    // The sign of the caret topic's first icon marker; the null GUID without one.
    static _GUID _GetCaretIconSign(CPlvMarker* marker);

protected:
    uint32_t OnGetSetID() override;
    // False without a sign, for other selection kinds, when a deletion fails, and when no
    // target topic has a matching marker; every selected topic is tried.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    // The topic's matching marker deleted: 1 done, 0 refused, -1 no marker matches.
    int _DeleteIconMarker(CPlvMarker* marker, CPlvNeuron* topic, const _GUID& sign);
};
