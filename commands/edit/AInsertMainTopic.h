// Inserting a new main topic: the last child of the central topic (33123), whatever is
// focused. No format step.
#pragma once

#include "params/axon/CKwzAxon.h"

class AInsertMainTopic : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
