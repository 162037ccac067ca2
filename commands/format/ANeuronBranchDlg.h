// The branch kind and anchor dialog applied to the apply scope together with every selected branch.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class ANeuronBranchDlg : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    ANeuronBranchDlg();
};
