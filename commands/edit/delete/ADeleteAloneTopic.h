// Deleting a topic but not its branch (32863): the topic's ordinary children take its
// place among its siblings, in their order.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class ADeleteAloneTopic : public TPlvAxon<ADeleteAloneTopic> {
public:
    // Offered in topic editing without a boundary or relationship selection, and not on a
    // focused central, floating or callout topic alone.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
