// Select descendants (32796): every topic shown below the caret topic or below each
// selected topic, in place of the selection.
#pragma once

#include "commands/core/TPlvAxon.h"

class ASelectDescendants : public TPlvAxon<ASelectDescendants> {
protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
