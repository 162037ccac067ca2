// Invert the selection (32797): every topic shown changes its selection, the caret
// topic counting as selected when fewer than two objects are; in a text being edited the
// text outside the selected ranges becomes the selection.
#pragma once

#include "commands/core/TPlvAxon.h"

class ASelectInvert : public TPlvAxon<ASelectInvert> {
protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
