// The paragraph dialog applied through the apply scope's paragraph shape handler.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class AParaShapeDlg : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    AParaShapeDlg();
};
