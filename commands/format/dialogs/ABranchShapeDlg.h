// The branch format dialog: a compound set of the branch kind and anchor (0x7000) and the
// branch line (0x7001). The branch kind reaches every topic of the apply scope, while the
// anchor goes to the selected topics only; the line goes through the scope's branch line
// handler.
#pragma once

#include "commands/core/TPlvAxon.h"

class ABranchShapeDlg : public TPlvAxon<ABranchShapeDlg> {
protected:
    uint32_t OnGetSetID() override;
    bool OnInitialize(CKwzParameterSet& set) override;
    // False without a scope or when the scope refuses; true when item 7 names no part
    // the set holds.
    bool OnExecute(CKwzParameterSet& set) override;
};
