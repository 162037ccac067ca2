// Select the same level (33540): every topic shown at the caret topic's depth joins the
// selection.
#pragma once

#include "params/axon/CKwzAxon.h"

class ASelectSameLevel : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
