// One find operation of the find panel: find next (32807), begin counting matches
// (32809), reset the count (32810), replace (32811) and replace all (32812). A run with
// a text to find is kept as the last search, which a plain find next repeats.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class AEditFind : public TPlvAxon<AEditFind> {
public:
    // Find next is always enabled.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // The last search merged in; without one the set stays as given.
    bool OnInitialize(CKwzParameterSet& set) override;
    bool OnExecute(CKwzParameterSet& set) override;
};
