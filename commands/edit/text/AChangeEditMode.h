// Editing the focused topic's title (32840, 32862): text editing starts with the whole
// title selected. In text editing 32840 does nothing and 32862 drops the selection.
#pragma once

#include "commands/core/TPlvAxon.h"

class AChangeEditMode : public TPlvAxon<AChangeEditMode> {
protected:
    bool OnExecute(CKwzParameterSet& set) override;

private:
    bool _EnterTitle(CKwzParameterSet& set);
};
