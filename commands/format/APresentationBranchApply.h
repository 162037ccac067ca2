// The branch line pop-ups' set applied through the branch line handler of the apply scope
// named by the set's item 3.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class APresentationBranchApply : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    APresentationBranchApply();
};
