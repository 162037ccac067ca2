// The picture shape dialog applied to the selected pictures.
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class AImageDlg : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    AImageDlg();
};
