// Dropping the selection (32856, 32857): the pointer mode ends and nothing stays
// selected; 32857 also leaves the text being edited one level.
#pragma once

#include "commands/core/TPlvAxon.h"

class ACancel : public TPlvAxon<ACancel> {
protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
