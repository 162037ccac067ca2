// The picture shape dialog applied to the selected pictures.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class AImageDlg : public TPlvAxon<AImageDlg, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    AImageDlg();
};
