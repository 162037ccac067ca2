// The font dialog applied through the apply scope's character shape handler.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class ACharShapeDlg : public TPlvAxon<ACharShapeDlg, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    ACharShapeDlg();
};
