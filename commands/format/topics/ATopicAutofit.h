// Handing topics sized by hand back to automatic sizing (40547): the caret topic, or every
// selected topic that was sized by hand, re-applies its own properties with the "sized by
// hand" mark cleared.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class CPlvMarker;
class CPlvNeuron;

class ATopicAutofit : public TPlvAxon<ATopicAutofit> {
public:
    // Enabled while the topic information reads the selection (or the caret topic) as
    // sized by hand, and when it does not tell.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // False without a caret topic when nothing is selected and at the first topic whose
    // properties cannot be read or are refused; true, nothing changed, for topics not
    // sized by hand and for other selection kinds.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    static bool _Autofit(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set);
};
