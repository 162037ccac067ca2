// The property panel's boundary shape set applied to the selected boundaries.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class APresentationBoundaryApply : public TPlvAxon<APresentationBoundaryApply, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    APresentationBoundaryApply();
};
