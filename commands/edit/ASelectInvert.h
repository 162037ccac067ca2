// Invert the selection (32797): every topic shown changes its selection, the caret
// topic counting as selected when fewer than two objects are; in a text being edited the
// text outside the selected ranges becomes the selection.
#pragma once

#include "params/axon/CKwzAxon.h"

class ASelectInvert : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
