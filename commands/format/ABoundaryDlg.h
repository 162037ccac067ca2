// The boundary shape dialog applied to the selected boundaries.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class ABoundaryDlg : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    ABoundaryDlg();
};
