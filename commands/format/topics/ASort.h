// Sorts topics with the controller's sort manager; the sort dialog starts from the set of
// the last sort run in the process, or from the defaults (topic text ascending, the
// selected topics, one level).
#pragma once

#include "commands/core/TPlvAxon.h"

class ASort : public TPlvAxon<ASort> {
protected:
    uint32_t OnGetSetID() override;
    bool OnInitialize(CKwzParameterSet& set) override;
    // The set is kept for the next dialog before the sort runs; the sort manager's answer.
    bool OnExecute(CKwzParameterSet& set) override;
};
