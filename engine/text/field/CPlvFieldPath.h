// The path field (%pat): the path of the document's file in the path format of its
// code ("$F", the file name, when the code is empty).
#pragma once

#include "engine/text/field/CPlvFieldCtrl.h"

class CPlvFieldPath : public CPlvFieldCtrl {
public:
    static const PLVCTRLINFO s_ctrlInfo;

    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_ctrlInfo; }
    // Modes 1 to 4 write the path (a template's placeholder in blue italics in a
    // template); mode 5 asks for the format of the character before the field.
    uint32_t _Evaluate(CPlvRootNerveCtx* ctx, uint32_t mode, uint32_t value, CKwzStringW& out) override;
};
