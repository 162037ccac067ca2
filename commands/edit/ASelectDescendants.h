// Select descendants (32796): every topic shown below the caret topic or below each
// selected topic, in place of the selection.
#pragma once

#include "params/axon/CKwzAxon.h"

class ASelectDescendants : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
