// Select the same level (33540): every topic shown at the caret topic's depth joins the
// selection.
#pragma once

#include "commands/core/TPlvAxon.h"

class ASelectSameLevel : public TPlvAxon<ASelectSameLevel> {
protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
