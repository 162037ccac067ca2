// Throwing away a title's edits (32858): the text steps made since editing began are
// undone, and text editing ends.
#pragma once

#include "commands/core/TPlvAxon.h"

class ACancelText : public TPlvAxon<ACancelText> {
protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
