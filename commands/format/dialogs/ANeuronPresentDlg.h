// The topic shape dialog (line, fill, shadow) applied through the apply scope's topic shape handler.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class ANeuronPresentDlg : public TPlvAxon<ANeuronPresentDlg, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    ANeuronPresentDlg();
};
