// The relationship shape dialog applied to the selected relationships.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class ARelationShipDlg : public TPlvAxon<ARelationShipDlg, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    ARelationShipDlg();
};
