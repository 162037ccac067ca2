// Inserting a new parent above the focused topic, or above each selected topic (33027);
// the run's set initialises the new topics. Its row's UI-state callback is
// AInsertTopicBefore's: the two are offered in the same situations.
#pragma once

#include "commands/core/TPlvAxon.h"

class AInsertTopicParent : public TPlvAxon<AInsertTopicParent> {
protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
