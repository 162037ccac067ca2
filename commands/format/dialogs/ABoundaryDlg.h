// The boundary shape dialog applied to the selected boundaries.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class ABoundaryDlg : public TPlvAxon<ABoundaryDlg, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    ABoundaryDlg();
};
