// Select parent (33539): the caret topic's parent joins the selection; refused on the
// central topic.
#pragma once

#include "commands/core/TPlvAxon.h"

class ASelectParent : public TPlvAxon<ASelectParent> {
protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
