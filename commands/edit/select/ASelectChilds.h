// Select children (33538): the ordinary children of the caret topic, also when it is
// collapsed, in place of the selection; refused with several objects selected.
#pragma once

#include "commands/core/TPlvAxon.h"

class ASelectChilds : public TPlvAxon<ASelectChilds> {
protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
