// The topic properties dialog (topic information set) applied to every topic of the apply scope.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class ANeuronShapeDlg : public TPlvAxon<ANeuronShapeDlg, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    ANeuronShapeDlg();
};
