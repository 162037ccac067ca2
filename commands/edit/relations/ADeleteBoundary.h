// Deleting boundaries (33081): the selected boundaries, or the first boundary of the
// focused topic or of each selected topic, each tested first.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class ADeleteBoundary : public TPlvAxon<ADeleteBoundary> {
public:
    // Enabled with several objects selected, or when the focused topic has a boundary.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    // With topics selected: true when at least one boundary went and none failed.
    bool OnExecute(CKwzParameterSet& set) override;
};
