// The paragraph dialog applied through the apply scope's paragraph shape handler.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class AParaShapeDlg : public TPlvAxon<AParaShapeDlg, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    AParaShapeDlg();
};
