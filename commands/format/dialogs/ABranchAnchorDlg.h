// The branch anchor pop-up: filled from the branch line handler, its topic items (the anchor)
// applied to every topic of the apply scope.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class ABranchAnchorDlg : public TPlvAxon<ABranchAnchorDlg, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    ABranchAnchorDlg();
};
