// The font dialog applied through the apply scope's character shape handler.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class ACharShapeDlg : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    ACharShapeDlg();
};
