// The date field (%dte): the current local date and time in the format of its code.
#pragma once

#include "engine/text/field/CPlvFieldCtrl.h"

class CPlvFieldDate : public CPlvFieldCtrl {
public:
    static const PLVCTRLINFO s_ctrlInfo;

    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_ctrlInfo; }
    // Modes 1 to 4 compute the result, mode 5 asks for the format of the character
    // before the field.
    uint32_t _Evaluate(CPlvRootNerveCtx* ctx, uint32_t mode, uint32_t value, CKwzStringW& out) override;

protected:
    // The current local time formatted by the code, or in a template the placeholder
    // text in blue italics; answers the result word.
    uint32_t _EvaluateNow(uint32_t mode, CKwzStringW& out);
};
