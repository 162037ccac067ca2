// The property panel's relationship shape set applied to the selected relationships.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class APresentationRelationshipApply : public TPlvAxon<APresentationRelationshipApply, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    APresentationRelationshipApply();
};
