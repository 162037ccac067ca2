// The topic properties dialog (topic information set) applied to every topic of the apply scope.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class ANeuronShapeDlg : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    ANeuronShapeDlg();
};
