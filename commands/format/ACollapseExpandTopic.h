// The collapse button (33341): the caret topic toggles between collapsed and expanded.
// Refused with two or more objects selected.
#pragma once

#include "params/axon/CKwzAxon.h"

class ACollapseExpandTopic : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
