// Throwing away a title's edits (32858): the text steps made since editing began are
// undone, and text editing ends.
#pragma once

#include "params/axon/CKwzAxon.h"

class ACancelText : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
