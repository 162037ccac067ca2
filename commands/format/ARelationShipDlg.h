// The relationship shape dialog applied to the selected relationships.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class ARelationShipDlg : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    ARelationShipDlg();
};
