// The format painter's end (32834): the view's pointer mode ends and the kept format is
// forgotten. The format painter mode runs it when it ends.
#pragma once

#include "params/axon/CKwzAxon.h"

class AFormatClear : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
