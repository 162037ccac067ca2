// The format painter's font switch (32835): whether the next copy takes the character and
// paragraph formats too (the default) or leaves them out. Each run flips it.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class AFormatIncludeFont : public TPlvAxon<AFormatIncludeFont> {
public:
    // Enabled; selected while fonts are included.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
