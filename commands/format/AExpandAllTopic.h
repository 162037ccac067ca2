// Expand all (33310): every collapsed topic of the map is expanded.
#pragma once

#include "params/axon/CKwzAxon.h"

class AExpandAllTopic : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
