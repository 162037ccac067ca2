// Inserting a new parent above the focused topic, or above each selected topic (33027);
// the run's set initialises the new topics. Its row's UI-state callback is
// AInsertTopicBefore's: the two are offered in the same situations.
#pragma once

#include "params/axon/CKwzAxon.h"

class AInsertTopicParent : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
