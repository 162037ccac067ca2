// The property panel's relationship shape set applied to the selected relationships.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class APresentationRelationshipApply : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    APresentationRelationshipApply();
};
