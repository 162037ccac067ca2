// The branch line dialog applied through the branch line handler of the apply scope together with
// every selected branch.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class ABranchPresentDlg : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    ABranchPresentDlg();
};
