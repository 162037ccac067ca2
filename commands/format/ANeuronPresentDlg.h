// The topic shape dialog (line, fill, shadow) applied through the apply scope's topic shape handler.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class ANeuronPresentDlg : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    ANeuronPresentDlg();
};
