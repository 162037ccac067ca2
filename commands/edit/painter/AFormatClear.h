// The format painter's end (32834): the view's pointer mode ends and the kept format is
// forgotten. The format painter mode runs it when it ends.
#pragma once

#include "commands/core/TPlvAxon.h"

class AFormatClear : public TPlvAxon<AFormatClear> {
protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
