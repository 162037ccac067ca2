// The branch line dialog applied through the branch line handler of the apply scope together with
// every selected branch.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class ABranchPresentDlg : public TPlvAxon<ABranchPresentDlg, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    ABranchPresentDlg();
};
