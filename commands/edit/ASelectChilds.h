// Select children (33538): the ordinary children of the caret topic, also when it is
// collapsed, in place of the selection; refused with several objects selected.
#pragma once

#include "params/axon/CKwzAxon.h"

class ASelectChilds : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
