// Dropping the selection (32856, 32857): the pointer mode ends and nothing stays
// selected; 32857 also leaves the text being edited one level.
#pragma once

#include "params/axon/CKwzAxon.h"

class ACancel : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
