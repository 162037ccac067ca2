// Showing or hiding task information (33317) and the year in its dates (33335): one bit
// of the sheet's show/hide word toggles, with no undo step.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class ADetailShowHide : public TPlvAxon<ADetailShowHide> {
public:
    // Always enabled; selected while task information is shown.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
