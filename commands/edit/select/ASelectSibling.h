// Select siblings (32795): the siblings of the caret topic, or of each selected topic,
// the topic itself among them.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class ASelectSibling : public TPlvAxon<ASelectSibling> {
public:
    // Enabled unless the central topic alone holds the caret.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
