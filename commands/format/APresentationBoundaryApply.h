// The property panel's boundary shape set applied to the selected boundaries.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class APresentationBoundaryApply : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    APresentationBoundaryApply();
};
