// The branch kind and anchor dialog applied to the apply scope together with every selected branch.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class ANeuronBranchDlg : public TPlvAxon<ANeuronBranchDlg, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    ANeuronBranchDlg();
};
