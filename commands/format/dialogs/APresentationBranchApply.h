// The branch line pop-ups' set applied through the branch line handler of the apply scope
// named by the set's item 3.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class APresentationBranchApply : public TPlvAxon<APresentationBranchApply, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    APresentationBranchApply();
};
